#pragma once

#include "paramform/parameter/QVUXActiveParameter.h"

/// A choice that switches other parameters on and off.
class VUXPROMPTER_EXPORT QVUXParameterActiveChoice : public QVUXActiveParameter
{
    Q_OBJECT

public:
    QVUXParameterActiveChoice(ui::param::model::Parameter &parameter, QWidget *parent);

    void updateFromParameterConfig() override;

protected:
    QString inactiveMessage() const override;

private:
    void createInnerChoice();
};
