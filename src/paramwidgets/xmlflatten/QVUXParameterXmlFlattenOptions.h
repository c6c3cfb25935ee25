#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

/// A button for the options by which an XML reader flattens nested elements into attributes.
class VUXPROMPTER_EXPORT QVUXParameterXmlFlattenOptions : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterXmlFlattenOptions(ui::param::model::Parameter &parameter, QWidget *parent);

    bool doEditDialog(QWidget *parent) override;
    void retranslateUi() override {}

public slots:
    void execDialog();

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
};
