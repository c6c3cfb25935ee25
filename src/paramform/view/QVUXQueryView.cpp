/*
 * Builds the editors for a form's parameters and keeps editors, form values and validity in step.
 * Setup runs in a fixed order: validator, scroll area, controller, widgets, frame, and then the
 * values. In a long form, rows further down may be deferred, and some stay pending without a
 * widget until somebody asks for it by name. Methods therefore come in two kinds: those that make
 * pending widgets first, and those that work with what has been made so far. Two collections hold
 * the widgets, one keyed by parameter name and one in the order they were made, and both must
 * change together.
 */
#include "paramform/view/QVUXQueryView.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXDeferredRows.h"
#include "paramform/view/QVUXParameterFormLoader.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param;

namespace {

// The length has to match the text, because it decides how much is chopped off a key to get the
// parameter's name back.
constexpr QLatin1String kGuiStateSuffix("_VUX_STATE", 10);

/// A form can be on show twice, as in a nested view and in its edit dialog; the newest view counts.
QMultiHash<const model::Form *, QVUXQueryView *> &queryToViewMap()
{
    // value() of a multi-hash returns the entry inserted last, which is what makes the newest view
    // count.
    static QMultiHash<const model::Form *, QVUXQueryView *> views;
    return views;
}

/// Cast by name, because the format prompt is built on top of this class.
QVUXFormatPrompt *enclosingFormatPrompt(QWidget *widget)
{
    // The walk starts with the widget itself and ends with null when no ancestor is a format
    // prompt.
    for (; widget; widget = widget->parentWidget()) {
        if (void *prompt = widget->qt_metacast("QVUXFormatPrompt"))
            return static_cast<QVUXFormatPrompt *>(prompt);
    }
    return nullptr;
}

void copyValueToProxy(const QVUXParameter &widget)
{
    if (const QVUXParameter *proxy = widget.proxyParameter())
        proxy->parameter()->setDisplayValue(widget.parameter()->displayValue());
}

} // namespace

// With a setup other than Now, the view is registered for its form but has no widgets, validator
// or scroll area until setupUi() is called.
QVUXQueryView::QVUXQueryView(model::Form &form, QWidget *parent, QVUXFormatPrompt *formatPrompt,
                             QVUXQueryDialog *dialog, Setup setup)
    : QWidget(parent)
    , form_(&form)
    , formatPrompt_(formatPrompt ? formatPrompt : enclosingFormatPrompt(parent))
    , dialog_(dialog)
{
    setObjectName("qvQueryView");
    queryToViewMap().insert(form_, this);
    if (setup == Setup::Now)
        setupUi();
}

QVUXQueryView::~QVUXQueryView()
{
    // Removes this view's entry alone, so an older view of the same form is found again.
    queryToViewMap().remove(form_, this);
    // The deferred rows go before the scroll area, whose bar would place them.
    if (scrollArea_)
        scrollArea_->verticalScrollBar()->disconnect(this);

    // The widgets outlast this destructor, and one that loses the focus may still report a value.
    for (const QVUXParameter *widget : findChildren<QVUXParameter *>())
        widget->disconnect(this);

    if (ownsQuery_) {
        // As the youngest child, the form goes after the widgets that show it.
        form_->setParent(nullptr);
        form_->setParent(this);
        // The context is read now, while the form is intact, and deleted when the form reports its
        // end. The connection has no receiver, so it still works after this destructor has
        // finished.
        connect(form_, &QObject::destroyed, [context = form_->uiContext()] { delete context; });
    }
}

QVUXQueryView *QVUXQueryView::viewForQuery(const model::Form *form)
{
    return queryToViewMap().value(form);
}

// The order matters. Widgets add themselves to the validator and take the scroll area as a
// fallback parent, so both come first. The controller gets the form before any widget is made from
// it, and gets the view last, once the widgets show their values.
void QVUXQueryView::setupUi()
{
    validator_ = new model::ValidateFields(this);
    createScrollArea();
    createController();
    makeWidgetsFromQuery();
    setupMainFrame();
    updateFromQuery();

    initialized_ = true;
    emit initialized();
    if (controller_)
        controller_->initQueryView(this);
}

void QVUXQueryView::createScrollArea()
{
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // A scroll area accepts the focus by default, which would add a stop to the Tab order that
    // edits nothing.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->horizontalScrollBar()->setObjectName("QueryView_HorizontalScroll");
    scrollArea_->verticalScrollBar()->setObjectName("QueryView_VerticalScroll");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scrollArea_);
}

void QVUXQueryView::createController()
{
    // A form that names no controller, or one that cannot be created, goes on without; later uses
    // test the pointer.
    if (!form_->controllerName().isEmpty())
        controller_ = createControllerByName(form_->controllerName(), this);
    if (!controller_)
        return;
    connectControllerToWindow();
    controller_->initForm(*form_);
}

// Called again when the view moves to another dialog. The old window is disconnected first, so
// that the controller hears from one dialog only. A view outside any dialog has no window to
// follow.
void QVUXQueryView::connectControllerToWindow()
{
    if (controllerWindow_)
        controllerWindow_->disconnect(controller_);
    controllerWindow_ = qobject_cast<QDialog *>(window());
    if (!controllerWindow_)
        return;
    connect(controllerWindow_, &QDialog::accepted, controller_, &QVUXController::queryAccepted);
    connect(controllerWindow_, &QDialog::finished, controller_, &QVUXController::queryFinished);
    connect(controllerWindow_, &QDialog::rejected, controller_, &QVUXController::queryRejected);
}

void QVUXQueryView::makeWidgetsFromQuery()
{
    const QString layoutFile = resolveFormLayoutFile(form_->layoutName());
    if (layoutFile.isNull())
        createGrid();

    // The widgets of a long form's deferred rows are made in their hidden holder, which spares
    // moving them.
    const QList<model::Parameter *> parameters = form_->parameters();
    QSet<QString> grouped;
    int rootCount = 0;
    // Roots are counted only for a view in a dialog that has a grid. Otherwise the count passed on
    // is 0.
    if (dialog_ && queryLayout_) {
        grouped = groupedParameterNames(parameters);
        rootCount = std::count_if(parameters.cbegin(), parameters.cend(), [&](auto *parameter) {
            return !grouped.contains(parameter->name());
        });
    }
    const bool deferRows = mayDeferRows(rootCount);
    int eagerRows = 0;
    if (deferRows) {
        eagerRows = eagerRowCount();
        deferredRows_ =
            std::make_unique<QVUXDeferredRows>(*this, *queryLayout_, rootCount, eagerRows);
    }

    int nextRoot = 0;
    // With roots A, B, C, D and two eager rows, A and B take places 0 and 1 and are made now,
    // while C and D are deferred. A root flagged as having no widget uses up a place too, just as
    // it is included in rootCount. Members of groups are never deferred here.
    for (model::Parameter *parameter : parameters) {
        const bool root = deferRows && !grouped.contains(parameter->name());
        const bool deferred = root && nextRoot++ >= eagerRows;
        if (parameter->flags().testFlag(def::guitype::Flag::NoWidget))
            continue;
        QVUXParameter *widget = nullptr;
        if (!deferred) {
            // A deferred root either stays pending without a widget or gets one in the hidden
            // holder. Either way it is reported to the deferred rows in form order.
            widget = addParameter(parameter);
        } else if (QVUXDeferredRows::mayBePending(*parameter)) {
            deferredRows_->addPendingRoot(parameter);
            continue;
        } else {
            widget = addParameter(parameter, deferredRows_->holder());
        }
        if (root && widget)
            deferredRows_->addRoot(parameter);
    }

    // The layout is loaded after the loop, when the widgets have been made.
    if (!layoutFile.isNull())
        loadLayoutFile(layoutFile);
}

// A file that fails to load costs the layout, not the form: after a warning, the grid that
// makeWidgetsFromQuery() had left out is created after all.
void QVUXQueryView::loadLayoutFile(const QString &path)
{
    loadedLayoutWidget_ = QVUXParameterFormLoader::loadFile(path, this);
    if (loadedLayoutWidget_)
        return;

    QVUXMessageBox::showWarning(
        this, tr("Unable to open \"%1\".  Continuing to load remaining parameters").arg(path), {},
        tr("Warning"));
    createGrid();
}

void QVUXQueryView::setQueryDialog(QVUXQueryDialog *dialog, bool reparent)
{
    // Nested views are told about the dialog without being reparented, since they must stay inside
    // their widgets. A move changes window(), so the controller has to be connected anew.
    if (reparent) {
        setParent(dialog);
        if (controller_)
            connectControllerToWindow();
    }
    dialog_ = dialog;
    if (dialog)
        conserveHorizontalSpace_ = false;

    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        // A group passes the dialog to its box and is not searched, because its members are in
        // this list themselves.
        if (const auto *group = qobject_cast<QVUXParameterGroup *>(widget)) {
            group->groupBox()->setDialog(dialog);
            continue;
        }
        for (QVUXQueryView *inner : widget->findChildren<QVUXQueryView *>()) {
            // isAncestorOf() is false across a window boundary, so a view in a separate window
            // that a widget has opened keeps its own dialog.
            if (widget->isAncestorOf(inner))
                inner->setQueryDialog(dialog, false);
        }
    }
}

QVUXParameter *QVUXQueryView::parameterNamed(const QString &name) const
{
    // A widget that exists is returned as it is. If none is found and no row is pending, the
    // answer is null. Otherwise the row's widget is made here, although the method is const.
    if (QVUXParameter *widget = widgets_.value(name); widget || !hasPendingWidgets())
        return widget;
    // Whoever asks for a widget may do anything with it, as with any other.
    return deferredRows_->makePendingWidget(name);
}

// Makes every pending widget, which is costly for a long form, and returns the widgets in the
// form's order. parametersMadeSoFar() makes none and returns them in the order they were made.
QList<QVUXParameter *> QVUXQueryView::parameters() const
{
    makePendingWidgets();
    return parametersNamed(form_->parameterNames());
}

QList<QVUXParameter *> QVUXQueryView::parametersMadeSoFar() const
{
    return widgetsInOrder_;
}

// Hands out the live hash, not a copy, so it changes as parameters are added or renamed.
const QHash<QString, QVUXParameter *> &QVUXQueryView::paramDict() const
{
    makePendingWidgets();
    return widgets_;
}

void QVUXQueryView::makePendingWidgets() const
{
    if (!hasPendingWidgets())
        return;
    // Root names are enough, because no other parameters are handed over as pending.
    for (const QString &name : form_->rootParameterNames()) {
        if (deferredRows_->isPending(name))
            deferredRows_->makePendingWidget(name);
    }
}

bool QVUXQueryView::hasPendingWidgets() const
{
    return deferredRows_ && deferredRows_->hasPendingRows();
}

QStringList QVUXQueryView::rootParameterNames() const
{
    return form_->rootParameterNames();
}

QList<QVUXParameter *> QVUXQueryView::rootParameters() const
{
    return parametersNamed(rootParameterNames());
}

QList<QVUXParameter *> QVUXQueryView::rootWidgetsMadeSoFar() const
{
    QList<QVUXParameter *> widgets;
    // With nothing pending, the roots come in the form's order and are looked up by name.
    if (!hasPendingWidgets()) {
        for (const QString &name : rootParameterNames()) {
            if (QVUXParameter *widget = widgets_.value(name))
                widgets.append(widget);
        }
        return widgets;
    }
    // A long form has far fewer widgets than rows: each widget is asked whether a group holds it,
    // which leaves the roots, in the order they were made.
    const QSet<QString> grouped = groupedParameterNames(form_->parameters());
    for (QVUXParameter *widget : widgetsInOrder_) {
        const QString &name = widget->parameter()->name();
        // Besides being a root, the widget must still be the one registered under its name, and
        // the form must still have that parameter.
        if (!grouped.contains(name) && widgets_.value(name) == widget
            && form_->parameterByName(name))
            widgets.append(widget);
    }
    return widgets;
}

QSet<QString> QVUXQueryView::groupedParameterNames(const QList<model::Parameter *> &parameters)
{
    // As the form tells its roots: those that no group but themselves name.
    QSet<QString> grouped;
    for (const model::Parameter *parameter : parameters) {
        // A group that lists itself remains a root: G listing A and G yields just A. A child
        // listed by several groups is held once.
        if (const auto *group = parameter->definition().settingsIf<def::GroupSettings>()) {
            for (const QString &child : group->children) {
                if (child != parameter->name())
                    grouped.insert(child);
            }
        }
    }
    return grouped;
}

// Names without a widget are left out, so the result can be shorter than the list and positions
// need not match. Pending widgets are made on the way.
QList<QVUXParameter *> QVUXQueryView::parametersNamed(const QStringList &names) const
{
    QList<QVUXParameter *> widgets;
    for (const QString &name : names) {
        if (QVUXParameter *widget = parameterNamed(name))
            widgets.append(widget);
    }
    return widgets;
}

int QVUXQueryView::groupNestingDepth(const QString &name) const
{
    // Computed on first use and kept until addParameter() registers another widget, since a new
    // group can change every depth.
    if (!groupDepths_) {
        // Each group's enclosing group is the first that lists it; a loop counts from where the
        // walk up finds it closed.
        QHash<QString, QString> enclosing;
        QStringList groups;
        for (const QVUXParameter *widget : widgetsInOrder_) {
            const auto *group = qobject_cast<const QVUXParameterGroup *>(widget);
            if (!group)
                continue;
            const QString groupName = group->parameter()->name();
            groups.append(groupName);
            for (const QString &child : group->groupedParameters()) {
                // The first group that lists a child wins, and a group is not its own enclosing
                // group. Without that check, a group listing itself would count as a loop.
                if (child != groupName && !enclosing.contains(child))
                    enclosing.insert(child, groupName);
            }
        }
        QHash<QString, int> depths;
        int deepest = 0;
        for (const QString &group : std::as_const(groups)) {
            QStringList chain;
            QSet<QString> seen;
            QString at = group;
            // Climbs until it meets a group of known depth, one without an enclosing group, or one
            // already seen. If G1 lists G2 and G2 lists G3, starting at G3 gives the chain G3, G2,
            // G1.
            while (!depths.contains(at) && !seen.contains(at)) {
                seen.insert(at);
                chain.append(at);
                const auto outer = enclosing.constFind(at);
                if (outer == enclosing.cend())
                    break;
                at = *outer;
            }
            // A known group at the top supplies the starting depth; otherwise counting starts from
            // 0. Going back down the chain gives G1 depth 1, G2 depth 2 and G3 depth 3. If A and B
            // list each other and the walk starts at A, the chain is A, B, so B gets 1 and A gets
            // 2.
            int depth = seen.contains(at) ? 0 : depths.value(at);
            for (auto link = chain.crbegin(); link != chain.crend(); ++link)
                depths.insert(*link, ++depth);
            deepest = std::max(deepest, depth);
        }
        // The warning comes once per computation. The depths kept are the real ones, not cut to
        // the limit.
        if (deepest > QVUXParameterGroup::kDeepestNesting)
            QVUXLogManager::instance()->log(
                QVUXLogLevel::Warning,
                QString("Groups are nested %1 deep; those deeper than %2 are laid out at depth %2.")
                    .arg(deepest)
                    .arg(QVUXParameterGroup::kDeepestNesting));
        groupDepths_ = std::move(depths);
    }
    // A name that is not a group's gives 0.
    return groupDepths_->value(name);
}

QVUXParameter *QVUXQueryView::addParameter(model::Parameter *parameter)
{
    // Without a grid there is no query widget, so the scroll area is the parent for the time
    // being.
    return addParameter(parameter, queryWidget_ ? queryWidget_ : scrollArea_);
}

QVUXParameter *QVUXQueryView::addParameter(model::Parameter *parameter, QWidget *parent)
{
    QVUXParameter *widget = QVUXParameterFactory::createParameter(parameter, parent);
    // The factory may make no widget; then nothing is registered and the caller gets null.
    if (widget)
        addParameter(widget);
    return widget;
}

void QVUXQueryView::addParameter(QVUXParameter *widget)
{
    widget->setFormatPrompt(formatPrompt_);

    // Refers into the hash, and is null for a new name. Nothing may be inserted into the hash
    // while the reference is in use, as that could invalidate it.
    QVUXParameter *&entry = widgets_[widget->parameter()->name()];
    // Adding the same widget twice neither lists nor connects it again. A different widget under
    // the same name takes the place of the old one in both collections.
    if (entry != widget) {
        groupDepths_.reset();
        if (entry)
            widgetsInOrder_.removeOne(entry);
        widgetsInOrder_.append(widget);
        entry = widget;
        // Not a slot that asks sender(), whose cost grows with the number of rows.
        connect(widget, &QVUXParameter::valueChanged, this, [this, widget](const QString &value) {
            // The name is read when the signal is emitted, so after a rename listeners get the new
            // one.
            emit parameterChanged(widget->parameter()->name(), value);
        });
    }

    // Both the form and the widget must permit invalid values. The widget's validator is then left
    // out, and its value cannot keep the view from being valid.
    const bool mayBeInvalid = form_->allowInvalidValues() && widget->allowOKIfInvalid();
    if (!skipValidators_ && !mayBeInvalid)
        validator_->add(widget->getValidator());
}

bool QVUXQueryView::renameParameter(const QString &oldName, const QString &newName)
{
    // The caller may have passed the parameter's own name, which is about to change.
    const QString key = oldName;
    // A pending row is known by its name, so its widget is made while the old name still holds.
    if (deferredRows_)
        deferredRows_->makePendingWidget(key);
    // If the form refuses the new name, the hash keeps its key. Keys have to match the parameters'
    // current names, because widgets are looked up by them.
    if (!form_->renameParameter(key, newName))
        return false;
    if (QVUXParameter *widget = widgets_.take(key))
        widgets_.insert(newName, widget);
    return true;
}

void QVUXQueryView::hideParameter(const QString &name)
{
    // Makes the widget of a pending row in order to hide it. An unknown name does nothing.
    QVUXParameter *widget = parameterNamed(name);
    if (!widget)
        return;
    widget->hide();
    if (widget->label())
        widget->label()->hide();
    // A field the user cannot see must not block OK, so its validator leaves the view's, and every
    // group is told to ignore it as well.
    validator_->remove(widget->getValidator());
    for (QVUXParameter *other : qAsConst(widgetsInOrder_)) {
        if (auto *group = qobject_cast<QVUXParameterGroup *>(other))
            group->ignoreValidityOf(*widget);
    }
}

void QVUXQueryView::injectWidget(const QString &groupName, const QString &parameterName,
                                 QWidget *widget, int row, int column, bool expandable,
                                 model::Validator *validator)
{
    hideParameter(parameterName);
    // Null for an unknown name and also for a parameter that is not a group. The replaced
    // parameter has been hidden by then in either case.
    auto *group = qobject_cast<QVUXParameterGroup *>(parameterNamed(groupName));
    if (!group)
        return;
    group->injectWidget(widget, row, column, expandable, validator);
    group->forceGroupVisible();
    validator_->add(validator);
}

void QVUXQueryView::injectWidget(const QString &parameterName, QWidget *widget, int row, int column,
                                 model::Validator *validator)
{
    hideParameter(parameterName);
    // A view that took its layout from a file has no grid to put the widget in.
    if (!queryLayout_)
        return;
    queryLayout_->addWidget(widget, row, column);
    validator_->add(validator);
}

bool QVUXQueryView::valid(bool blocking, QString *message) const
{
    // Validates through widgets, so all pending ones are made first. validSoFar() spares that and
    // asks the validator as it stands.
    makePendingWidgets();
    return validSoFar(blocking, message);
}

bool QVUXQueryView::validSoFar(bool blocking, QString *message) const
{
    QString reason;
    bool isValid = blocking ? validator_->blockingIsValid(reason) : validator_->isValid(reason);
    // The controller is asked only if the fields are valid, so a message about a field takes
    // precedence over one from the controller.
    if (isValid && controller_)
        isValid = controller_->isValid(reason);
    if (message)
        *message = reason;
    return isValid;
}

void QVUXQueryView::queryValues(Values &values, Values &, bool keepDisabled) const
{
    using Disabled = model::Form::DisabledValues;
    // The second map is left untouched. The flag decides whether the form hands over disabled
    // values as kept or as inactive.
    values = form_->toDict(keepDisabled ? Disabled::Kept : Disabled::Inactive);
}

void QVUXQueryView::setQueryValues(const Values &values, bool refresh)
{
    form_->setValues(values);
    if (hasPendingWidgets()) {
        QStringList pending;
        // Pending rows have no widget to refresh. The form already holds their new values, so they
        // just need validating anew.
        for (auto name = values.keyBegin(); name != values.keyEnd(); ++name) {
            if (deferredRows_->isPending(*name))
                pending.append(*name);
        }
        validatePendingRows(pending);
    }

    QList<QVUXParameter *> changed;
    // The widgets are collected first and refreshed in a second loop, so that every proxy has its
    // new value before any widget updates itself. Without refresh, the form and the proxies change
    // but the widgets are not told.
    for (QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        if (values.contains(widget->parameter()->name())) {
            copyValueToProxy(*widget);
            changed.append(widget);
        }
    }
    if (!refresh)
        return;
    for (QVUXParameter *widget : qAsConst(changed))
        widget->updateFromParameter();
}

void QVUXQueryView::updateFromQuery()
{
    // A copy, because whoever listens to a widget may add others.
    const QList<QVUXParameter *> widgets = widgetsInOrder_;
    // All proxies get their values before the first widget is updated, because an update may have
    // listeners that read them.
    for (const QVUXParameter *widget : widgets)
        copyValueToProxy(*widget);
    for (QVUXParameter *widget : widgets)
        widget->updateFromParameter();
    validateAllPendingRows();
    emit viewUpdatedFromQuery();
}

QVUXQueryView::Values QVUXQueryView::renamedInputs() const
{
    return {};
}

QVUXQueryView::Values QVUXQueryView::renamedOutputs() const
{
    return {};
}

void QVUXQueryView::commitViewChanges()
{
    form_->clearCreatedParameters();
}

QVUXStringPairList QVUXQueryView::helpContexts() const
{
    return form_->helpContexts();
}

QString QVUXQueryView::getContext() const
{
    return form_->contextName();
}

QVUXQueryView::Values QVUXQueryView::getCurrentValuesForPresets()
{
    Values values;
    Values extraValues;
    // Asks for disabled values to be kept, so that a preset holds them too.
    queryValues(values, extraValues, true);
    values.insert(extraValues);

    // Pending rows have no GUI state to store, so no widgets are made for this. The state of
    // "Range" is stored under "Range_VUX_STATE", next to its value.
    for (const QVUXParameter *widget : qAsConst(widgetsInOrder_)) {
        const QString state = widget->getCurrentGuiState();
        if (!state.isEmpty())
            values.insert(widget->parameter()->name() + kGuiStateSuffix, state);
    }
    return values;
}

void QVUXQueryView::setCurrentValuesFromPresets(const Values &values)
{
    // The values go in first, because each GUI state is restored below together with the
    // parameter's current value.
    setQueryValues(values, true);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!it.key().endsWith(kGuiStateSuffix))
            continue;
        // "Range_VUX_STATE" is cut back to "Range". Looking that up makes a pending widget if need
        // be, and a state whose parameter has no widget is skipped.
        if (QVUXParameter *widget = parameterNamed(it.key().chopped(kGuiStateSuffix.size())))
            widget->setCurrentGuiState(widget->parameter()->value(), it.value());
    }
}
