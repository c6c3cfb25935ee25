/*
 * Shows a box around other parameters and keeps three things in step: the group's value, the open
 * and ticked state of the box, and whether the children are enabled. Changes in the model arrive
 * through updateFromParameter(), clicks through setValue() and onDisclosureToggled(), and both
 * write the value back only if it differs, which ends the loop between box and value. Child
 * widgets are looked up in the enclosing view at each use, so a group outside a view has none. The
 * children's validators feed one combined validator, which decides whether a closed box is opened
 * or marked as invalid.
 */
#include "paramform/containers/QVUXParameterGroup.h"

#include "paramform/parameter/QVUXActiveParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace ui::param;
using Style = def::GroupSettings::Style;

namespace {

const QVUXParameterRegistration<QVUXParameterGroup> registration{
    "GROUP", "NAMEDGROUP", "DISCLOSUREGROUP", "ACTIVEGROUP", "ACTIVEDISCLOSUREGROUP"};

/// Answers the questions of a definition's conditions from a form.
class QVUXParametersState : public ui::condexpr::IParameterState
{
public:
    // Keeps only a reference, so the form must outlive this object.
    explicit QVUXParametersState(const model::Form &form)
        : form_(form)
    {}

    Value value(const QString &name) const override
    {
        const model::Parameter *parameter = form_.parameterByName(name);
        if (!parameter)
            return {Value::Kind::Missing};
        // The text of an expression is not its result, so a condition must not compare it.
        if (parameter->isVariableExpression())
            return {Value::Kind::Undetermined};
        // An active group keeps the spelling it was given, but conditions ask for YES or NO.
        const auto *group = parameter->definition().settingsIf<def::GroupSettings>();
        const bool isSwitch = group && group->style == Style::Active;
        return {Value::Kind::Known, isSwitch ? parameter->value().toUpper() : parameter->value()};
    }

    bool isEnabled(const QString &name) const override
    {
        // A name that the form does not know counts as disabled.
        const model::Parameter *parameter = form_.parameterByName(name);
        return parameter && parameter->enabled();
    }

private:
    const model::Form &form_;
};

bool isYes(const QString &value)
{
    return value.compare("YES", Qt::CaseInsensitive) == 0;
}

QString disclosureToken(bool open)
{
    return open ? QString(QVUXParameterGroup::sVuxGroupOpen)
                : QString(QVUXParameterGroup::sVuxGroupClosed);
}

/// True for the token that opens, false for the one that closes, nothing for any other text.
std::optional<bool> tokenOpens(const QString &text)
{
    // The whole text must match. YES followed by a token gives nothing here;
    // applyDisclosureToken() deals with such mixed values.
    if (text == QVUXParameterGroup::sVuxGroupOpen)
        return true;
    if (text == QVUXParameterGroup::sVuxGroupClosed)
        return false;
    return std::nullopt;
}

QSet<QString> namesControlledByActiveParameters(const QVUXQueryView &view)
{
    QSet<QString> names;
    // Looks through the whole view, because the parameter that controls a child need not be in the
    // same group.
    for (const QVUXParameter *widget : view.paramDict()) {
        if (const auto *active = qobject_cast<const QVUXActiveParameter *>(widget))
            names += active->controlledParameterNames();
    }
    return names;
}

} // namespace

QVUXParameterGroup::QVUXParameterGroup(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , childValidators_(new model::ValidateFields(this))
    , box_(new QVUXDisclosureGroupBox(withoutMnemonics(parameter.captionNoColon()), this))
    , grid_(new QGridLayout)
{
    setDisplayMode(DisplayMode::LabelInside);
    setValidator(childValidators_);
    box_->setLayout(grid_);
    box_->setObjectName("grp" + parameter.name());
    connect(box_, &QVUXDisclosureGroupBox::disclosureToggled, this,
            &QVUXParameterGroup::onDisclosureToggled);
    // Queued, so the box opens or changes its mark from the event loop and not in the middle of an
    // update. The slot reads the validity afresh, so a signal that is out of date by then does no
    // harm.
    connect(childValidators_, &model::Validator::validChanged, this,
            &QVUXParameterGroup::updateOpenCloseState, Qt::QueuedConnection);
    QVUXParameterGroup::setupUi();

    // Children that come later in the form may have no widget yet, so validity is judged again
    // once the view is initialized.
    if (const QVUXQueryView *view = findQueryWidget()) {
        box_->setDialog(view->queryDialog());
        connect(view, &QVUXQueryView::initialized, this, &QVUXParameterGroup::updateOpenCloseState);
    }
}

void QVUXParameterGroup::setupUi()
{
    if (settings().style == Style::Active) {
        separateCheckBox_ = new QVUXCheckBox(parameter()->name(), box_->title(), this);
        separateCheckBox_->setChecked(isYes(parameter()->value()));
        // Here and for the box, clicked comes from the user and not from setChecked(), so
        // setValue() can tick both boxes without being called again.
        connect(separateCheckBox_, &QCheckBox::clicked, this, &QVUXParameterGroup::setValue);
        mainLayout()->addWidget(separateCheckBox_);
    }
    connect(box_, &QGroupBox::clicked, this, &QVUXParameterGroup::setValue);
    mainLayout()->addWidget(box_);
    QVUXParameterGroup::updateFromParameterConfig();
}

const def::GroupSettings &QVUXParameterGroup::settings() const
{
    // A controller can give the parameter another type while this widget still shows it.
    static const def::GroupSettings none;
    const auto *settings = definition().settingsIf<def::GroupSettings>();
    return settings ? *settings : none;
}

void QVUXParameterGroup::retranslateUi() {}

QStringList QVUXParameterGroup::groupedParameters() const
{
    return settings().children;
}

QStringList QVUXParameterGroup::visibleGroupedParameters() const
{
    QStringList names;
    for (const QString &name : settings().children) {
        // Asks the form and not the view, so this works before the children have widgets. Names
        // unknown to the form are dropped.
        const model::Parameter *child = parameter()->query()->parameterByName(name);
        if (child && !child->definition().isHidden())
            names.append(name);
    }
    return names;
}

QList<QVUXParameter *> QVUXParameterGroup::childWidgets() const
{
    const QVUXQueryView *view = findQueryWidget();
    if (!view)
        return {};

    // With the limit at 32, a group at depth 31 returns its direct children, one at 32 also
    // gathers what lies in the groups below it, and one at 33 returns nothing because its members
    // have moved up.
    const int depth = view->groupNestingDepth(parameter()->name());
    if (depth > kDeepestNesting)
        return {};
    QList<QVUXParameter *> children = view->parametersNamed(groupedParameters());
    // A definition may list the group itself or one around it. Placing such a widget in this box
    // would make it its own ancestor.
    const auto encloses = [this](const QVUXParameter *child) {
        return child == this || child->isAncestorOf(this);
    };
    children.erase(std::remove_if(children.begin(), children.end(), encloses), children.end());
    if (depth < kDeepestNesting)
        return children;

    // At the deepest level the groups below give up their boxes, and their members come here.
    QList<QVUXParameter *> members;
    // Groups that list each other would keep the loop running for ever without this. It also drops
    // a child that is listed twice.
    QSet<const QVUXParameter *> seen;
    while (!children.isEmpty()) {
        QVUXParameter *child = children.takeFirst();
        if (seen.contains(child) || encloses(child))
            continue;
        seen.insert(child);
        // Members go in front of the remaining children to keep the order of the form: with
        // children A, G, B, where G holds x and y, the result is A, x, y, B.
        if (const auto *group = qobject_cast<const QVUXParameterGroup *>(child))
            children = view->parametersNamed(group->groupedParameters()) + children;
        else
            members.append(child);
    }
    return members;
}

void QVUXParameterGroup::updateFromParameterConfig()
{
    box_->setTitle(withoutMnemonics(parameter()->captionNoColon()));
    // Both properties must be set before the calls below, which read them from the box and not
    // from the settings.
    box_->setCheckable(settings().style == Style::Active);
    box_->setCollapsible(settings().style != Style::Plain);
    applyInitialOpenState();
    updateValidators();
}

void QVUXParameterGroup::applyInitialOpenState()
{
    if (!box_->isCollapsible()) {
        defaultOpen_ = true;
        return;
    }
    // Without an explicit setting only a ticked box starts open: an active group with YES gives
    // true, one with NO gives false, and so does a disclosure group, which has no tick.
    const bool ticked = box_->isCheckable() && isYes(parameter()->value());
    defaultOpen_ = !settings().initiallyClosed.value_or(!ticked);
    // Opening or closing writes the value, so a state that the value holds already must prevail.
    box_->setIsOpen(tokenOpens(parameter()->value()).value_or(defaultOpen_));
}

void QVUXParameterGroup::updateFromParameter()
{
    getValidator()->setEnabled(isEnabled());
    // Must run before the value is compared with YES, since an active group's value can carry a
    // token that would make the comparison fail.
    applyDisclosureToken();

    if (settings().style == Style::Active) {
        setValue(isYes(parameter()->value()));
    } else if (lastEnabled_ != isEnabled()) {
        // Remembers the last state, so the children are not walked again when nothing changed.
        lastEnabled_ = isEnabled();
        enableChildren(lastEnabled_);
    }
}

void QVUXParameterGroup::applyDisclosureToken()
{
    QString value = parameter()->value();
    // The closing token wins if both are present. A value with neither leaves the box as it is.
    const bool open = !value.contains(sVuxGroupClosed);
    if (open && !value.contains(sVuxGroupOpen))
        return;

    // Closing applies at once, but a disabled group stays folded even if its value says open.
    if (!open || box_->isTextEnabled())
        box_->setIsOpen(open);
    // Leaves just the answer in the value of an active group, so YES with a token becomes YES. A
    // disclosure group keeps its token, which is its whole value.
    if (settings().style == Style::Active)
        parameter()->setDisplayValue(value.remove(disclosureToken(open)));
}

void QVUXParameterGroup::setValue(bool checked)
{
    box_->setChecked(checked);
    if (separateCheckBox_)
        separateCheckBox_->setChecked(checked);

    const model::ParameterValue value{checked ? "YES" : QString("NO")};
    // Ignoring case keeps a value spelled yes as it was given and announces no change.
    const bool changed = parameter()->value().compare(value.text, Qt::CaseInsensitive) != 0;
    if (changed)
        parameter()->setDisplayValue(value);
    // Runs even if the value is unchanged, because the group itself may have been enabled or
    // disabled since. Listeners are told afterwards and so find the children up to date.
    enableChildren(checked);
    if (changed)
        emit valueChanged(value.text);
}

void QVUXParameterGroup::enableChildren(bool enable)
{
    const QVUXQueryView *view = findQueryWidget();
    if (!view)
        return;

    // Each of these can switch the children off. A ticked group inside an unticked one still
    // passes on false, because the outer group has disabled its box text.
    const bool effective = enable && parameter()->enabled() && box_->isTextEnabled()
                           && (!box_->isCheckable() || box_->isChecked());
    const QString message = tr("This parameter is not used when \"%1\" is unchecked")
                                .arg(parameter()->captionNoColon());
    const QSet<QString> controlled = namesControlledByActiveParameters(*view);

    for (QVUXParameter *child : childWidgets()) {
        if (controlled.contains(child->parameter()->name()))
            continue;
        // A group that folds only because this one is off keeps its value.
        const auto *group = qobject_cast<QVUXParameterGroup *>(child);
        // Silences the nested box, so folding it does not reach its onDisclosureToggled(), which
        // would store the closing token. A null object is allowed and blocks nothing.
        const QSignalBlocker blocker(group ? group->groupBox() : nullptr);
        child->enableParameter(effective, message);
    }
    // Comes last, so that conditions in the definition override the state just handed down.
    applyDynamicProperties();
}

void QVUXParameterGroup::applyDynamicProperties()
{
    // Needs a view; enableChildren() has checked for one before it calls this.
    const QVUXQueryView *view = findQueryWidget();
    const QVUXParametersState state(*view->query());
    for (QVUXParameter *widget : view->parameters()) {
        const auto &enabled = widget->definition().enabled;
        if (enabled && def::uniqueDependencies(*enabled).contains(parameter()->name()))
            widget->setEnabled(enabled->evaluate(state));
    }
}

void QVUXParameterGroup::enableParameter(bool enable, const QString &)
{
    // Must precede enableChildren(), which reads this state from the box.
    box_->setTextEnabled(enable);
    enableChildren(enable);
    if (!box_->isCollapsible())
        return;

    // A disabled group folds. When enabled again, a disclosure group returns to the state in its
    // value, and an active one opens only if it is ticked.
    if (!enable)
        box_->setIsOpen(false);
    else if (!box_->isCheckable())
        box_->setIsOpen(tokenOpens(parameter()->value()).value_or(box_->isOpen()));
    else if (box_->isChecked())
        box_->setIsOpen(true);
}

QString QVUXParameterGroup::guiState(bool open) const
{
    return settings().style == Style::Disclosure ? disclosureToken(open) : QString();
}

QString QVUXParameterGroup::getCurrentGuiState() const
{
    return guiState(box_->isOpen());
}

QString QVUXParameterGroup::getDefaultGuiState() const
{
    return guiState(defaultOpen_);
}

void QVUXParameterGroup::setCurrentGuiState(const QString &value, const QString &state)
{
    // A stored state belongs to the value it was stored with, so it is ignored once the value
    // differs. Text that is no token leaves the box alone.
    if (settings().style == Style::Disclosure && parameter()->value() == value)
        box_->setIsOpen(tokenOpens(state).value_or(box_->isOpen()));
}

void QVUXParameterGroup::layoutParameters()
{
    if (const QVUXQueryView *view = findQueryWidget();
        view && view->groupNestingDepth(parameter()->name()) > kDeepestNesting) {
        // The group at the deepest permitted level shows these members through its own
        // childWidgets().
        hide();
        return;
    }
    // Children may have gained widgets since the last call, so their validators are collected
    // again.
    updateValidators();
    const QList<QVUXParameter *> children = childWidgets();
    if (QVUXQueryView *view = findQueryWidget())
        view->layoutParametersInGrid(*grid_, parameter()->name(), children, settings().gridColumns);

    const auto isShown = [](const QVUXParameter *child) { return !child->definition().isHidden(); };
    const bool showBox = forcedVisible_ || std::any_of(children.begin(), children.end(), isShown);
    if (!showBox)
        box_->hide();
    // Exactly one of the two is meant to carry the tick: the separate check box takes over when
    // the box has nothing to show.
    if (separateCheckBox_)
        separateCheckBox_->setHidden(showBox);
    box_->updateGeometry();
    updateGeometry();
}

void QVUXParameterGroup::conserveHorizontalSpace()
{
    if (QVUXQueryView *view = findQueryWidget())
        view->setRowWrapForLayout(*grid_);
}

bool QVUXParameterGroup::isVerticallyExpandable() const
{
    // The order matters: a closed box never takes spare height, then a forced choice wins over the
    // flag, and only then are the children asked.
    if (!box_->isOpen())
        return false;
    if (forcedExpandable_)
        return *forcedExpandable_;
    if (parameter()->flags().testFlag(def::guitype::Flag::NotExpandable))
        return false;

    // Only children that are in place count: until then, two groups may still list each other.
    const QList<QVUXParameter *> children = childWidgets();
    return std::any_of(children.begin(), children.end(), [this](const QVUXParameter *child) {
        return isAncestorOf(child) && child->isVerticallyExpandable();
    });
}

void QVUXParameterGroup::forceGroupVisible()
{
    // Remembered, because a later layoutParameters() would otherwise hide an empty box again.
    forcedVisible_ = true;
    show();
    box_->show();
    if (separateCheckBox_)
        separateCheckBox_->hide();
}

void QVUXParameterGroup::forceExpandable(bool expandable)
{
    forceGroupVisible();
    forcedExpandable_ = expandable;
}

void QVUXParameterGroup::injectWidget(QWidget *widget, int row, int column, bool expandable,
                                      model::Validator *validator)
{
    if (expandable)
        forceExpandable(true);
    grid_->addWidget(widget, row, column);
    // Not added to watchedValidators_, so updateValidators() leaves it in place when it replaces
    // those of the children.
    childValidators_->add(validator);
}

void QVUXParameterGroup::ignoreValidityOf(const QVUXParameter &child)
{
    childValidators_->remove(child.getValidator());
}

void QVUXParameterGroup::updateValidators()
{
    for (model::Validator *validator : std::exchange(watchedValidators_, {}))
        childValidators_->remove(validator);
    // A plain box cannot close over an invalid child, so it watches none.
    if (!box_->isCollapsible())
        return;

    for (const QVUXParameter *child : childWidgets()) {
        watchedValidators_.append(child->getValidator());
        childValidators_->add(child->getValidator());
    }
}

void QVUXParameterGroup::updateDisclosureValidity(bool isValid)
{
    // An open box is not marked, since the invalid child can be seen in it.
    box_->setValid(isValid || box_->isOpen());
}

void QVUXParameterGroup::updateOpenCloseState()
{
    const bool valid = childValidators_->isValid();
    // If the value already says open but the box is folded, an outer group has disabled it. It
    // then stays folded and just gets the mark.
    if (!valid && settings().style == Style::Disclosure
        && parameter()->value().compare(sVuxGroupOpen, Qt::CaseInsensitive) != 0)
        box_->setIsOpen(true);
    updateDisclosureValidity(valid);
}

void QVUXParameterGroup::onDisclosureToggled(bool opened)
{
    updateDisclosureValidity(childValidators_->isValid());

    const QString token = disclosureToken(opened);
    // The box may have been opened because of the value itself; the comparison keeps that from
    // being written and announced again.
    if (settings().style == Style::Disclosure && parameter()->value() != token) {
        parameter()->setDisplayValue(token);
        emit valueChanged(token);
    }
    refitEnclosingViews();
}

void QVUXParameterGroup::refitEnclosingViews()
{
    updateGeometry();
    // Goes from the inside out, so each outer view measures inner ones that are already fitted.
    // The step to the parent comes before the test, so a view that is itself the window is still
    // handled.
    for (QWidget *outer = this; !outer->isWindow();) {
        outer = outer->parentWidget();
        auto *view = qobject_cast<QVUXQueryView *>(outer);
        if (!view || !view->isInitialized())
            continue;

        view->updateLimitHeight();
        view->computeMaxHeightIfLimited();
        if (view->queryDialog())
            view->queryDialog()->followContentsHeight();
    }
}
