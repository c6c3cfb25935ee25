/*
 * Puts a table view above a row of buttons and carries out the row commands: add, remove, move,
 * cut, copy and paste. Each command is one action shared by the view, which gives it a shortcut
 * and a menu entry, and a tool button. A command first stores what is being typed, then changes
 * the model through a short-lived TableRows or a custom function. Signals of the model, the
 * selection and the clipboard lead back to updateActions, which decides what is enabled; setModel
 * makes the connections for the first two.
 */
#include "platform/widgets/tables/QVUXTableWidget.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/tables/QVUXHeaderView.h"
#include "platform/widgets/tables/QVUXSelectAllCheckBox.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/TableRows.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Marks clipboard data as table rows. Its content is the table's key, so rows pass only between
// tables that share a key.
constexpr char kClipboardKeyType[] = "application/x-vux-table-rows";
}

QVUXTableWidget::QVUXTableWidget(QWidget *parent)
    : QWidget(parent)
    , view_(new QVUXTableView(this))
    , buttonRow_(new QHBoxLayout)
{
    // The view builds its context menu from the actions that addRowAction gives it.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->horizontalHeader()->setStretchLastSection(true);
    setFocusProxy(view_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view_);
    layout->addLayout(buttonRow_);
    // Has to run before the connections below, as it creates selectAll_.
    createButtonRow();

    connect(view_->verticalHeader(), &QHeaderView::sectionClicked, this,
            &QVUXTableWidget::rowSelected);
    connect(selectAll_, &QCheckBox::clicked, this, &QVUXTableWidget::clickAllHeadings);
}

QVUXTableWidget::QVUXTableWidget(const QString &name, QWidget *parent)
    : QVUXTableWidget(parent)
{
    setObjectName(name);
}

QVUXTableWidget::~QVUXTableWidget()
{
    // An open editor commits as it loses the focus, which would call back into what is already
    // destroyed.
    disconnectModel();
}

void QVUXTableWidget::createButtonRow()
{
    add_ = addRowAction("addRow", ":/images/add.png", tr("Add Row"), Qt::Key_Insert,
                        &QVUXTableWidget::addRow);
    remove_ = addRowAction("removeRows", ":/images/remove.png", tr("Remove Row"),
                           QKeySequence::Delete, &QVUXTableWidget::removeSelectedRows);
    moveUp_ = addRowAction("moveUp", ":/images/move_up.png", tr("Move Up"), tr("Ctrl+Up"),
                           &QVUXTableWidget::moveSelectedRowsUp);
    moveDown_ = addRowAction("moveDown", ":/images/move_down.png", tr("Move Down"), tr("Ctrl+Down"),
                             &QVUXTableWidget::moveSelectedRowsDown);
    cut_ = addRowAction("cutRows", ":/images/cut.png", tr("Cut"), QKeySequence::Cut,
                        &QVUXTableWidget::cut);
    copy_ = addRowAction("copyRows", ":/images/copy.png", tr("Copy"), QKeySequence::Copy,
                         &QVUXTableWidget::copy);
    paste_ = addRowAction("pasteRows", ":/images/paste.png", tr("Paste"), QKeySequence::Paste,
                          &QVUXTableWidget::paste);
    // Hiding an action also turns off its shortcut, so these stay out of reach of the keyboard
    // until they are shown.
    setActionsVisible({moveUp_, moveDown_, cut_, copy_, paste_}, false);

    selectAll_ = new QVUXSelectAllCheckBox(this);
    selectAll_->hide();
    buttonRow_->addWidget(selectAll_);
    // Widgets added to the row later end up to the right of this gap.
    buttonRow_->addStretch(1);
    updateActions();
}

QAction *QVUXTableWidget::addRowAction(const QString &name, const QString &image,
                                       const QString &text, const QKeySequence &shortcut,
                                       void (QVUXTableWidget::*slot)())
{
    auto *action = new QAction(QVUXResourceManager::getIcon(image), text, this);
    action->setShortcut(shortcut);
    // The shortcut works only while a widget that holds the action has the focus, so Delete
    // pressed in a cell's editor still deletes text.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    view_->addAction(action);

    auto *button = new QVUXToolButton(name, this);
    button->setDefaultAction(action);
    buttonRow_->addWidget(button);
    return action;
}

void QVUXTableWidget::setActionsVisible(const QList<QAction *> &actions, bool visible)
{
    for (QAction *action : actions) {
        action->setVisible(visible);
        // A tool button doesn't hide along with its default action. The view holds the action too
        // and must stay visible, hence the check for the type.
        for (QWidget *widget : action->associatedWidgets()) {
            if (qobject_cast<QToolButton *>(widget))
                widget->setVisible(visible);
        }
    }
}

void QVUXTableWidget::setModel(QAbstractItemModel *model, QAbstractProxyModel *proxy)
{
    // Has to come before the view gets its new model, because the old one is found through the
    // view.
    disconnectModel();
    if (proxy && proxy != model && proxy->sourceModel() != model)
        proxy->setSourceModel(model);
    QAbstractItemModel *shown = proxy ? proxy : model;
    view_->setModel(shown);

    if (shown) {
        connect(shown, &QAbstractItemModel::rowsInserted, this, &QVUXTableWidget::updateActions);
        connect(shown, &QAbstractItemModel::rowsRemoved, this, &QVUXTableWidget::updateActions);
        connect(shown, &QAbstractItemModel::modelReset, this, &QVUXTableWidget::updateActions);
        connect(shown, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                    // An update reads every selected row: too much for each cell of a long column.
                    if (roles.isEmpty() || roles.contains(ItemRole::NotRemovable)
                        || roles.contains(ItemRole::NotMovable))
                        updateActions();
                });
        // The view creates a new selection model when its model is set, so these connections can't
        // be made earlier or kept from the last model.
        connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &QVUXTableWidget::updateActions);
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &QVUXTableWidget::updateActions);
    }
    updateActions();
}

void QVUXTableWidget::disconnectModel()
{
    // Cuts every connection from the model to this object, a subclass's own included. A subclass
    // therefore connects after setModel, and again if the model is replaced.
    if (model()) {
        model()->disconnect(this);
        view_->selectionModel()->disconnect(this);
    }
}

QAbstractItemModel *QVUXTableWidget::model() const
{
    return view_->model();
}

QVUXTableView *QVUXTableWidget::tableView() const
{
    return view_;
}

void QVUXTableWidget::setAddRemoveButtonsVisible(bool visible)
{
    setActionsVisible({add_, remove_}, visible);
    updateActions();
}

void QVUXTableWidget::setMoveButtonsVisible(bool visible)
{
    setActionsVisible({moveUp_, moveDown_}, visible);
    updateActions();
}

void QVUXTableWidget::addButton(QAbstractButton *button)
{
    buttonRow_->addWidget(button);
}

void QVUXTableWidget::addToButtonRow(QWidget *widget)
{
    buttonRow_->addWidget(widget);
}

void QVUXTableWidget::setSelectAllCheckboxVisible(bool visible)
{
    selectAll_->setVisible(visible);
    updateSelectAllState();
}

void QVUXTableWidget::updateSelectAllState()
{
    // Counted in halves, which is what the values of Qt::CheckState are.
    int ticked = 0;
    // Three boxes that are checked, partial and unchecked count 2 + 1 + 0 of 6. A single partial
    // box counts 1 of 2 and so still shows as partial.
    int total = 0;
    const QVUXHeaderView *header = view_->headerView();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isCheckBoxEnabled(section) && !header->isSectionHidden(section)) {
            ticked += header->checkState(section);
            total += Qt::Checked;
        }
    }
    selectAll_->showCounts(ticked, total);
}

void QVUXTableWidget::clickAllHeadings(bool checked)
{
    QVUXHeaderView *header = view_->headerView();
    for (int section = 0; section < header->count(); ++section) {
        // Acts as if the user had clicked each heading's box; the receiver is the one that sets
        // the state.
        if (header->isCheckBoxEnabled(section) && !header->isSectionHidden(section))
            emit header->checkBoxClicked(section, checked);
    }
    // Recounts what the receivers really did, so the box doesn't keep a state that the headings
    // didn't take on.
    updateSelectAllState();
}

void QVUXTableWidget::enableCopyPaste(const QString &key)
{
    clipboardKey_ = key;
    // The key must be stored and the actions shown before updateActions runs: it compares the key
    // with the clipboard and skips copy and paste while Copy is hidden.
    setActionsVisible({cut_, copy_, paste_}, true);
    // A unique connection keeps a second call from doubling the updates.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &QVUXTableWidget::updateActions, Qt::UniqueConnection);
    updateActions();
}

void QVUXTableWidget::setCopyEnabled(bool enabled)
{
    copy_->setEnabled(enabled);
    // Cutting removes rows as well, so it depends on Remove Row, whose state must be settled
    // first.
    cut_->setEnabled(enabled && remove_->isEnabled());
}

void QVUXTableWidget::setPasteEnabled(bool enabled)
{
    paste_->setEnabled(enabled && (clipboardRows() || !clipboardText().isEmpty()));
}

// The function may return null for nothing to copy. Otherwise the clipboard takes over the data,
// so it must be a new object each time.
void QVUXTableWidget::connectCustomCaptureMimeData(std::function<QMimeData *()> capture)
{
    customCapture_ = std::move(capture);
}

void QVUXTableWidget::connectCustomInsertMimeData(std::function<void(const QMimeData *)> insert)
{
    customInsert_ = std::move(insert);
}

// Chooses where pasted rows go. With 5 rows and none current, they go in at 5. If row 2 is current
// and empty, they go in at 2 and replace it, unless it is marked as not removable. If row 2 has
// content, they go in at 3.
QVUXTableWidget::PasteTarget QVUXTableWidget::selectRowToPaste(const QModelIndex &current) const
{
    const TableRows rows(model());
    if (!current.isValid() || current.row() >= rows.count())
        return {rows.count(), false};
    if (rows.isEmpty(current.row()))
        return {current.row(), !rows.hasFlag(current.row(), ItemRole::NotRemovable)};
    return {current.row() + 1, false};
}

void QVUXTableWidget::updateActions()
{
    const TableRows rows(model());
    const QList<int> selected = selectedRows();
    add_->setEnabled(model());
    remove_->setEnabled(!removableRows().isEmpty());
    moveUp_->setEnabled(rows.canMove(selected, -1));
    moveDown_->setEnabled(rows.canMove(selected, 1));
    if (copy_->isVisible()) {
        setCopyEnabled(!selected.isEmpty());
        setPasteEnabled(add_->isEnabled());
        // Comes after the default states are set, so that a listener can overrule them with
        // setCopyEnabled and setPasteEnabled.
        emit updateCopyPasteState();
    }
}

QList<int> QVUXTableWidget::selectedRows() const
{
    if (!model())
        return {};

    const int count = TableRows(model()).count();
    QList<int> rows;
    for (const QItemSelectionRange &range : view_->selectionModel()->selection()) {
        for (int row = range.top(); range.isValid() && row <= range.bottom() && row < count; ++row)
            rows += row;
    }
    // A row can lie in several ranges, for instance when single cells of it were picked. Ranges 4
    // to 5 and 2 to 4 give 2, 3, 4, 5. Callers rely on this order when they take first() and
    // last() as the ends.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<int> QVUXTableWidget::removableRows() const
{
    const TableRows rows(model());
    QList<int> removable;
    for (const int row : selectedRows()) {
        if (!rows.hasFlag(row, ItemRole::NotRemovable))
            removable += row;
    }
    return removable;
}

// The list must not be empty, since its first row becomes the current one. A column of -1, which
// is what an invalid current index gives, turns into 0.
void QVUXTableWidget::selectRows(const QList<int> &rows, int currentColumn)
{
    QItemSelection selection;
    for (const int row : rows)
        selection.select(model()->index(row, 0), model()->index(row, 0));
    view_->selectionModel()->setCurrentIndex(
        model()->index(rows.first(), std::max(0, currentColumn)), QItemSelectionModel::NoUpdate);
    // Rows widens the picked cells of column 0 to whole rows. The current index was set with
    // NoUpdate, so this call alone decides the selection.
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect
                                                   | QItemSelectionModel::Rows);
}

// A function given here replaces the whole default step, including the new selection and, for
// removal, the rowsRemoved signal. Cut goes through the same removal.
void QVUXTableWidget::connectCustomAddRemove(std::function<void()> add,
                                             std::function<void()> remove)
{
    customAdd_ = std::move(add);
    customRemove_ = std::move(remove);
}

void QVUXTableWidget::addRow()
{
    view_->commitOpenEditor();
    if (customAdd_) {
        customAdd_();
        return;
    }
    TableRows rows(model());
    const QList<int> selected = selectedRows();
    // The new row goes below the last selected one, or to the end if none is selected. A negative
    // result means that no row was made.
    const int row = rows.insert(selected.isEmpty() ? rows.count() : selected.last() + 1);
    if (row < 0)
        return;

    view_->setFocus();
    // Looks for the first cell the user can type in, passing over hidden, read-only and disabled
    // ones. Without such a cell the row is selected as a whole.
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QModelIndex cell = model()->index(row, column);
        if (!view_->isColumnHidden(column) && cell.flags().testFlag(Qt::ItemIsEditable)
            && cell.flags().testFlag(Qt::ItemIsEnabled)) {
            view_->setCurrentIndex(cell);
            return;
        }
    }
    selectRows({row}, 0);
}

void QVUXTableWidget::removeSelectedRows()
{
    view_->commitOpenEditor();
    if (customRemove_) {
        customRemove_();
        return;
    }
    const QList<int> removable = removableRows();
    if (removable.isEmpty())
        return;

    // Read before the selection is cleared, because clear() drops the current index too.
    const int column = view_->currentIndex().column();
    TableRows rows(model());
    view_->selectionModel()->clear();
    rows.remove(removable);
    // The selection goes to the row that moved up into the first gap, or to the last row. Removing
    // rows 3 and 4 of 5 leaves 3 rows, so min(3, 2) selects row 2.
    if (rows.count() > 0)
        selectRows({std::min(removable.first(), rows.count() - 1)}, column);
    emit rowsRemoved();
}

void QVUXTableWidget::moveSelectedRowsUp()
{
    moveSelectedRows(-1);
}

void QVUXTableWidget::moveSelectedRowsDown()
{
    moveSelectedRows(1);
}

void QVUXTableWidget::moveSelectedRows(int step)
{
    view_->commitOpenEditor();
    TableRows rows(model());
    QList<int> selected = selectedRows();
    if (!rows.canMove(selected, step))
        return;

    const int column = view_->currentIndex().column();
    // The reported range includes the neighbour that gives way: moving rows 2 and 3 up reports 1
    // to 3, moving them down 2 to 4.
    const int first = selected.first() + std::min(step, 0);
    const int last = selected.last() + std::max(step, 0);
    // Sent only once the move is known to be possible, so that endMoveRows always follows.
    emit beginMoveRows();
    view_->selectionModel()->clear();
    rows.move(selected, step);
    // The selected rows shift together, so adding the step gives their new places.
    for (int &row : selected)
        row += step;
    selectRows(selected, column);
    emit endMoveRows(first, last);
}

// Null unless the clipboard holds rows with this table's key. The data belongs to the clipboard
// and must not be kept once its content changes.
const QMimeData *QVUXTableWidget::clipboardRows() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kClipboardKeyType)
                   && data->data(kClipboardKeyType) == clipboardKey_.toUtf8()
               ? data
               : nullptr;
}

QString QVUXTableWidget::clipboardText() const
{
    // Text from another program, that is: rows of another table stay out, and a table with its
    // own way of inserting rows takes only rows of its own kind.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const bool fromElsewhere = data && !data->hasFormat(kClipboardKeyType) && data->hasText();
    return fromElsewhere && !customInsert_ ? data->text() : QString();
}

bool QVUXTableWidget::copyToClipboard()
{
    view_->commitOpenEditor();
    QMimeData *data =
        customCapture_ ? customCapture_() : TableRows(model()).capture(selectedRows());
    // Nothing was captured, so the clipboard keeps its content and cut removes no rows.
    if (!data)
        return false;
    // Lets other programs paste the rows as text; text supplied by a custom capture is kept.
    if (!data->hasText())
        data->setText(TableRows::toText(TableRows(model()).shownCells(selectedRows())));
    data->setData(kClipboardKeyType, clipboardKey_.toUtf8());
    // The clipboard owns the data from here on.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void QVUXTableWidget::copy()
{
    copyToClipboard();
}

void QVUXTableWidget::cut()
{
    if (copyToClipboard())
        removeSelectedRows();
}

void QVUXTableWidget::paste()
{
    view_->commitOpenEditor();
    const QMimeData *data = clipboardRows();
    const QString text = data ? QString() : clipboardText();
    if (!data && text.isEmpty())
        return;
    if (customInsert_) {
        // The data can't be null here, because clipboardText returns nothing while a custom insert
        // is set. This path sends neither beginPasteRows nor endPasteRows.
        customInsert_(data);
        return;
    }

    TableRows rows(model());
    const PasteTarget target = selectRowToPaste(view_->currentIndex());
    // A persistent index follows the empty row as the new ones push it down: two rows inserted at
    // 2 move it to 4, and that is the row removed.
    const QPersistentModelIndex replaced = target.replace ? view_->currentIndex() : QModelIndex();
    emit beginPasteRows();
    const bool made = data ? rows.drop(data, target.row) : rows.dropText(text, target.row);
    // If nothing was inserted the empty row stays, and endPasteRows is still sent to match
    // beginPasteRows.
    if (made && replaced.isValid())
        rows.remove({replaced.row()});
    emit endPasteRows();
}
