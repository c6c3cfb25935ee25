/*
 * Keeps an outer parameter and the inner one that the user edits in step, and passes each new
 * value on to the parameters it controls. An edit travels from the inner to the outer parameter
 * through onValueChange(), and a change from outside goes the other way through
 * updateFromParameter(). Both end in applyActiveValue(), which looks the value up in the two
 * tables read by parseActiveConfig(), first assigning values and then switching parameters on or
 * off. An assignment calls updateFromParameter() of its target, so it can run on through a chain
 * of active parameters. Nothing is assigned until the view is initialized.
 */
#include "paramform/parameter/QVUXActiveParameter.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScopedValueRollback>

#include <utility>

using namespace ui::param;

// No inner widget exists yet, so setDefaultValue() called from here only notes that the view is
// ready; createInnerParameter() copies the value itself later. Without a view neither branch runs,
// and no values are ever assigned.
QVUXActiveParameter::QVUXActiveParameter(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , privateForm_(std::make_unique<model::Form>(parameter.query()->uiContext()))
    , innerValidity_(new model::ValidateFields(this))
{
    privateForm_->connectQueries(*parameter.query());
    privateForm_->setCellMode(parameter.query()->isCellMode());
    setValidator(innerValidity_);
    parseActiveConfig();
    if (parameter.flags().testFlag(def::guitype::Flag::HiddenWidget))
        hide();

    if (QVUXQueryView *view = queryView(); view && view->isInitialized())
        setDefaultValue();
    else if (view)
        connect(view, &QVUXQueryView::initialized, this, &QVUXActiveParameter::setDefaultValue);
}

// The base class would delete the child widgets only after the members of this class are gone, and
// the widgets refer to parameters that privateForm_ owns.
QVUXActiveParameter::~QVUXActiveParameter()
{
    // Before the private form goes; those that were replaced may still be waiting for their end.
    qDeleteAll(findChildren<QVUXParameter *>(QString(), Qt::FindDirectChildrenOnly));
}

// The search is repeated until it finds a view, and then the result is kept. Code that uses view_
// directly relies on an earlier successful call.
QVUXQueryView *QVUXActiveParameter::queryView()
{
    if (!view_)
        view_ = findQueryWidget();
    return view_;
}

// Fills both tables and returns the part of the configuration meant for the inner widget, so it
// must run before createInnerParameter() uses innerConfig_.
void QVUXActiveParameter::parseActiveConfig()
{
    innerConfig_ =
        def::guitype::processActiveCfg(parameter()->name(), parameter()->type(),
                                       parameter()->configString(), disabledNames_, valuesToSet_);
}

QSet<QString> QVUXActiveParameter::controlledParameterNames() const
{
    QSet<QString> controlled;
    for (const QStringList &names : disabledNames_)
        controlled += QSet<QString>(names.begin(), names.end());
    return controlled;
}

// The old widget goes first, as the private form is emptied for a parameter of the same name. On
// failure innerWidget_ stays null, which the other methods allow for.
QVUXParameter *QVUXActiveParameter::createInnerParameter(const QString &type)
{
    discardInnerWidget();

    model::Parameter &outer = *parameter();
    model::Parameter *inner = privateForm_->addParameter(
        type, outer.name(), outer.rawLabel(), innerConfig_, outer.flags(), outer.valueTypes());
    inner->setDisplayValue(outer.displayValue());

    innerWidget_ = QVUXParameterFactory::createParameter(inner, this);
    if (!innerWidget_)
        return nullptr;

    innerWidget_->enableParameter(outer.enabled(), {});
    innerValidity_->add(innerWidget_->getValidator());
    // Making the widget may have changed the value, so it is copied back to keep the two equal.
    // The signal is connected only further down, so none of this counts as an edit.
    outer.setDisplayValue(inner->displayValue());

    mainLayout()->addWidget(innerWidget_);
    setFocusProxy(innerWidget_);
    connect(innerWidget_, &QVUXParameter::valueChanged, this, &QVUXActiveParameter::onValueChange);
    return innerWidget_;
}

// The member is cleared first, so that nothing called from here still finds the old widget.
// Deletion waits for the event loop, hence the widget is disconnected and hidden at once.
void QVUXActiveParameter::discardInnerWidget()
{
    if (QVUXParameter *old = std::exchange(innerWidget_, nullptr)) {
        old->disconnect(this);
        innerValidity_->remove(old->getValidator());
        old->hide();
        old->deleteLater();
    }
    privateForm_->removeAllParameters();
}

void QVUXActiveParameter::setDefaultValue()
{
    viewInitialized_ = true;
    if (innerWidget_) {
        innerWidget_->parameter()->setDisplayValue(parameter()->displayValue());
        innerWidget_->updateFromParameter();
    }
}

// The outer parameter already holds the new value, so the old one can only be read from the inner
// parameter, before it is overwritten.
void QVUXActiveParameter::updateFromParameter()
{
    if (!innerWidget_)
        return;

    model::Parameter &inner = *innerWidget_->parameter();
    const ParameterValue oldValue = inner.displayValue();
    inner.setDisplayValue(parameter()->displayValue());
    innerValidity_->setEnabled(parameter()->enabled());
    innerWidget_->updateFromParameter();
    applyActiveValue(oldValue, parameter()->displayValue());
}

void QVUXActiveParameter::onValueChange()
{
    // Being switched off is no change of the value.
    const model::Parameter &inner = *innerWidget_->parameter();
    if (!inner.enabled() || inner.displayValueString() == QVUXCore::kInactiveString)
        return;

    // Here the inner parameter is the newer one, so the old value comes from the outer. Listeners
    // are told last, when the controlled parameters are up to date.
    const ParameterValue oldValue = parameter()->displayValue();
    parameter()->setDisplayValue(inner.displayValue());
    applyActiveValue(oldValue, parameter()->displayValue());
    emit valueChanged(parameter()->value());
}

void QVUXActiveParameter::applyActiveValue(const ParameterValue &oldValue,
                                           const ParameterValue &newValue)
{
    assignControlledValues(oldValue, newValue);
    // While this widget is disabled its value must not switch anything on; changeEvent() has
    // switched the controlled parameters off.
    if (isEnabled())
        enableControlledParameters(newValue);
}

// If "A" disables X and Y, and "B" only Y, then choosing "B" enables X and disables Y. A value
// that is not a literal disables none of them by name.
void QVUXActiveParameter::enableControlledParameters(const ParameterValue &value)
{
    if (!queryView())
        return;

    const QStringList disabled =
        value.type == ValueType::Literal ? disabledNames_.value(value.text) : QStringList();
    const QString message = inactiveMessage();

    // The disabled names come last, so that they hold over what enabling a group has done.
    for (const QString &name : controlledParameterNames()) {
        if (!disabled.contains(name))
            enableControlled(name, parameter()->enabled(), message);
    }
    for (const QString &name : disabled)
        enableControlled(name, false, message);
}

void QVUXActiveParameter::enableControlled(const QString &name, bool enable, const QString &message)
{
    // The search starts at the second character, so a leading slash is part of the name. Without a
    // slash the result is -1, for which left() returns the whole name.
    const int slash = name.indexOf(u'/', 1);
    QVUXParameter *widget = view_->parameterNamed(name.left(slash));
    if (!widget)
        return;

    if (slash < 0) {
        // A required parameter that is still empty keeps whole parameters off, whatever its table
        // entry says. Parts are not held back by this.
        const bool valueIsMissing =
            parameter()->displayValueString().isEmpty() && !parameter()->optional();
        widget->enableParameter(enable && !valueIsMissing, message);
        return;
    }

    QString part = name.mid(slash + 1);
    // Within a table the part is narrowed to this row: "SIZE/X" in row 2 addresses part "X/2" of
    // SIZE.
    if (tableRow() >= 0)
        part += u'/' + QString::number(tableRow());
    widget->enableParameterPart(part, enable, message);
}

// A value that the user has changed is kept unless the entry is forced. Say "A" assigns 10 and "B"
// assigns 20: on going from "A" to "B" a target still at 10 becomes 20, but one set to 15 stays.
// If "A" assigned nothing to the target, it stays as well. An old value that is not a literal
// gives no such protection.
void QVUXActiveParameter::assignControlledValues(const ParameterValue &oldValue,
                                                 const ParameterValue &newValue)
{
    if (newValue.type != ValueType::Literal || !viewInitialized_)
        return;

    const auto assignedBefore = valuesToSet_.value(oldValue.text);
    const auto toAssign = valuesToSet_.value(newValue.text);
    for (auto entry = toAssign.begin(); entry != toAssign.end(); ++entry) {
        QVUXParameter *target = view_->parameterNamed(entry.key());
        if (!target)
            continue;

        const auto before = assignedBefore.find(entry.key());
        const bool untouched =
            before != assignedBefore.end() && before->value == target->parameter()->value();
        if (entry->force || oldValue.type != ValueType::Literal || untouched)
            assign(*target, entry->value);
    }
}

void QVUXActiveParameter::assign(QVUXParameter &target, const QString &value)
{
    // Active parameters may assign to each other, in a circle of any length.
    const auto *active = qobject_cast<QVUXActiveParameter *>(&target);
    // With A assigning to B and B to A, the second step finds A still busy and stops there. The
    // flag must therefore stay set until updateFromParameter() of the target has returned.
    if (active && active->assigning_)
        return;

    model::Parameter &targetParameter = *target.parameter();
    const QScopedValueRollback assigning(assigning_, true);
    targetParameter.setDisplayValue(targetParameter.encodedOrPartsEncoded() ? QVUXQaptDecode(value)
                                                                            : value);
    target.updateFromParameter();
}

// Also catches a change that comes from a parent widget, which does not pass through
// enableParameter().
void QVUXActiveParameter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        parameter()->setEnabled(isEnabled());
        if (innerWidget_)
            innerWidget_->enableParameter(isEnabled(), {});
        if (!isEnabled())
            disableControlledParameters();
    }
    QVUXParameter::changeEvent(event);
}

// The current value plays no part here: each controlled name for which the view has a parameter is
// switched off.
void QVUXActiveParameter::disableControlledParameters()
{
    if (!queryView())
        return;
    const QString message = inactiveMessage();
    for (const QString &name : controlledParameterNames()) {
        if (QVUXParameter *widget = view_->parameterNamed(name))
            widget->enableParameter(false, message);
    }
}

void QVUXActiveParameter::enableParameter(bool enable, const QString &disabledToolTip)
{
    QVUXParameter::enableParameter(enable, disabledToolTip);
    if (innerWidget_)
        innerWidget_->enableParameter(enable, disabledToolTip);
}

// The inner widget fills this one, so the tip has to be set there to be seen.
void QVUXActiveParameter::setDisabledToolTip(const QString &toolTip)
{
    if (innerWidget_)
        innerWidget_->setDisabledToolTip(toolTip);
}

QString QVUXActiveParameter::localizedDisplayText(const QString &text) const
{
    return innerWidget_ ? innerWidget_->localizedDisplayText(text) : text;
}
