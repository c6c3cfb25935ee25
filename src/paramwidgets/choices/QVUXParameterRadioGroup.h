#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

class QAbstractButton;
class QButtonGroup;

/// Picks one of the definition's choices with radio buttons, set in columns inside a titled box.
class VUXPROMPTER_EXPORT QVUXParameterRadioGroup : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterRadioGroup(ui::param::model::Parameter &parameter, QWidget *parent);

    void retranslateUi() override {}

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void updateFromLiteralParameterValue() override;

private slots:
    /// Stores the button's value, but announces its text.
    void updateParameter(QAbstractButton *button);

private:
    QString valueOf(const QAbstractButton &button) const;

    QButtonGroup *const buttons_;
};
