#pragma once

#include "paramwidgets/choices/QVUXParameterChoice.h"

/// A choice of numbers, with a last entry that invites typing any other.
class VUXPROMPTER_EXPORT QVUXParameterFloatOrChoice : public QVUXParameterChoice
{
    Q_OBJECT

public:
    QVUXParameterFloatOrChoice(ui::param::model::Parameter &parameter, QWidget *parent);

protected:
    void loadChoices() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

private:
    static QString customValueText();
};
