/*
 * Lists the store's background maps in a table where the user can filter, add, edit, duplicate and
 * remove them. The rows live in a source model that the table shows through a sorting and
 * filtering proxy, so row numbers of the table and of the model differ. The map's id, kept on the
 * name cell, ties a row to the store; the cells otherwise hold just text. A map from the dialog
 * goes to the store first and reaches the table when the store has taken it, while a revision
 * change in the store rebuilds the rows.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsWidget.h"

#include "platform/core/Connect.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "settings/backgroundmaps/QVUXBackgroundMapDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Only the name cell carries the id, so an index in another column has to move to NameColumn
// before this role is read.
constexpr int kIdRole = Qt::UserRole;
constexpr int kFilterDelayMs = 200;
// Least width that fitColumns() reckons with: a viewport still 100 wide counts as 480, and a third
// of it is 160.
constexpr int kNarrowestTable = 480;

// The caller owns the item until appendRow() hands it to the model.
QStandardItem *readOnlyItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

QVUXBackgroundMapSettingsWidget::QVUXBackgroundMapSettingsWidget(QVUXBackgroundMapSettings *store,
                                                                 QWidget *parent)
    : QWidget(parent)
    , store_(store)
    , model_(std::make_unique<QStandardItemModel>())
{
    setObjectName("VUXBackgroundMapsOption");
    connect(store_, &QVUXBackgroundMapSettings::revisionChanged, this,
            &QVUXBackgroundMapSettingsWidget::loadModel);
    setupUI();
}

// QWidget would delete its children only after the members of this class, model_ among them, are
// gone. Hence the explicit deletes, table before proxy before model.
QVUXBackgroundMapSettingsWidget::~QVUXBackgroundMapSettingsWidget()
{
    // The views go first, so that none of them outlives the model it shows.
    delete table_;
    delete proxy_;
}

void QVUXBackgroundMapSettingsWidget::setupUI()
{
    table_ = new QVUXTableView(this);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this,
            &QVUXBackgroundMapSettingsWidget::onCustomMenuRequested);

    model_->setHorizontalHeaderLabels({tr("Background Map Name"), tr("Format Name"), tr("Map")});
    proxy_ = new QVUXNaturalSortProxyModel(this);
    proxy_->setSourceModel(model_.get());
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table_->setModel(proxy_);
    table_->setSortingEnabled(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The width is known only once the page is laid out, which the first fit precedes.
    table_->viewport()->installEventFilter(this);
    // Tells the user's drag from a width set by code. fitColumns() raises fittingColumns_ while it
    // works, and the last column is left out because it stretches with the table by itself.
    // Without these two tests the first fit would pass for the user's choice and end the fitting
    // on resize.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
        if (!fittingColumns_ && section != MapColumn)
            columnsSizedByUser_ = true;
    });
    // Must follow setModel(), which gives the table a new selection model; connections made to an
    // earlier one would stay silent.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QVUXBackgroundMapSettingsWidget::updateRemoveButtonState);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXBackgroundMapSettingsWidget::updateRemoveButtonState);
    connect(table_, &QAbstractItemView::doubleClicked, this,
            &QVUXBackgroundMapSettingsWidget::onDoubleClick);

    unreadable_ = new QVUXLabel(
        tr("The stored background maps cannot be read, so none are listed. The file is left as "
           "it is, and no change is saved until it can be read again."),
        this);
    unreadable_->setObjectName("UnreadableLabel");
    unreadable_->setWordWrap(true);

    groupBox_ = new QGroupBox(this);
    auto *boxLayout = new QVBoxLayout(groupBox_);
    boxLayout->addWidget(unreadable_);
    boxLayout->addWidget(table_);
    boxLayout->addWidget(createButtonRow());
    updateBackgroundMapGroupBoxText();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groupBox_);

    // Comes last, since loadModel() uses the label, both buttons and the group box made above.
    loadModel();
}

QWidget *QVUXBackgroundMapSettingsWidget::createButtonRow()
{
    auto *row = new QWidget(this);
    addButton_ = QVUXToolButton::createToolButton("BackgroundMapAdd",
                                                  QVUXResourceManager::getIcon(":/images/add.png"),
                                                  tr("Add Background Map"), row);
    addButton_->setAccessibleName(tr("Add Background Map"));
    addButton_->setEnabled(store_->isReadable());
    connect(addButton_, &QToolButton::clicked, this,
            &QVUXBackgroundMapSettingsWidget::showAddBackgroundMapDialog);
    removeButton_ =
        QVUXToolButton::createToolButton("del", QVUXResourceManager::getIcon(":/images/remove.png"),
                                         tr("Remove Background Map"), row);
    removeButton_->setAccessibleName(tr("Remove Background Map"));
    removeButton_->setEnabled(false);
    connect(removeButton_, &QToolButton::clicked, this,
            &QVUXBackgroundMapSettingsWidget::onRemoveBackgroundMap);

    filter_ = new QVUXLineEdit(row);
    filter_->setObjectName("BackgroundMapFilter");
    filter_->enableClearButton(true);
    auto *filterLabel = new QVUXLabel(tr("Filter:"), row);
    filterLabel->setBuddy(filter_);
    QVUXTimedConnect(filter_, &QLineEdit::textChanged, this,
                     &QVUXBackgroundMapSettingsWidget::onFilterChanged, kFilterDelayMs);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(addButton_);
    layout->addWidget(removeButton_);
    layout->addStretch(1);
    layout->addWidget(filterLabel);
    layout->addWidget(filter_);
    return row;
}

void QVUXBackgroundMapSettingsWidget::loadModel()
{
    // reload() emits nothing, so calling it from the slot of revisionChanged() starts no loop.
    store_->reload();
    // Drops the rows but keeps the header labels, which clear() would take away too.
    model_->setRowCount(0);
    for (const QUuid &id : store_->backgroundMapIds()) {
        const QVUXBackgroundMap map = store_->backgroundMap(id);
        if (!map.isNull())
            addRow(map);
    }
    // Each reload goes back to ascending names, whatever column was sorted before.
    proxy_->sort(NameColumn, Qt::AscendingOrder);
    fitColumns();
    unreadable_->setVisible(!store_->isReadable());
    addButton_->setEnabled(store_->isReadable());
    updateBackgroundMapGroupBoxText();
    updateRemoveButtonState();
    QVUXRestoreCursor();
}

bool QVUXBackgroundMapSettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The table may be on its way out: only a table view that is whole still fits its columns.
    if (event->type() == QEvent::Resize && !columnsSizedByUser_ && watched->parent()
        && qobject_cast<QVUXTableView *>(watched->parent()) == table_)
        fitColumns();
    // Passes the event on in either case; the filter watches the resize and does not consume it.
    return QWidget::eventFilter(watched, event);
}

// Shares the width between the columns. With a viewport of 600, a format column that wants 260 is
// cut to 200; if the maps need 150, the names may take up to 600 - 200 - 150 = 250. If the maps
// need 350, just 50 would be left, so the names may still take a third, 200. A name column that
// needs less keeps its own width.
void QVUXBackgroundMapSettingsWidget::fitColumns()
{
    // Marks the resizes below as the code's own and puts the old value back on return.
    const QScopedValueRollback guard(fittingColumns_, true);
    // Headers and names in full, but a long format name must not push the map names out of view;
    // the names take the room that the maps do not need.
    table_->resizeColumnsToContents();
    const int width = std::max(table_->viewport()->width(), kNarrowestTable);
    const int format = std::min(table_->columnWidth(FormatColumn), width / 3);
    table_->setColumnWidth(FormatColumn, format);
    const int room = width - format - table_->columnWidth(MapColumn);
    table_->setColumnWidth(NameColumn,
                           std::min(table_->columnWidth(NameColumn), std::max(room, width / 3)));
}

void QVUXBackgroundMapSettingsWidget::addRow(const QVUXBackgroundMap &map)
{
    QStandardItem *name = readOnlyItem(map.name());
    name->setData(map.id(), kIdRole);
    model_->appendRow({name, readOnlyItem(QVUXBackgroundMapUtil::longFormatName(map.format())),
                       readOnlyItem(QVUXBackgroundMapUtil::getMapName(map))});
    updateBackgroundMapGroupBoxText();
}

// Here row counts in the source model, not in the sorted table. The id is compared as well, so a
// wrong row is left alone instead of being overwritten with another map's text.
void QVUXBackgroundMapSettingsWidget::updateRow(const QVUXBackgroundMap &map, int row)
{
    QStandardItem *name = model_->item(row, NameColumn);
    QStandardItem *format = model_->item(row, FormatColumn);
    QStandardItem *mapName = model_->item(row, MapColumn);
    if (map.isNull() || !name || !format || !mapName || name->data(kIdRole).toUuid() != map.id())
        return;
    name->setText(map.name());
    format->setText(QVUXBackgroundMapUtil::longFormatName(map.format()));
    mapName->setText(QVUXBackgroundMapUtil::getMapName(map));
}

void QVUXBackgroundMapSettingsWidget::save(const QVUXBackgroundMap &map)
{
    // Asked before the save, because afterwards the store would hold a new map too and the answer
    // would tell nothing.
    const bool stored = store_->contains(map.id());
    // The table shows only what the store took, so that a map it lost does not pass for saved.
    if (!store_->save(map)) {
        QVUXMessageBox::showError(
            this, tr("The background map '%1' could not be saved.").arg(map.name()),
            tr("Check that the presets folder can be written, then try again."));
        return;
    }
    const QModelIndex index = getModelIndex(map.id());
    if (stored && index.isValid())
        updateRow(map, index.row());
    else if (!index.isValid())
        addRow(map);
}

// Searches the source model, so a row hidden by the filter is found as well. The result needs
// mapFromSource() before the table can use it.
QModelIndex QVUXBackgroundMapSettingsWidget::getModelIndex(const QUuid &id) const
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->item(row, NameColumn)->data(kIdRole).toUuid() == id)
            return model_->index(row, NameColumn);
    }
    return {};
}

// Any column of the row will do. An invalid index yields a null id, and with it a null map to
// start from.
void QVUXBackgroundMapSettingsWidget::showDialog(qvuxbm::DialogType type, const QModelIndex &index)
{
    showDialogFor(type, index.siblingAtColumn(NameColumn).data(kIdRole).toUuid());
}

void QVUXBackgroundMapSettingsWidget::showDialogFor(qvuxbm::DialogType type, const QUuid &id)
{
    if (type == qvuxbm::None || !store_->isReadable())
        return;
    if (!isVisible()) {
        // Just the type is kept, not the id: showEvent() later opens the add dialog on the row
        // that is current then.
        pendingDialog_ = type;
        return;
    }
    QVUXBackgroundMap map = store_->backgroundMap(id);
    // Adding starts from a copy of the map. Without its id the copy does not stand for the
    // original, which would otherwise be overwritten on saving; the name is cleared for the user
    // to choose.
    if (type == qvuxbm::Add) {
        map.setId({});
        map.setName({});
    }

    const QPointer self(this);
    QVUXBackgroundMapDialog dialog(store_, map, this);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    const QVUXBackgroundMap saved = dialog.result();
    save(saved);
    const QModelIndex shown = proxy_->mapFromSource(getModelIndex(saved.id()));
    // Invalid when the filter hides the saved map; the current row then stays where it was.
    if (shown.isValid()) {
        table_->setCurrentIndex(shown);
        table_->scrollTo(shown, QAbstractItemView::EnsureVisible);
    }
}

void QVUXBackgroundMapSettingsWidget::showAddBackgroundMapDialog()
{
    showDialog(qvuxbm::Add, table_->currentIndex());
}

void QVUXBackgroundMapSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const bool addIsPending = pendingDialog_ == qvuxbm::Add;
    // Cleared before the dialog opens, so that a later show does not open it again.
    pendingDialog_ = qvuxbm::None;
    if (addIsPending)
        QTimer::singleShot(0, this, &QVUXBackgroundMapSettingsWidget::showAddBackgroundMapDialog);
}

void QVUXBackgroundMapSettingsWidget::onEdit()
{
    if (table_->currentIndex().isValid())
        showDialog(qvuxbm::Edit, table_->currentIndex());
}

void QVUXBackgroundMapSettingsWidget::onDoubleClick(const QModelIndex &index)
{
    if (index.isValid())
        showDialog(qvuxbm::Edit, index);
}

void QVUXBackgroundMapSettingsWidget::updateBackgroundMapGroupBoxText()
{
    // Counts the source rows, so the filter leaves the number alone: 12 maps of which 3 match
    // still read 12.
    groupBox_->setTitle(tr("Background Maps: %1").arg(model_->rowCount()));
}

void QVUXBackgroundMapSettingsWidget::updateRemoveButtonState()
{
    removeButton_->setEnabled(store_->isReadable()
                              && !table_->selectionModel()->selectedRows(NameColumn).isEmpty());
}

void QVUXBackgroundMapSettingsWidget::onFilterChanged()
{
    // Reads the field now rather than using the signal's text, so a delayed call filters by what
    // stands there at that moment. The text is matched literally, not as a pattern.
    proxy_->setFilterFixedString(filter_->text());
}

QVUXBackgroundMap QVUXBackgroundMapSettingsWidget::getBackgroundMap(const QModelIndex &index) const
{
    return store_->backgroundMap(index.siblingAtColumn(NameColumn).data(kIdRole).toUuid());
}

// Gets the keys that the focused child leaves unhandled.
void QVUXBackgroundMapSettingsWidget::keyPressEvent(QKeyEvent *event)
{
    // The button's state stands for the whole condition, readable store and selected rows, so the
    // keys can remove nothing that the button could not.
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        && removeButton_->isEnabled()) {
        onRemoveBackgroundMap();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onEdit();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVUXBackgroundMapSettingsWidget::onCustomMenuRequested(const QPoint &position)
{
    if (!store_->isReadable())
        return;
    const QModelIndex clicked = table_->indexAt(position);
    const QModelIndex current = table_->currentIndex();
    const int selectedRows = table_->selectionModel()->selectedRows(NameColumn).size();
    QMenu menu(this);
    // onEdit() works on the current row, so the entry appears only if that row is the one clicked
    // and the only one selected.
    if (current.isValid() && current.row() == clicked.row() && selectedRows == 1)
        menu.addAction(tr("Edit..."), this, &QVUXBackgroundMapSettingsWidget::onEdit);
    menu.addSeparator();
    // The map is taken now: the store's poll may rebuild the table while the menu is open.
    const QUuid currentId = current.siblingAtColumn(NameColumn).data(kIdRole).toUuid();
    // Without a current row currentId is null, and the dialog starts from a null map.
    menu.addAction(current.isValid() ? tr("Duplicate...") : tr("Add..."), this,
                   [this, currentId] { showDialogFor(qvuxbm::Add, currentId); });
    if (selectedRows > 0)
        menu.addAction(tr("Remove"), this, &QVUXBackgroundMapSettingsWidget::onRemoveBackgroundMap);
    menu.exec(table_->viewport()->mapToGlobal(position));
}

void QVUXBackgroundMapSettingsWidget::onRemoveBackgroundMap()
{
    // Ids, not rows: the store's poll may rebuild the table while the question is open.
    QList<QUuid> ids;
    for (const QModelIndex &row : table_->selectionModel()->selectedRows(NameColumn))
        ids.append(row.data(kIdRole).toUuid());
    if (ids.isEmpty())
        return;

    QVUXMessageBox::Options question;
    question.icon = QMessageBox::Question;
    question.title = tr("Delete Confirmation");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (ids.size() == 1) {
        const QVUXBackgroundMap map = store_->backgroundMap(ids.first());
        // The map may have left the store since the table was built; there is nothing to ask about
        // then.
        if (map.isNull())
            return;
        question.text =
            tr("Are you sure you want to delete the background map '%1'?").arg(map.name());
    } else {
        question.text = tr("Are you sure you want to delete %0 background maps?").arg(ids.size());
    }
    const QPointer self(this);
    // The question runs an event loop in which this widget may be deleted; self is null then, and
    // the members must not be touched.
    if (QVUXMessageBox::showMessageBox(this, question) != QMessageBox::Ok || !self)
        return;

    for (const QUuid &id : std::as_const(ids)) {
        // Finds the rows afresh by id, from the last to the first: removing row 3 moves row 4 up
        // but leaves rows 2 to 0, still to be checked, in place. An id that is no longer listed
        // removes no row.
        for (int row = model_->rowCount() - 1; row >= 0; --row) {
            if (model_->item(row, NameColumn)->data(kIdRole).toUuid() == id)
                model_->removeRow(row);
        }
        store_->remove(id);
    }
    updateBackgroundMapGroupBoxText();
}
