#pragma once

#include "paramform/containers/QVUXAbstractRadioParameterGroup.h"
#include "vuxprompter_export.h"

/// A group whose children each have a radio button for a label. Only the child of the selected
/// button is enabled, and the group's value names it.
class VUXPROMPTER_EXPORT QVUXParameterRadioParameterGroup : public QVUXAbstractRadioParameterGroup
{
    Q_OBJECT

public:
    QVUXParameterRadioParameterGroup(ui::param::model::Parameter &parameter, QWidget *parent);

    void addRadioButton(QAbstractButton *button, QVUXParameter *child) override;
    void onConfigUpdated(const QString &paramName) override;

    void updateFromParameter() override;
    void enableParameter(bool enable, const QString &disabledToolTip) override;
    void enableChildren(bool enable) override;

private slots:
    void onRadioToggled(bool checked);

private:
    struct Option
    {
        QPointer<QAbstractButton> button;
        QPointer<QVUXParameter> child;
    };

    /// Those whose widgets still exist.
    QList<Option> options() const;
    QString valueFor(const QVUXParameter &child) const;
    QString unusedReason() const;
    void applyChildStates();

    QList<Option> options_;
    ui::param::model::ValidateFields *const validity_;
};
