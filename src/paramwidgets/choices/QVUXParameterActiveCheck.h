#pragma once

#include "paramform/parameter/QVUXActiveParameter.h"

/// A check box that switches other parameters on and off.
class VUXPROMPTER_EXPORT QVUXParameterActiveCheck : public QVUXActiveParameter
{
    Q_OBJECT

public:
    QVUXParameterActiveCheck(ui::param::model::Parameter &parameter, QWidget *parent);

public slots:
    /// Lines the check boxes that this one controls up under its text.
    void indentWidgets();

protected:
    QString inactiveMessage() const override;
};
