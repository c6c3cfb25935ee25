#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/paramdef/guitype/ActiveConfig.h"

#include <QSet>

namespace ui::param::model {
class ValidateFields;
}

/// Base of the widgets whose value switches other parameters of the form on and off, and may
/// assign values to them.
///
/// It shows nothing but an inner widget of a plain type, which edits a parameter of a private
/// form; the two values are kept equal.
class VUXPROMPTER_EXPORT QVUXActiveParameter : public QVUXParameter
{
    Q_OBJECT

public:
    ~QVUXActiveParameter() override;

    /// Every name that some value disables: a parameter's name, or "name/part".
    QSet<QString> controlledParameterNames() const;

    QVUXParameter *proxyParameter() const override { return innerWidget_; }
    QString localizedDisplayText(const QString &text) const override;
    void setDisabledToolTip(const QString &toolTip) override;
    void enableParameter(bool enable, const QString &disabledToolTip) override;
    void retranslateUi() override {}
    void updateFromParameter() override;

protected:
    QVUXActiveParameter(ui::param::model::Parameter &parameter, QWidget *parent);

    /// What the parameters that this one disables say in their tool tip.
    virtual QString inactiveMessage() const { return {}; }

    /// Makes, or replaces, the inner widget. Null when the type has no widget.
    QVUXParameter *createInnerParameter(const QString &type);
    void parseActiveConfig();
    QVUXQueryView *queryView();

    void setupUi() override {}
    void changeEvent(QEvent *event) override;

private:
    using ParameterValue = ui::param::model::ParameterValue;

    void setDefaultValue();
    void onValueChange();
    void discardInnerWidget();
    void applyActiveValue(const ParameterValue &oldValue, const ParameterValue &newValue);
    void enableControlledParameters(const ParameterValue &value);
    void enableControlled(const QString &name, bool enable, const QString &message);
    void disableControlledParameters();
    void assignControlledValues(const ParameterValue &oldValue, const ParameterValue &newValue);
    void assign(QVUXParameter &target, const QString &value);

    ui::param::def::guitype::DisabledNames disabledNames_;
    ui::param::def::guitype::ValuesToSet valuesToSet_;
    QString innerConfig_;
    QVUXQueryView *view_ = nullptr;
    const std::unique_ptr<ui::param::model::Form> privateForm_;
    /// Outlasts the inner widgets, so that a view need not learn of their replacement.
    ui::param::model::ValidateFields *const innerValidity_;
    QVUXParameter *innerWidget_ = nullptr;
    bool viewInitialized_ = false;
    bool assigning_ = false;
};
