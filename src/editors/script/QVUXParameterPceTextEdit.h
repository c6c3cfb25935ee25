#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "vuxprompter_export.h"

/// The widget of point-cloud expressions: an arithmetic editor whose side panel lists the
/// point-cloud components.
class VUXPROMPTER_EXPORT QVUXParameterPceTextEdit : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    QVUXParameterPceTextEdit(ui::param::model::Parameter &parameter, QWidget *parent);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
};
