/*
 * Edits table cells with copies of one hidden template widget, which lives on the delegate's
 * private form. createEditor() makes the copy, records it as the open edit and installs a filter
 * on the whole application. The filter turns Tab, Down, clicks and focus changes into
 * commitAndClose(), which asks the view to store the value through setModelData() and then to
 * close the editor. editEnded() clears the shared edit state and may run several times for one
 * edit. Without a template, most work falls back to the base class.
 */
#include "paramform/delegates/QVUXParameterDelegate.h"

#include "paramform/delegates/QVUXMultiParameterDelegate.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ThreadedStringValidator.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLayout>

#include <algorithm>

using namespace ui::param;
using def::ValueType;

namespace {

/// The widget that does the editing: an active parameter leaves it to an inner one.
QVUXParameter &innermost(QVUXParameter &editor)
{
    return editor.proxyParameter() ? *editor.proxyParameter() : editor;
}

def::Form formOf(const def::Parameter &definition)
{
    def::Form form;
    form.parameters.append(definition);
    return form;
}

QString valueToStore(const model::Parameter &parameter)
{
    using Transformation = def::GeometryTransformationSettings;
    // For this kind of transformation a literal on display is looked up to find the value to
    // store. Text that the lookup does not know falls back to the parameter's own value.
    const auto *transformation = parameter.definition().choiceSettings.getIf<Transformation>();
    if (transformation && transformation->kind == Transformation::Kind::CsMap
        && parameter.displayValueType() == ValueType::Literal)
        return parameter.lookups().value(parameter.displayValueString(), parameter.value());
    // A password that the host gave in the clear is not handed back so.
    if (parameter.enabled() && parameter.definition().is<def::PasswordSettings>())
        return parameter.outputValue();
    return parameter.value();
}

void setDataIfChanged(QAbstractItemModel &model, const QModelIndex &index, const QVariant &value,
                      int role)
{
    // Skipping equal values spares the model needless change signals: true over true writes
    // nothing. A role that has no data yet is always written.
    const QVariant current = index.data(role);
    if (!current.isValid() || current != value)
        model.setData(index, value, role);
}

/// False at either end. QWidget::focusNextPrevChild() is no help: it asks the table, which moves on
/// to the next cell.
bool moveFocusWithin(QWidget &editor, bool forward)
{
    QList<QWidget *> stops;
    for (QWidget *child : editor.findChildren<QWidget *>()) {
        // A widget with a focus proxy would only pass the focus on, so it is no stop of its own.
        // isAncestorOf() also leaves out children that sit in a window of their own, such as
        // popups.
        if ((child->focusPolicy() & Qt::TabFocus) && !child->focusProxy() && child->isVisible()
            && child->isEnabled() && editor.isAncestorOf(child))
            stops.append(child);
    }
    // Tab follows the order on screen, from left to right, and not the order in which the children
    // were created. Positions are mapped to the editor because the children may be nested at
    // different depths.
    std::sort(stops.begin(), stops.end(), [&editor](const QWidget *a, const QWidget *b) {
        return a->mapTo(&editor, QPoint()).x() < b->mapTo(&editor, QPoint()).x();
    });

    // If the focus is on none of the stops, the search starts at the first. Stepping off the list
    // gives null: with three stops, forward from index 2 asks for 3 and backward from 0 asks for
    // -1, and both return false.
    const int current = std::max(stops.indexOf(editor.focusWidget()), 0);
    QWidget *next = stops.value(current + (forward ? 1 : -1));
    if (next)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return next;
}

} // namespace

// Every other constructor delegates to this one and then calls initialize(). Slots run in the
// order of their connection, so closeEditor has to be connected here, before a view is given the
// delegate.
QVUXParameterDelegate::QVUXParameterDelegate(std::shared_ptr<model::Form> form, QObject *parent)
    : QVUXStyledItemDelegate(parent)
    , form_(std::move(form))
{
    form_->setCellMode(true);
    setShowCellIcon(true);
    // Ahead of the view, which takes the focus back: that must not commit an edit that was
    // cancelled.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &QVUXParameterDelegate::editEnded);
}

QVUXParameterDelegate::QVUXParameterDelegate(def::IUIContext *context,
                                             const model::Parameter &parameter, QObject *parent)
    : QVUXParameterDelegate(std::make_shared<model::Form>(context), parent)
{
    initialize(form_->addParameter(parameter));
}

QVUXParameterDelegate::QVUXParameterDelegate(def::IUIContext *context,
                                             const def::Parameter &definition, bool allowCreate,
                                             QObject *parent)
    : QVUXParameterDelegate(std::make_shared<model::Form>(formOf(definition), context), parent)
{
    // The parameter may be missing from the form. initialize() accepts null and leaves the
    // delegate without a template.
    model::Parameter *parameter = form_->parameterByName(definition.name);
    if (parameter)
        parameter->setAllowCreateUserParameter(allowCreate);
    initialize(parameter);
}

QVUXParameterDelegate::QVUXParameterDelegate(def::IUIContext *context, const QString &guiLine,
                                             const Options &options, QObject *parent)
    : QVUXParameterDelegate(std::make_shared<model::Form>(context), parent)
{
    model::Parameter *parameter = form_->parseGuiLine(guiLine);
    if (parameter) {
        // The options only add to what the parameter already takes. A false flag for conditionals
        // or abort adds nothing, but does not remove a kind that the line itself allows.
        def::ValueTypes added = def::toValueTypes(options.valueTypes);
        added.setFlag(ValueType::Conditional, options.conditionals);
        added.setFlag(ValueType::Abort, options.abort);
        parameter->setValueTypes(parameter->valueTypes() | added);
        // This can only narrow: if the parameter does not allow creation, asking for it in the
        // options has no effect.
        parameter->setAllowCreateUserParameter(options.allowCreate
                                               && parameter->allowCreateUserParameter());
    }
    initialize(parameter);
}

QVUXParameterDelegate::~QVUXParameterDelegate()
{
    // An editor that was never handed back leaves the filter in place, and the members that go
    // next can still send events through it.
    qApp->removeEventFilter(this);
}

QVUXParameterDelegate *QVUXParameterDelegate::createParameterDelegate(
    def::IUIContext *context, const def::Parameter &definition, bool allowCreate, QObject *parent)
{
    const auto *multi = definition.settingsIf<def::MultiSettings>();
    // The multi-parameter delegate takes no allowCreate and passes false to its base, so the
    // argument counts only for the ordinary delegate.
    if (multi && !multi->kind)
        return new QVUXMultiParameterDelegate(context, definition, parent);
    return new QVUXParameterDelegate(context, definition, allowCreate, parent);
}

QVUXParameterDelegate *
QVUXParameterDelegate::createParameterDelegate(def::IUIContext *context, const QString &guiLine,
                                               def::SupportedValueTypes valueTypes, QObject *parent)
{
    return createParameterDelegate(context, guiLine, Options{.valueTypes = valueTypes}, parent);
}

QVUXParameterDelegate *QVUXParameterDelegate::createParameterDelegate(def::IUIContext *context,
                                                                      const QString &guiLine,
                                                                      const Options &options,
                                                                      QObject *parent)
{
    // A GUI line always gets the ordinary delegate; only the overload that takes a definition
    // looks for a multi-parameter.
    return new QVUXParameterDelegate(context, guiLine, options, parent);
}

// When this returns early, or no widget can be made, template_ stays null. That is the sign by
// which the other methods fall back to plain text editing.
void QVUXParameterDelegate::initialize(model::Parameter *parameter)
{
    if (!parameter)
        return;
    // The template has no parent and is owned by the delegate. It works on a parameter of form_,
    // and being declared after form_ it is destroyed first.
    template_.reset(createQParam(*parameter, nullptr));

    const auto *attributes = parameter->definition().choiceSettings.getIf<def::AttributeSettings>();
    if (attributes && !attributes->showIcon)
        doNotShowCellIcon(ValueType::Literal);
}

QVUXParameter *QVUXParameterDelegate::createQParam(model::Parameter &parameter,
                                                   QWidget *parent) const
{
    QVUXParameter *widget = QVUXParameterFactory::createParameter(&parameter, parent);
    // The template is made during construction and so gets the initial setting. A later change of
    // the flag reaches only the editors created after it.
    if (widget)
        widget->setIncludeNoOpInMainMenu(includeNoOpInMainMenu_);
    return widget;
}

// One parameter serves all cells here, so the index does not matter. A subclass whose cells differ
// loads the cell first, and createEditor() relies on that.
QVUXParameter *QVUXParameterDelegate::parameter(const QModelIndex &) const
{
    return parameter();
}

const QList<def::PublishedParameter> &QVUXParameterDelegate::getCreatedParameters() const
{
    return form_->createdParameters();
}

void QVUXParameterDelegate::setShowCellIcon(bool on)
{
    // This replaces the whole set of kinds, so it also undoes earlier calls of
    // doNotShowCellIcon(), including the one made by initialize().
    iconKinds_ = on ? ~def::ValueTypes() : def::ValueTypes();
}

bool QVUXParameterDelegate::isShowCheckboxOnly() const
{
    return centredCheckBoxes_ && template_ && template_->definition().is<def::CheckboxSettings>();
}

void QVUXParameterDelegate::refreshCellValidity(QAbstractItemModel *model,
                                                const QModelIndex &index) const
{
    if (!template_)
        return;
    // The template goes on to the next cell, so a verdict that came later would find none.
    for (auto *check : template_->findChildren<model::ThreadedStringValidator *>())
        check->setThreadedMode(false);
    // The check borrows the template, which afterwards still shows this cell's value. The verdict
    // must be written before the template is used for another cell.
    template_->setToValue(index.data(Qt::EditRole).toString());
    model::Validator *validator = template_->getValidator();
    validator->validate();
    model->setData(index, validator->isValid(), ItemRole::Valid);
}

QWidget *QVUXParameterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    if (!template_)
        return QVUXStyledItemDelegate::createEditor(parent, option, index);
    // Such a check box is toggled in place, so the view gets no editor for it.
    if (isShowCheckboxOnly())
        return nullptr;

    // The call is virtual and may load the cell into the template, so it has to come before the
    // template's parameter is copied.
    QVUXParameter *original = parameter(index);
    // Each editor works on a parameter of its own. The template stays free to paint other cells
    // meanwhile without changing what the user is typing.
    QVUXParameter *editor = createQParam(*form_->addParameter(*original->parameter()), parent);
    if (!editor)
        return nullptr;
    // The connection's lambda holds a share of the form until the editor is destroyed, so the
    // editor's parameter outlives the delegate if need be. It captures no delegate pointer, which
    // might be dangling by then.
    connect(editor, &QObject::destroyed, [keepAlive = form_] {});

    if (const QVUXParameterCompleterHandler *handler = original->lineEditCompleterHandler())
        editor->setLineEditCompleterHandler(handler->cloneFor(editor));
    applyCellLook(*editor);
    editor->setTableRow(index.row());

    // The edit is recorded only now, after the last return without an editor, so a failed attempt
    // leaves no filter or half-set state behind. Clearing editorDataSet_ lets the next
    // setEditorData() fill the new editor. The filter goes on the application because clicks
    // outside the editor must be seen too.
    editor_ = editor;
    editedCell_ = index;
    editorDataSet_ = false;
    qApp->installEventFilter(const_cast<QVUXParameterDelegate *>(this));
    return editor;
}

void QVUXParameterDelegate::applyCellLook(QVUXParameter &editor)
{
    editor.layout()->setSpacing(1);
    // The filled background keeps the cell underneath from showing between the inner widgets.
    editor.setAutoFillBackground(true);
    editor.lineEdit()->setFrame(false);
}

void QVUXParameterDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *widget = qobject_cast<QVUXParameter *>(editor);
    if (!template_) {
        QVUXStyledItemDelegate::setEditorData(editor, index);
    } else if (widget && !editorDataSet_) {
        // Only once, so that a refresh of the model does not overwrite what the user is typing.
        editorDataSet_ = true;
        widget->setToValue(index.data(Qt::EditRole).toString());
    }
}

void QVUXParameterDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    auto *widget = qobject_cast<QVUXParameter *>(editor);
    // With no template, the editor is the base class's own and so is the storing. With one, an
    // editor of another type is ignored.
    if (!widget) {
        if (!template_)
            QVUXStyledItemDelegate::setModelData(editor, model, index);
        return;
    }

    // Everything is read first: a write may repaint the cell, or move it in a sorted table.
    const QPersistentModelIndex cell = index;
    const QString previous = cell.data(Qt::DisplayRole).toString();
    const model::ParameterValue display = widget->parameter()->displayValue();
    const QString value = valueToStore(*widget->parameter());
    QString reason;
    const bool valid = widget->getValidator()->blockingIsValid(reason);

    // One that completes inline has no popup.
    const QCompleter *completer = innermost(*widget).lineEdit()->completer();
    if (completer && completer->popup())
        completer->popup()->hide();

    // Committing an untouched editor writes nothing to the edit role. Kind and validity are
    // compared on their own, as either can change while the stored text stays the same.
    if (cell.data(Qt::EditRole).toString() != value)
        model->setData(cell, value, Qt::EditRole);
    setDataIfChanged(*model, cell, int(display.type), ItemRole::ValueKind);
    setDataIfChanged(*model, cell, valid, ItemRole::Valid);

    // The state is cleared before the signal, so a slot that looks at this cell no longer finds it
    // being edited.
    editEnded();
    if (previous != value)
        emit modelSet(cell, previous, display.text);
}

void QVUXParameterDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The view may destroy an older editor late. Only the current one may end the edit, or a newer
    // edit would lose its filter.
    if (editor == editor_)
        editEnded();
    QVUXStyledItemDelegate::destroyEditor(editor, index);
}

// Calling this with no edit open is harmless, as removing a filter that is not installed does
// nothing. It is const, like the delegate methods that call it, which is why the edit state is
// mutable.
void QVUXParameterDelegate::editEnded() const
{
    qApp->removeEventFilter(const_cast<QVUXParameterDelegate *>(this));
    editor_ = nullptr;
    editedCell_ = QModelIndex();
    editorDataSet_ = false;
}

void QVUXParameterDelegate::forceEditCommit()
{
    if (editor_)
        commitAndClose(NoHint);
}

void QVUXParameterDelegate::commitAndClose(EndEditHint hint)
{
    // The local copy is needed because commitData leads to setModelData(), whose editEnded() sets
    // editor_ to null before closeEditor is emitted. The commit has to come first, while the
    // editor still holds the value.
    QWidget *editor = editor_;
    emit commitData(editor);
    emit closeEditor(editor, hint);
}

// An editor is made of several widgets and opens menus and dialogs, so losing the focus says
// nothing. The edit ends when the user turns to another widget of the same window.
bool QVUXParameterDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (!template_)
        return QVUXStyledItemDelegate::eventFilter(watched, event);

    // The filter sees the events of the whole application, including those of objects that are not
    // widgets. Nothing is done while the editor is hidden.
    const auto *receiver = qobject_cast<QWidget *>(watched);
    if (!receiver || !editor_ || !editor_->isVisible())
        return false;

    const bool inEditor = editor_->isAncestorOf(receiver);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (inEditor && filterEditorKey(receiver, *static_cast<QKeyEvent *>(event)))
            return true;
        // A key that an inner widget ignores travels up to the editor and passes here again. The
        // base class gets it only then, so the inner widgets have the first say.
        return receiver == editor_ && QVUXStyledItemDelegate::eventFilter(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        // Menus and dialogs are windows of their own, so using them does not end the edit.
        // Returning false below lets the click go on: a button pressed beside the table first
        // commits the edit and then still gets its press.
        if (!inEditor && receiver->window() == editor_->window())
            forceEditCommit();
        return false;
    default:
        return false;
    }
}

bool QVUXParameterDelegate::filterEditorKey(const QWidget *receiver, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        // Going back may arrive as Backtab or as Tab with Shift, and both count as backward.
        const bool forward =
            key.key() == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier);
        // Tab first walks through the editor's own widgets. Past the last or the first one, the
        // edit is stored and the view is asked to open the next or previous cell.
        if (!moveFocusWithin(*editor_, forward))
            commitAndClose(forward ? EditNextItem : EditPreviousItem);
        // The key is used up in either case; otherwise the focus would move a second time.
        return true;
    }

    // The cast holds because the filter gets here only with a template, and the open editor then
    // came from createQParam().
    QVUXParameter &inner = innermost(static_cast<QVUXParameter &>(*editor_));
    // Down on another part of the editor, such as a button beside the value, does not end the
    // edit.
    const bool inValueEditor =
        receiver == &inner || receiver == inner.lineEdit() || receiver == inner.currentWidget();
    // In a list of choices the arrows choose, as in any combo box; elsewhere Down ends the edit.
    bool choosesByArrows = false;
    // The receiver may lie inside a combo box, for instance as its line edit, so its parents are
    // checked up to the editor.
    for (const QWidget *widget = receiver; widget && widget != editor_;
         widget = widget->parentWidget())
        choosesByArrows = choosesByArrows || qobject_cast<const QComboBox *>(widget);
    // Down ends the edit only without modifiers and when there are no completions to step through.
    // The key is not used up, so it still reaches its receiver after the commit.
    if (key.key() == Qt::Key_Down && key.modifiers() == Qt::NoModifier && inValueEditor
        && !inner.hasCompleterChoices() && !choosesByArrows)
        commitAndClose(NoHint);
    return false;
}
