/*
 * Edits a parameter whose value is a list of keys and values belonging to one set of
 * sub-parameters, either a fixed set or one chosen by a control parameter of the outer form. Each
 * set is a form of its own, and those chosen by name are built on first use and kept. Loading runs
 * from loadSetName() through setQuery() to a nested view, or in a table cell to a single widget or
 * a button. Edits return through storeValue(), which joins the set into one text. The text last
 * exchanged is remembered in valueInSet_, which tells a change from outside from one made in the
 * set.
 */
#include "paramform/containers/QVUXParameterMultiParam.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "util/ClearPasswords.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace ui::param;
using def::MultiSettings;

namespace {

const QVUXParameterRegistration<QVUXParameterMultiParam> registration{"MULTIPARAMETER"};

// Sub-parameters without a widget, through which the value records the set it belongs to.
constexpr char kQueryFileKey[] = "VUX_CONTROLLER_QUERY_FILE";
constexpr char kChoiceKey[] = "VUX_CONTROLLER_CHOICE";

// Positions in the stack of a table cell. They must match the order in which the pages are
// inserted; the widget for editing in place is added behind them.
enum CellPage { EditButtonPage, NoParametersPage };

bool isControllerKey(const QString &name)
{
    return name == kQueryFileKey || name == kChoiceKey;
}

QString relativeControlFile(const MultiSettings::Set &set, const def::IUIContext *context)
{
    // Both paths get forward slashes before they are compared. With the base /opt/app, the file
    // /opt/app/ui/x.txt becomes ui/x.txt.
    QString path =
        QDir::fromNativeSeparators(def::choiceToControlFile(set.configReference, set.name));
    const QString baseDir = QDir::fromNativeSeparators(def::getBaseDir(context));
    if (path.startsWith(baseDir))
        path.remove(0, baseDir.size());
    while (path.startsWith('/'))
        path.remove(0, 1);
    return path;
}

void addControllerKeys(model::Form &form, const MultiSettings::Set &set)
{
    const auto add = [&form](const QString &name, const QString &value) {
        form.addParameter("STRING_ENCODED", name, {}, {}, def::guitype::Flag::NoWidget)
            ->setDisplayValue(value);
    };
    // A set defined within the form has no file to record, so it gets only the choice.
    if (!set.configReference.isEmpty())
        add(kQueryFileKey, relativeControlFile(set, form.uiContext()));
    add(kChoiceKey, set.name);
}

bool hasSubParameters(const model::Form &form)
{
    const QStringList names = form.parameterNames();
    // The two controller keys do not count, so a set that holds nothing else is treated as empty.
    return !std::all_of(names.begin(), names.end(), isControllerKey);
}

model::Parameter *parameterEditedInPlace(const model::Form &form)
{
    const QList<model::Parameter *> visible = form.visibleParameters();
    if (visible.isEmpty())
        return nullptr;
    // A single visible parameter is edited directly. Of several, the default one is taken, and the
    // result is null if the form has none by that name.
    return visible.size() == 1 ? visible.first()
                               : form.parameterByName(form.defaultParameterName());
}

} // namespace

QVUXParameterMultiParam::QVUXParameterMultiParam(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setDisplayMode(DisplayMode::LabelInside);
    parameter.setSupportedValueTypes(def::Parameter::kLiteralValueType);
    // Must come before updateFromParameterConfig(), which already works on the stack and the
    // buttons.
    setupUi();

    // A cell has no nested view to validate, so viewValidator_ stays null there and shared code
    // has to test it.
    if (!inTableCell()) {
        viewValidator_ = new QVUXQueryViewValidator(this);
        setValidator(viewValidator_);
    }
    QVUXParameterMultiParam::updateFromParameterConfig();

    // A control parameter that comes later in the form has no widget yet.
    const QVUXQueryView *outer = findQueryWidget();
    if (outer && !controlConnection_)
        connect(outer, &QVUXQueryView::initialized, this,
                &QVUXParameterMultiParam::followControlParameter);
}

QVUXParameterMultiParam::~QVUXParameterMultiParam()
{
    // The pages show the set forms, so they must not wait for ~QWidget().
    removePages();
}

const MultiSettings &QVUXParameterMultiParam::settings() const
{
    static const MultiSettings none;
    const auto *settings = definition().settingsIf<MultiSettings>();
    return settings ? *settings : none;
}

bool QVUXParameterMultiParam::singleSet() const
{
    return settings().sets.size() == 1;
}

bool QVUXParameterMultiParam::inTableCell() const
{
    return parameter()->query()->isCellMode();
}

void QVUXParameterMultiParam::retranslateUi() {}

bool QVUXParameterMultiParam::allowOKIfInvalid() const
{
    return false;
}

bool QVUXParameterMultiParam::launchEditDialogIfPossible() const
{
    return true;
}

bool QVUXParameterMultiParam::includeBrowseButton() const
{
    return inTableCell();
}

void QVUXParameterMultiParam::conserveHorizontalSpace()
{
    if (loadedView_)
        loadedView_->conserveHorizontalSpace();
}

bool QVUXParameterMultiParam::isVerticallyExpandable() const
{
    return loadedView_ && !loadedView_->isLimitHeight();
}

QWidget *QVUXParameterMultiParam::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    hostsLineEdit = false;
    // In a form the stack starts empty and showInForm() adds the nested view. A cell gets its two
    // fixed pages here, in the order of CellPage.
    stack_ = new QStackedWidget(this);
    stack_->layout()->setContentsMargins({});
    if (inTableCell()) {
        cellEditButton_ = new QVUXToolButton(parameter()->name(), stack_);
        cellEditButton_->setText(tr("Edit Parameters..."));
        connect(cellEditButton_, &QToolButton::clicked, this,
                &QVUXParameterMultiParam::doMyEditDialog);
        stack_->insertWidget(EditButtonPage, cellEditButton_);
        stack_->insertWidget(NoParametersPage, new QLabel(tr("Select item to view parameters")));
    }
    return stack_;
}

void QVUXParameterMultiParam::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu)
        menu->addAction(tr("Edit Parameters..."), this, &QVUXParameterMultiParam::doMyEditDialog);
}

void QVUXParameterMultiParam::updateFromParameterConfig()
{
    // Saved first, because unloadSets() clears it. It brings the set back if no control parameter
    // can be found.
    const QString previousSet = loadedSet_;
    unloadSets();

    if (singleSet()) {
        // A fixed set gets no controller keys, as there is no choice to record in the value.
        staticForm_ = createSetForm(settings().sets.first());
        setQuery(*staticForm_);
    } else {
        followControlParameter();
        if (!loadedForm_)
            loadSetName(previousSet);
    }

    QVUXParameter::updateFromParameterConfig();
    if (inTableCell() && loadedForm_)
        updateCellButtons();
}

void QVUXParameterMultiParam::unloadSets()
{
    // The handle tests false after this, which lets followControlParameter() connect again.
    disconnect(controlConnection_);
    // The order matters: the validator lets go of the view before it is deleted, and the pages go
    // before the forms they show.
    if (viewValidator_)
        viewValidator_->setQueryView(nullptr);
    removePages();
    loadedForm_ = nullptr;
    loadedSet_.clear();
    staticForm_.reset();
    setForms_.clear();
}

void QVUXParameterMultiParam::removePages()
{
    // Widgets that are being destroyed must not report changes to this object, which would store
    // values from a half-removed page.
    for (QVUXParameter *widget : stack_->findChildren<QVUXParameter *>())
        widget->disconnect(this);
    // The member is already null while the widget is being deleted, so code that runs meanwhile
    // does not reach a dying page.
    delete std::exchange(defaultWidget_, nullptr);
    delete std::exchange(loadedView_, nullptr);
}

void QVUXParameterMultiParam::followControlParameter()
{
    const QVUXQueryView *outer = findQueryWidget();
    // Called from several places, so an existing connection is kept. With fewer than two sets
    // there is nothing to choose.
    if (!outer || controlConnection_ || settings().sets.size() < 2)
        return;
    // The control parameter named by the first set is used for all of them.
    const QVUXParameter *control = outer->parameterNamed(settings().sets.first().controlParameter);
    if (!control || control == this)
        return;

    controlConnection_ = connect(control, &QVUXParameter::valueChanged, this, [this, control] {
        onControlParamChanged(control->parameter()->value());
    });
    // Loads the present choice at once, as the connection reports only later changes.
    loadSetName(control->parameter()->value());
    if (!loadedForm_)
        protectPasswordsOfAnySet();
}

/// While the control names no set, the value goes back as it came.
void QVUXParameterMultiParam::protectPasswordsOfAnySet()
{
    const QStringList given = MultiSettings::getKeyValueList(parameter()->value());
    if (given.isEmpty())
        return;

    // Without a choice it is unknown which set applies, so a key is treated as a password if any
    // set defines it as one.
    QStringList list = given;
    for (const Set &set : settings().sets) {
        const std::unique_ptr<Form> form = createSetForm(set);
        // Keys and values alternate: in a, 1, b, 2 the values are at 1 and 3 and each key stands
        // just before. A last key without a value is ignored.
        for (int i = 1; i < list.size(); i += 2) {
            model::Parameter *sub = form->parameterByName(list[i - 1]);
            if (sub && sub->definition().is<def::PasswordSettings>()) {
                // The text passes through the set's own parameter, and what that gives out takes
                // its place in the list.
                sub->setValue(list[i]);
                list[i] = sub->outputValue();
            }
        }
    }
    // Writes only if a password was replaced, so other values keep their exact text.
    if (list != given)
        parameter()->setDisplayValue(MultiSettings::getValueFromList(list));
}

void QVUXParameterMultiParam::onControlParamChanged(const QString &newValue)
{
    loadSetName(newValue);
}

const MultiSettings::Set *QVUXParameterMultiParam::findSet(const QString &name) const
{
    const QList<Set> &sets = settings().sets;
    const auto set =
        std::find_if(sets.begin(), sets.end(), [&](const Set &s) { return s.name == name; });
    // Points into the definition, so it must not be kept beyond a change of configuration.
    return set == sets.end() ? nullptr : &*set;
}

std::unique_ptr<model::Form> QVUXParameterMultiParam::createSetForm(const Set &set) const
{
    Form *outer = parameter()->query();
    std::unique_ptr<Form> form;
    // There are three sources: a form written inside the definition, a whole file when the set has
    // no name, or the named choice within a file.
    if (set.configReference.isEmpty())
        form = std::make_unique<Form>(*set.form, outer->uiContext());
    else if (set.name.isEmpty())
        form = std::make_unique<Form>(def::configLinesForFile(set.configReference),
                                      outer->uiContext());
    else
        form = std::make_unique<Form>(def::configLinesForChoice(set.configReference, set.name),
                                      outer->uiContext());
    form->setOuterQuery(outer);
    return form;
}

void QVUXParameterMultiParam::loadSetName(const QString &name)
{
    // An empty name, an unknown one and the one already loaded change nothing. If A is loaded and
    // the control takes a name without a set, A stays.
    const Set *set = name.isEmpty() || name == loadedSet_ ? nullptr : findSet(name);
    if (!set)
        return;

    // Returning to an earlier set finds its form again. The controller keys are added once, when
    // the form is built.
    std::unique_ptr<Form> &form = setForms_[name];
    if (!form) {
        form = createSetForm(*set);
        addControllerKeys(*form, *set);
    }
    loadedSet_ = name;
    setQuery(*form);
}

QString QVUXParameterMultiParam::getLoadedSetDefaultValue() const
{
    if (!loadedForm_)
        return {};

    QStringList namesAndValues;
    // Controller keys record which set this is, so they give their actual value; a default would
    // lose the choice.
    for (const model::Parameter *sub : loadedForm_->parameters())
        namesAndValues << sub->name()
                       << (isControllerKey(sub->name()) ? sub->value() : sub->defaultValue());
    return MultiSettings::getValueFromList(namesAndValues);
}

void QVUXParameterMultiParam::setQuery(Form &form)
{
    // With the form that is already loaded, only the value and the displays are refreshed;
    // doEditDialog() relies on this.
    if (&form != loadedForm_) {
        loadedForm_ = &form;
        // The value still carries the keys of the previous set. On a switch from A to B, taking
        // them over would make B record the choice A; sub-parameters with matching names do get
        // their values.
        setQueryValuesFromValue(ControllerKeys::Skip);
        if (inTableCell())
            showInCell();
        else
            showInForm();
    }

    storeValue();
    if (defaultWidget_)
        defaultWidget_->updateFromParameter();
    updateButtonToolTips();
    updateGeometry();
}

void QVUXParameterMultiParam::showInCell()
{
    // The button may still show the menu of the old default widget, so it gets its own back before
    // that widget is deleted.
    mainMenuButton()->setMenu(mainMenu());
    removePages();
    cellEditButton_->setEnabled(hasSubParameters(*loadedForm_));

    if (model::Parameter *inPlace = parameterEditedInPlace(*loadedForm_))
        defaultWidget_ = QVUXParameterFactory::createParameter(inPlace, stack_);

    if (defaultWidget_) {
        stack_->setCurrentIndex(stack_->addWidget(defaultWidget_));
        connect(defaultWidget_, &QVUXParameter::valueChanged, this,
                &QVUXParameterMultiParam::defaultParameterWidgetEdited);
        // Editing one of several in place hides the others, so the menu must also lead to the full
        // dialog.
        if (loadedForm_->visibleParameters().size() > 1)
            takeOverDefaultWidgetButtons();
    } else {
        stack_->setCurrentIndex(loadedForm_->hasVisibleParameters() ? EditButtonPage
                                                                    : NoParametersPage);
    }
    setFocusProxy(stack_->currentWidget());
    updateCellButtons();
}

void QVUXParameterMultiParam::takeOverDefaultWidgetButtons()
{
    QMenu *menu = defaultWidget_->mainMenu();
    // Without a menu to borrow, this widget's own menu stays on the button.
    if (!menu)
        return;
    defaultWidget_->browseButton()->hide();
    defaultWidget_->mainMenuButton()->hide();

    // Owned by the borrowed menu, so it goes when that menu does.
    auto *editAll = new QAction(tr("Edit Parameters..."), menu);
    connect(editAll, &QAction::triggered, this, &QVUXParameterMultiParam::doMyEditDialog);
    // An empty menu yields a null action here, and the new entry is then simply appended.
    menu->insertAction(menu->actions().value(0), editAll);
    mainMenuButton()->setMenu(menu);
}

void QVUXParameterMultiParam::updateCellButtons()
{
    // One parameter is edited in place and needs no dialog button. The menu button also needs a
    // default widget, whose menu it may show.
    const bool several = loadedForm_->visibleParameters().size() > 1;
    browseButton()->setVisible(several);
    mainMenuButton()->setVisible(several && defaultWidget_);
}

void QVUXParameterMultiParam::updateButtonToolTips()
{
    // Asks whether the button itself was hidden, which also gives the right answer while the cell
    // is not on screen yet.
    if (!inTableCell() || browseButton()->isHidden())
        return;
    const QString summary = loadedForm_->toolTip();
    browseButton()->setToolTip(summary);
    mainMenuButton()->setToolTip(summary);
}

void QVUXParameterMultiParam::showInForm()
{
    QVUXQueryView *outer = findQueryWidget();
    // Measured before the old page goes, since scheduleDialogResize() compares it with the new
    // view.
    const QSize oldPageSize = stack_->size();
    // Drops a difference left from an earlier switch, which a pending timer would otherwise still
    // apply.
    sizeDifference_ = {0, 0};

    removePages();
    createLoadedView(outer);
    if (outer) {
        outer->updateLimitHeight();
        // A box that opens or closes resizes the dialog itself.
        if (!updateEnclosingGroup(*outer))
            scheduleDialogResize(*outer, oldPageSize);
    }
    emit queryLoaded();

    viewValidator_->setQueryView(loadedView_);
    // Connected only after the group and the view are set up, so changes during the setup do not
    // each store the value. The single call below does it once.
    for (const QVUXParameter *widget : loadedView_->parameters())
        connect(widget, &QVUXParameter::valueChanged, this, &QVUXParameterMultiParam::queryEdited);
    queryEdited();
}

void QVUXParameterMultiParam::createLoadedView(const QVUXQueryView *outer)
{
    loadedView_ = new QVUXQueryView(*loadedForm_, this);
    // The nested view does not scroll by itself; it has to show its whole contents.
    loadedView_->setHorizontalScroll(Qt::ScrollBarAlwaysOff);
    loadedView_->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    if (outer) {
        loadedView_->setQueryDialog(outer->queryDialog(), false);
        if (outer->getConserveHorizontalSpace())
            loadedView_->conserveHorizontalSpace();
    }
    loadedView_->updateLimitHeight();

    stack_->setCurrentIndex(stack_->addWidget(loadedView_));
    stack_->updateGeometry();
}

/// Answers whether the group opened or closed.
bool QVUXParameterMultiParam::updateEnclosingGroup(const QVUXQueryView &outer)
{
    const model::Parameter *holder = outer.query()->groupContainingParameter(parameter()->name());
    auto *group =
        holder ? qobject_cast<QVUXParameterGroup *>(outer.parameterNamed(holder->name())) : nullptr;
    if (!group)
        return false;

    // Kept for comparison, as the calls below may open or fold the box.
    const bool wasOpen = group->groupBox()->isOpen();
    // A set without sub-parameters disables the group, which folds it if it can close.
    const bool enable = hasSubParameters(*loadedForm_);
    group->parameter()->setEnabled(enable);
    // The value of a group with a check box says whether it is ticked, and must stay.
    if (enable && !group->groupBox()->isCheckable())
        group->parameter()->setDisplayValue(QVUXParameterGroup::sVuxGroupOpen);
    // Must follow the two changes above: it reads the enabled state of the group's parameter and,
    // without a check box, opens by the token in its value.
    group->enableParameter(enable, {});
    return group->groupBox()->isOpen() != wasOpen;
}

void QVUXParameterMultiParam::scheduleDialogResize(const QVUXQueryView &outer,
                                                   const QSize &oldPageSize)
{
    // Before this widget is on screen there is no old page whose size could be compared.
    if (!outer.queryDialog() || !isVisible())
        return;
    sizeDifference_ = oldPageSize - loadedView_->sizeHint();
    // The dialog may grow wider but not narrower. From a page of 300 by 200 to a hint of 350 by
    // 120 the difference is -50 by 80, so it gains 50 in width and loses 80 in height; from 400
    // wide the width stays.
    sizeDifference_.setWidth(std::min(sizeDifference_.width(), 0));
    // Runs from the event loop, after the present switch is complete.
    QTimer::singleShot(0, this, &QVUXParameterMultiParam::onResizeTimer);
}

void QVUXParameterMultiParam::onResizeTimer()
{
    // Looked up again and not passed along, since the surroundings may have changed before the
    // timer fired.
    QVUXQueryView *outer = findQueryWidget();
    QVUXQueryDialog *dialog = outer ? outer->queryDialog() : nullptr;
    if (!dialog)
        return;

    outer->alignLabels();
    outer->updateLimitHeight();
    dialog->followContentsHeight();
    // Taken and cleared in one step, so that of several pending timers only the first applies it.
    const QSize shrink = std::exchange(sizeDifference_, QSize(0, 0));
    if (!shrink.isNull())
        QVUXResizeDialog(dialog, -shrink.height(), -shrink.width());
    autoTabOrder(dialog);
}

void QVUXParameterMultiParam::setQueryValuesFromValue(ControllerKeys keys)
{
    const QStringList list = MultiSettings::getKeyValueList(parameter()->value());
    Form::Values values;
    for (int i = 1; i < list.size(); i += 2) {
        if (keys == ControllerKeys::Include || !isControllerKey(list[i - 1]))
            values.insert(list[i - 1], list[i]);
    }
    loadedForm_->setValues(values);
    // From here on the set and the value agree; reconcileValue() compares against this text.
    valueInSet_ = parameter()->value();
}

void QVUXParameterMultiParam::storeValue()
{
    QStringList namesAndValues = loadedForm_->toStringList();
    // The whole set is unused then, but a preset is to keep what it holds.
    if (!isEnabled()) {
        // Swaps in the values that the set still holds for its disabled parameters. The names and
        // their order stay as they were listed, and a name that is not held gets an empty value.
        const Form::Values held = loadedForm_->toDict(Form::DisabledValues::Kept);
        for (int i = 1; i < namesAndValues.size(); i += 2)
            namesAndValues[i] = held.value(namesAndValues[i - 1]);
    }
    parameter()->setDisplayValue(MultiSettings::getValueFromList(namesAndValues));
    // Read back from the parameter, so later comparisons use the text it really holds.
    valueInSet_ = parameter()->value();
}

/// A preset sets all values before it refreshes any widget, and refreshing another one may stir the
/// set. Its old values must not replace the new.
void QVUXParameterMultiParam::reconcileValue()
{
    // An unchanged text means that the set is newer and is stored. A different one was written
    // from outside and is loaded into the set instead.
    if (parameter()->value() == valueInSet_)
        storeValue();
    else
        updateFromLiteralParameterValue();
}

void QVUXParameterMultiParam::changeEvent(QEvent *event)
{
    // Only now have all the widgets of the set followed.
    if (event->type() == QEvent::EnabledChange && loadedView_)
        reconcileValue();
    QVUXParameter::changeEvent(event);
}

void QVUXParameterMultiParam::queryEdited()
{
    // Comes first, so the validator and the listeners below get the reconciled text.
    reconcileValue();
    getNamedStringValidator()->setString(parameter()->displayValueString());
    emit valueChanged(parameter()->displayValueString());
}

void QVUXParameterMultiParam::defaultParameterWidgetEdited()
{
    storeValue();
    updateButtonToolTips();
}

void QVUXParameterMultiParam::updateFromLiteralParameterValue()
{
    if (!loadedForm_) {
        // Passwords are handled even without a loaded set, but only once a control parameter has
        // been found.
        if (controlConnection_)
            protectPasswordsOfAnySet();
        return;
    }

    // Here the value comes from outside as a whole, so its controller keys are taken over too,
    // unlike in setQuery().
    setQueryValuesFromValue(ControllerKeys::Include);
    if (defaultWidget_)
        defaultWidget_->updateFromParameter();
    if (loadedView_)
        loadedView_->updateFromQuery();
    // A cell otherwise keeps the text exactly as it came, so merely showing it does not rewrite
    // the value.
    if (loadedView_ || holdsClearPassword(*loadedForm_))
        storeValue();
    updateButtonToolTips();
}

void QVUXParameterMultiParam::doMyEditDialog()
{
    doEditDialog(this);
}

bool QVUXParameterMultiParam::doEditDialog(QWidget *parent)
{
    if (!loadedForm_ || !loadedForm_->hasVisibleParameters())
        return false;

    // The dialog works on the loaded form itself, so cancelling has to put these values back.
    const Form::Values before = loadedForm_->toInternalDict();
    // Guarded, because exec() runs an event loop in which the dialog can be deleted, for instance
    // along with its parent.
    const QPointer<QVUXQueryDialog> dialog = new QVUXQueryDialog(*loadedForm_, parent);
    dialog->setWindowTitle(QVUXLocalizer::localize(loadedForm_->title()));
    // The dialog must not outlive the form it edits, which goes when the sets are unloaded.
    connect(loadedForm_, &QObject::destroyed, dialog, [dialog] { delete dialog; });

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // If the dialog vanished, the form or this widget may be gone as well, so no member is touched
    // any more.
    if (!dialog)
        return false;
    delete dialog;

    if (!accepted)
        loadedForm_->setValues(before);
    if (loadedView_)
        loadedView_->updateFromQuery();
    // Passes the same form again, which builds no new page but stores the value and refreshes the
    // default widget and the tool tips.
    setQuery(*loadedForm_);
    return accepted;
}
