#pragma once

#include "paramform/parameter/QVUXParameter.h"

class QVUXCheckBox;

/// Edits a parameter that has a checked and an unchecked value. Any other value becomes the
/// unchecked one.
class VUXPROMPTER_EXPORT QVUXParameterCheckbox : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterCheckbox(ui::param::model::Parameter &parameter, QWidget *parent);

    QVUXCheckBox *checkBox() const { return checkBox_; }

    void retranslateUi() override;
    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    void setDisabledToolTip(const QString &toolTip) override;
    bool allowRowWrap() const override { return false; }

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void updateFromLiteralParameterValue() override;
    QString blankValue() const override;
    void changeEvent(QEvent *event) override;

private:
    void updateParameter();

    QVUXCheckBox *checkBox_ = nullptr;
    QString lastValue_;
};
