/*
 * Edits the cells of an attribute row according to the type named in that row. The type text is
 * looked up in types_, and the argument found there decides whether a Width or Precision cell gets
 * an inline editor, a painted button that opens a dialog, or nothing. Inline edits pass through
 * createEditor(), setEditorData() and setModelData(), while dialog edits happen entirely inside
 * editorEvent(). Both routes spread the result over matching selected cells, and a changed type
 * also refits the row's arguments.
 */
#include "featuretypes/attributes/QVUXAttributeTableDelegate.h"

#include "featuretypes/arguments/ArgumentHandler.h"
#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>

namespace {

using Column = QVUXAttributeTableModel::Column;

// Maps a column to the position of its type argument: Width is 0, Precision is 1, and -1 means
// that the column holds no argument.
int argumentNumber(int column)
{
    return column == Column::WidthColumn ? 0 : column == Column::PrecisionColumn ? 1 : -1;
}

} // namespace

// The types are copied, so a dictionary rebuilt later does not reach an existing delegate. If the
// parent is not an item view, view_ stays null and an edit reaches just the one cell.
QVUXAttributeTableDelegate::QVUXAttributeTableDelegate(
    const QStringList &typeList, const QHash<QString, AttributeTypeTemplate> &types,
    const VUXFormat *format, VUXSchema *schema, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , types_(types)
    , typeList_(typeList)
    , view_(qobject_cast<QAbstractItemView *>(parent))
    , format_(format)
    , schema_(schema)
{
    setEditable(false);
    setChoices(typeList);
}

// Reads the type from the same row through the index's own model, so proxy indexes work as well.
// The result is null for a type missing from types_ and for one that has no editable argument at
// that position.
const AttributeTypeArgument *
QVUXAttributeTableDelegate::attributeTypeArgument(const QModelIndex &index, int typeColumn,
                                                  int number) const
{
    if (!index.isValid())
        return nullptr;
    const QString type = index.sibling(index.row(), typeColumn).data(Qt::EditRole).toString();
    const auto found = types_.constFind(type);
    return found == types_.constEnd() ? nullptr : found->argument(number);
}

QString QVUXAttributeTableDelegate::argumentTypeName(const QModelIndex &index) const
{
    const int number = argumentNumber(index.column());
    if (number < 0)
        return {};
    const AttributeTypeArgument *argument =
        attributeTypeArgument(index, Column::TypeColumn, number);
    return argument ? argument->text() : QString();
}

// Fetched anew on each call, because a view gets a new selection model when its model is replaced.
QItemSelectionModel *QVUXAttributeTableDelegate::selectionModel() const
{
    return view_ ? view_->selectionModel() : nullptr;
}

QWidget *QVUXAttributeTableDelegate::createEditor(QWidget *parent,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    // The last row as the index's own model counts it: row 4 of 5. The signal goes out before any
    // editor is made, so a directly connected slot can still fill in the row's type before it is
    // looked up below.
    if (index.row() == index.model()->rowCount() - 1)
        emit editingLastRow(index);

    switch (index.column()) {
    case Column::TypeColumn: {
        QWidget *editor = QVUXChoiceDelegate::createEditor(parent, option, index);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            connect(combo, qOverload<int>(&QComboBox::activated), this,
                    &QVUXAttributeTableDelegate::commitEditorData);
        return editor;
    }
    case Column::WidthColumn:
    case Column::PrecisionColumn: {
        const AttributeTypeArgument *argument =
            attributeTypeArgument(index, Column::TypeColumn, argumentNumber(index.column()));
        // A null editor keeps the cell closed. Arguments that are not inline are edited from
        // editorEvent() instead.
        if (!argument || !argument->isInline())
            return nullptr;
        return ftprops::ArgumentHandler(*argument).createEditor(parent);
    }
    case Column::IndexColumn: {
        auto *combo = new QVUXComboBox("IndexType", parent);
        // The empty first entry lets the user take an index type away again.
        combo->addItem(QString());
        if (format_)
            combo->addItems(format_->attributeIndexTypes());
        return combo;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void QVUXAttributeTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    switch (index.column()) {
    case Column::TypeColumn:
    case Column::IndexColumn:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(
                combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return;
    case Column::WidthColumn:
    case Column::PrecisionColumn:
        if (const AttributeTypeArgument *argument =
                attributeTypeArgument(index, Column::TypeColumn, argumentNumber(index.column())))
            ftprops::ArgumentHandler(*argument).setEditorData(editor, text);
        return;
    default:
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

// The edited cell comes first in the targets, followed by the selected cells that the edit suits.
// A selection that belongs to another model is ignored, since its indexes would mean nothing to
// this one.
void QVUXAttributeTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                              const QModelIndex &index) const
{
    QItemSelectionModel *selection = selectionModel();
    if (index.column() == Column::TypeColumn) {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo)
            return;
        const QString newType = combo->currentText();
        QModelIndexList targets{index};
        if (selection && selection->model() == model) {
            for (const QModelIndex &selected : selection->selectedIndexes()) {
                if (selected.column() == Column::TypeColumn && selected != index)
                    targets << selected;
            }
        }
        for (const QModelIndex &target : std::as_const(targets)) {
            const QString old = target.data(Qt::EditRole).toString();
            QVUXChoiceDelegate::setModelData(newType, model, target);
            // Cells that already had this type keep their width and precision. The type is written
            // first because setTypeArguments() reads it back from the model.
            if (old != newType)
                setTypeArguments(target, model);
        }
        return;
    }

    QVariant value;
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        value = QString::number(spin->value());
    else if (auto *combo = qobject_cast<QVUXComboBox *>(editor))
        value = combo->currentText();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        value = line->text();
    // An editor of some other kind leaves the value invalid and nothing is written. An emptied
    // line edit still gives a valid empty string, so a cell can be cleared.
    if (!value.isValid())
        return;
    // Limits the spread to cells whose argument has the same word, so a length typed for one type
    // does not land in a row where the column means something else. Outside Width and Precision
    // the word is empty for all rows, and the column alone decides.
    const QString kind = argumentTypeName(index);
    QModelIndexList targets{index};
    if (selection && selection->model() == model) {
        for (const QModelIndex &selected : selection->selectedIndexes()) {
            if (selected.column() == index.column() && selected != index
                && (selected.flags() & Qt::ItemIsEditable) && argumentTypeName(selected) == kind)
                targets << selected;
        }
    }
    for (const QModelIndex &target : std::as_const(targets))
        model->setData(target, value, Qt::EditRole);
}

// Fits both arguments to the type now stored in the row. An argument that the type lacks is
// blanked, so moving from number(width,decimal) to a type without arguments empties both cells.
void QVUXAttributeTableDelegate::setTypeArguments(const QModelIndex &typeIndex,
                                                  QAbstractItemModel *model) const
{
    const QModelIndex width = typeIndex.sibling(typeIndex.row(), Column::WidthColumn);
    const QModelIndex precision = typeIndex.sibling(typeIndex.row(), Column::PrecisionColumn);
    if (const AttributeTypeArgument *argument =
            attributeTypeArgument(typeIndex, Column::TypeColumn, 0)) {
        // The old width is carried over only to an argument typed in the cell. One that is edited
        // in a dialog starts from empty text, as the former width would not fit it.
        const QString text = argument->isInline() ? width.data(Qt::EditRole).toString() : QString();
        model->setData(width, argument->adjust(text), Qt::EditRole);
    } else {
        model->setData(width, QString(), Qt::EditRole);
    }
    if (const AttributeTypeArgument *argument =
            attributeTypeArgument(typeIndex, Column::TypeColumn, 1))
        model->setData(precision, argument->adjust(precision.data(Qt::EditRole).toString()),
                       Qt::EditRole);
    else
        model->setData(precision, QString(), Qt::EditRole);
}

void QVUXAttributeTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const int number = argumentNumber(index.column());
    const AttributeTypeArgument *argument =
        number < 0 ? nullptr : attributeTypeArgument(index, Column::TypeColumn, number);
    if (argument && !argument->isInline()) {
        // For a source format the first argument's button reads "View..."; a Precision button
        // always reads "Edit...".
        const bool view = number == 0 && format_ && format_->isSource();
        drawButton(option, painter, view ? tr("View...") : tr("Edit..."));
        return;
    }
    QVUXChoiceDelegate::paint(painter, option, index);
}

// Paints the picture of a button only. There is no widget behind it, so presses are picked up by
// editorEvent().
void QVUXAttributeTableDelegate::drawButton(const QStyleOptionViewItem &option, QPainter *painter,
                                            const QString &text) const
{
    QStyleOptionButton button;
    button.rect = option.rect;
    button.state = option.state | QStyle::State_Raised;
    button.palette = option.palette;
    button.text = text;
    button.fontMetrics = option.fontMetrics;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

// Reacts to the press and not the release, so one click does not ask for the dialog twice.
bool QVUXAttributeTableDelegate::opensDialog(const QEvent *event) const
{
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter
           || key == Qt::Key_F2;
}

bool QVUXAttributeTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option,
                                             const QModelIndex &index)
{
    // Applies to all columns, not just those with arguments. False tells the view that the event
    // was not handled here.
    if (suppressEditorEvent_)
        return false;
    const int number = argumentNumber(index.column());
    if (number < 0)
        return QVUXChoiceDelegate::editorEvent(event, model, option, index);
    const AttributeTypeArgument *argument =
        attributeTypeArgument(index, Column::TypeColumn, number);
    if (!argument || argument->isInline() || !opensDialog(event))
        return QVUXChoiceDelegate::editorEvent(event, model, option, index);

    // The table can change while the dialog is open. The guarded pointer notices if this delegate
    // is deleted, and the persistent index follows the clicked row if it moves.
    const QPointer<QVUXAttributeTableDelegate> self(this);
    const QString old = index.data(Qt::EditRole).toString();
    const QString kind = argument->text();
    const QPersistentModelIndex clicked(index);
    const QString result =
        ftprops::ArgumentHandler(*argument).edit(old, format_, schema_, view_.data());
    // self has to be tested before any member is used, because the members are gone if the
    // delegate is.
    if (!self || !clicked.isValid())
        return true;

    QItemSelectionModel *selection = selectionModel();
    QModelIndexList targets;
    // With the clicked cell in the selection, the result goes to selected cells of the same
    // argument that differ from it. If three such cells hold A, B and A and the result is B, the
    // first and third are written.
    if (selection && selection->model() == model && selection->isSelected(clicked)) {
        for (const QModelIndex &selected : selection->selectedIndexes()) {
            if (selected.column() == clicked.column()
                && selected.data(Qt::EditRole).toString() != result
                && argumentTypeName(selected) == kind)
                targets << selected;
        }
    } else if (result != old) {
        targets << clicked;
    }
    for (const QModelIndex &target : std::as_const(targets))
        model->setData(target, result, Qt::EditRole);
    // Reports the event as handled, so that the view does not try to open an inline editor as
    // well.
    return true;
}

// Works only as a slot, since it finds the editor through sender(). commitData makes the view
// store the value but does not close the editor.
void QVUXAttributeTableDelegate::commitEditorData()
{
    if (auto *editor = qobject_cast<QWidget *>(sender()))
        emit commitData(editor);
}

// Measures a temporary combo box filled with the column's real entries and adds the width of a
// scroll bar. Without a format the index list is empty, and the result is the size of an empty
// box.
int QVUXAttributeTableDelegate::minimumColumnWidth(int column) const
{
    if (column != Column::TypeColumn && column != Column::IndexColumn)
        return -1;
    QComboBox combo;
    combo.setMinimumContentsLength(0);
    combo.addItems(column == Column::TypeColumn
                       ? typeList_
                       : (format_ ? format_->attributeIndexTypes() : QStringList()));
    return combo.sizeHint().width() + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
