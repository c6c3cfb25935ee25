/*
 * Paints and edits cells that each hold the values of a whole set, through one shared hidden
 * widget, multiTemplate_. loadCell() puts the set and value of a cell into it, and the form it
 * returns decides whether the cell looks like a parameter, a button or an unused cell, and how it
 * is edited. In-cell editing and the dialog both work on a copy of that widget and end in
 * writeThroughSet(), which stores value, tooltip and validity. A new choice in the control column
 * takes the same way out, but writes straight from the shared widget.
 */
#include "paramform/delegates/QVUXMultiParameterDelegate.h"

#include "paramform/containers/QVUXParameterMultiParam.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/ItemRole.h"
#include "util/Icons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextDocumentFragment>

using namespace ui::param;

namespace {

QString cellValue(const QModelIndex &index)
{
    return index.data(Qt::EditRole).toString();
}

// Setting the parameter alone leaves the widget showing the old value, so both steps are needed.
void showValue(QVUXParameter &widget, const QString &text)
{
    widget.parameter()->setDisplayValue(text);
    widget.updateFromParameter();
}

// A null event opens nothing. Of the mouse events only a left press counts, so the release that
// follows does not open the dialog a second time.
bool opensDialog(const QEvent *event)
{
    if (!event)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The option is taken by value, so the changed text and state do not reach the caller.
void paintUnused(QPainter *painter, QStyleOptionViewItem option)
{
    option.text = QVUXMultiParameterDelegate::tr("<Unused>");
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.state.setFlag(QStyle::State_Enabled, false);
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

void paintEditButton(QPainter *painter, const QStyleOptionViewItem &option, bool valid)
{
    QStyleOptionButton button;
    button.QStyleOption::operator=(option);
    button.text = QVUXMultiParameterDelegate::tr("Edit...");
    // The icon appears only for an invalid set, and takes the size that the cell uses for its own
    // decoration.
    if (!valid) {
        button.icon = getIcon(":/images/exclamation.png");
        button.iconSize = option.decorationSize;
    }
    styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter);
}

} // namespace

// The base constructor has already built the widget when the cast runs. multiTemplate_ is null if
// there is no widget or it is of another kind, so methods that can be called first test it.
QVUXMultiParameterDelegate::QVUXMultiParameterDelegate(def::IUIContext *context,
                                                       const def::Parameter &definition,
                                                       QObject *parent)
    : QVUXParameterDelegate(context, definition, false, parent)
    , multiTemplate_(qobject_cast<QVUXParameterMultiParam *>(parameter()))
{}

QString QVUXMultiParameterDelegate::controlParameterName() const
{
    // The first set speaks for them all. With no sets, value(0) gives a default one rather than
    // failing.
    return multiTemplate_ ? multiTemplate_->settings().sets.value(0).controlParameter : QString();
}

void QVUXMultiParameterDelegate::setControlColumnDelegate(QVUXStyledItemDelegate *delegate,
                                                          int column)
{
    // Dropping the earlier connection keeps a second call from leaving two, which would write each
    // change twice. At the first call there is nothing to drop, which does no harm.
    disconnect(controlConnection_);
    controlColumn_ = column;
    controlConnection_ = connect(delegate, &QVUXStyledItemDelegate::modelSet, this,
                                 &QVUXMultiParameterDelegate::onControlColValueChanged);
}

/// Makes the template show the cell, and gives the form of its set. Null when the cell has none.
model::Form *QVUXMultiParameterDelegate::loadCell(const QModelIndex &index) const
{
    // A cell with an open editor is not loaded, so callers treat it like one without a set.
    if (!multiTemplate_ || isBeingEdited(index))
        return nullptr;

    // With no control column, the index stays -1 and the set already loaded in the template serves
    // every row.
    if (controlColumn_ >= 0) {
        const QString setName = cellValue(index.siblingAtColumn(controlColumn_));
        multiTemplate_->loadSetName(setName);
        // A name that the widget did not take up leaves another set loaded, and the cell's values
        // must not be read as belonging to that one.
        if (multiTemplate_->loadedSet() != setName)
            return nullptr;
    }

    // All rows share the set's form, so what the cell leaves out must not come from another row.
    showValue(*multiTemplate_, multiTemplate_->getLoadedSetDefaultValue());
    showValue(*multiTemplate_, cellValue(index));
    // The form belongs to the shared widget, so it describes this cell only until the next one is
    // loaded.
    return multiTemplate_->loadedQuery();
}

// The result is the shared widget itself. Use it before another cell is loaded, because painting
// any other row can change what it shows.
QVUXParameter *QVUXMultiParameterDelegate::parameter(const QModelIndex &index) const
{
    loadCell(index);
    return parameter();
}

// The validity of a set is worked out as its cell is written.
void QVUXMultiParameterDelegate::refreshCellValidity(QAbstractItemModel *,
                                                     const QModelIndex &) const
{}

void QVUXMultiParameterDelegate::initStyleOption(QStyleOptionViewItem *option,
                                                 const QModelIndex &index) const
{
    // An empty cell is left as plain text without loading its set. A set with a default parameter
    // takes its look from that parameter's widget.
    if (!cellValue(index).isEmpty() && loadCell(index)
        && multiTemplate_->defaultParameterWidget()) {
        QVUXParameterDelegate::initStyleOption(option, index,
                                               *multiTemplate_->defaultParameterWidget());
        return;
    }
    QStyledItemDelegate::initStyleOption(option, index);
    // The text would otherwise be painted behind the open editor.
    if (isBeingEdited(index))
        option->text.clear();
}

void QVUXMultiParameterDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // There are four outcomes, tested in this order: no value or no set gives plain text, a
    // default parameter is painted as such, a set with nothing visible reads as unused, and the
    // rest get a button.
    const model::Form *form = cellValue(index).isEmpty() ? nullptr : loadCell(index);
    if (!form)
        QStyledItemDelegate::paint(painter, option, index);
    else if (multiTemplate_->defaultParameterWidget())
        QVUXParameterDelegate::paint(painter, option, index);
    else if (!form->hasVisibleParameters())
        paintUnused(painter, option);
    else
        paintEditButton(painter, option, !isCellInvalid(index));
}

// Call this right after loadCell() has succeeded. The base method marks the cell as being edited,
// after which loadCell() refuses it, so set and value are copied from the template instead. The
// set goes in before the value that is meant for it.
QVUXParameterMultiParam *
QVUXMultiParameterDelegate::createSetEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    auto *editor = static_cast<QVUXParameterMultiParam *>(
        QVUXParameterDelegate::createEditor(parent, option, index));
    editor->loadSetName(multiTemplate_->loadedSet());
    showValue(*editor, multiTemplate_->parameter()->displayValueString());
    return editor;
}

QWidget *QVUXMultiParameterDelegate::createEditor(QWidget *parent,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // Returning null leaves the view without an editor; sets with no default parameter are opened
    // from editorEvent() instead.
    if (!loadCell(index) || !multiTemplate_->defaultParameterWidget())
        return nullptr;

    QVUXParameterMultiParam *editor = createSetEditor(parent, option, index);
    applyCellLook(*editor->defaultParameterWidget());
    // The old tooltip describes the value about to change. writeThroughSet() supplies a new one
    // when the edit is stored.
    const_cast<QAbstractItemModel *>(index.model())->setData(index, {}, Qt::ToolTipRole);
    return editor;
}

bool QVUXMultiParameterDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option,
                                             const QModelIndex &index)
{
    if (event && QVUXParameterDelegate::editorEvent(event, model, option, index))
        return true;
    if (!opensDialog(event) || !index.flags().testFlag(Qt::ItemIsEditable))
        return false;

    const model::Form *form = loadCell(index);
    // Only sets that have something to show and no in-cell editor go to the dialog. Unlike
    // paint(), this does not ask for a value, so an empty cell can be opened once its set loads.
    if (!form || !form->hasVisibleParameters() || multiTemplate_->defaultParameterWidget())
        return false;
    editInDialog(model, option, index);
    return true;
}

void QVUXMultiParameterDelegate::editInDialog(QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index)
{
    const std::unique_ptr<QVUXParameterMultiParam> editor(createSetEditor(nullptr, option, index));
    // The editor never shows, so the cell goes on showing its button.
    editEnded();

    // The dialog runs its own event loop, in which the delegate may be deleted or the row moved or
    // removed. The guarded pointer and the persistent index are therefore checked after it
    // returns, before any member is used.
    const QPointer<QVUXMultiParameterDelegate> self = this;
    const QPersistentModelIndex cell = index;
    QWidget *owner =
        option.widget ? const_cast<QWidget *>(option.widget) : qobject_cast<QWidget *>(parent());
    if (editor->doEditDialog(owner) && self && cell.isValid())
        writeThroughSet(*editor, model, cell);
}

void QVUXMultiParameterDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    if (auto *multi = qobject_cast<QVUXParameterMultiParam *>(editor))
        writeThroughSet(*multi, model, index);
}

void QVUXMultiParameterDelegate::writeThroughSet(QVUXParameterMultiParam &widget,
                                                 QAbstractItemModel *model,
                                                 const QModelIndex &index) const
{
    model::Form *form = widget.loadedQuery();
    // Without a set there is no form to take a tooltip or a verdict from, so the value is stored
    // like that of an ordinary parameter.
    if (!form) {
        QVUXParameterDelegate::setModelData(&widget, model, index);
        return;
    }
    // An empty value is stored as the defaults of the set, not as an empty cell.
    if (widget.parameter()->value().isEmpty())
        showValue(widget, widget.getLoadedSetDefaultValue());

    // Tooltip and validity are worked out before the first write. That write may repaint other
    // cells, which reloads the shared widget when it is the one being written, or move the row in
    // a sorted table.
    const QPersistentModelIndex cell = index;
    const QString toolTip =
        QTextDocumentFragment::fromHtml(form->toolTip()).toPlainText().trimmed();
    const bool valid = QVUXQueryView(*form).valid(true);

    QVUXParameterDelegate::setModelData(&widget, model, cell);
    model->setData(cell, toolTip, Qt::ToolTipRole);
    // This comes last because the base method has already stored a verdict of its own, and the one
    // for the whole form is to stay.
    setCellValid(model, cell, valid);
}

void QVUXMultiParameterDelegate::onControlColValueChanged(const QModelIndex &controlCell)
{
    const QString setName = cellValue(controlCell);
    // Until setOwnColumn() has been called the column is -1, which gives an invalid index, and the
    // change is ignored.
    const QModelIndex cell = controlCell.siblingAtColumn(ownColumn_);
    if (!multiTemplate_ || setName.isEmpty() || !cell.isValid())
        return;

    multiTemplate_->loadSetName(setName);
    if (multiTemplate_->loadedSet() != setName)
        return;
    // What the cell held belonged to the former set, so it is replaced by the new defaults, not
    // merged with them.
    showValue(*multiTemplate_, multiTemplate_->getLoadedSetDefaultValue());
    writeThroughSet(*multiTemplate_, const_cast<QAbstractItemModel *>(cell.model()), cell);
}
