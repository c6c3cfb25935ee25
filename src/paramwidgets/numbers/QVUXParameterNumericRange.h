#pragma once

#include "paramform/parameter/QVUXParameter.h"

/// Edits a range of numbers such as "[0,100)", as text or limit by limit in a dialog.
class VUXPROMPTER_EXPORT QVUXParameterNumericRange : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterNumericRange(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override;
    bool launchEditDialogIfPossible() const override { return true; }
    bool includeBrowseButton() const override { return true; }
    bool doEditDialog(QWidget *parent) override;
};
