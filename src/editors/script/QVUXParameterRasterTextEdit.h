#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "vuxprompter_export.h"

/// The widget of raster expressions: an arithmetic editor whose side panel lists the bands that
/// the form names as its attributes.
class VUXPROMPTER_EXPORT QVUXParameterRasterTextEdit : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    QVUXParameterRasterTextEdit(ui::param::model::Parameter &parameter, QWidget *parent);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
};
