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
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kFilterDelayMs = 200;
constexpr int kNarrowestTable = 480;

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
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QVUXBackgroundMapSettingsWidget::updateRemoveButtonState);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXBackgroundMapSettingsWidget::updateRemoveButtonState);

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

    loadModel();
}

QWidget *QVUXBackgroundMapSettingsWidget::createButtonRow()
{
    auto *row = new QWidget(this);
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
    layout->addWidget(removeButton_);
    layout->addStretch(1);
    layout->addWidget(filterLabel);
    layout->addWidget(filter_);
    return row;
}

void QVUXBackgroundMapSettingsWidget::loadModel()
{
    store_->reload();
    model_->setRowCount(0);
    for (const QUuid &id : store_->backgroundMapIds()) {
        const QVUXBackgroundMap map = store_->backgroundMap(id);
        if (!map.isNull())
            addRow(map);
    }
    proxy_->sort(NameColumn, Qt::AscendingOrder);
    fitColumns();
    unreadable_->setVisible(!store_->isReadable());
    updateBackgroundMapGroupBoxText();
    updateRemoveButtonState();
    QVUXRestoreCursor();
}

void QVUXBackgroundMapSettingsWidget::fitColumns()
{
    // Headers and names in full, but a long format name must not push the map names out of view.
    table_->resizeColumnsToContents();
    const int widest = std::max(table_->viewport()->width(), kNarrowestTable) / 3;
    for (const int column : {NameColumn, FormatColumn})
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), widest));
}

void QVUXBackgroundMapSettingsWidget::addRow(const QVUXBackgroundMap &map)
{
    QStandardItem *name = readOnlyItem(map.name());
    name->setData(map.id(), kIdRole);
    model_->appendRow({name, readOnlyItem(QVUXBackgroundMapUtil::longFormatName(map.format())),
                       readOnlyItem(QVUXBackgroundMapUtil::getMapName(map))});
    updateBackgroundMapGroupBoxText();
}

void QVUXBackgroundMapSettingsWidget::updateBackgroundMapGroupBoxText()
{
    groupBox_->setTitle(tr("Background Maps: %1").arg(model_->rowCount()));
}

void QVUXBackgroundMapSettingsWidget::updateRemoveButtonState()
{
    removeButton_->setEnabled(store_->isReadable()
                              && !table_->selectionModel()->selectedRows(NameColumn).isEmpty());
}

void QVUXBackgroundMapSettingsWidget::onFilterChanged()
{
    proxy_->setFilterFixedString(filter_->text());
}

QVUXBackgroundMap QVUXBackgroundMapSettingsWidget::getBackgroundMap(const QModelIndex &index) const
{
    return store_->backgroundMap(index.siblingAtColumn(NameColumn).data(kIdRole).toUuid());
}

void QVUXBackgroundMapSettingsWidget::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        && removeButton_->isEnabled()) {
        onRemoveBackgroundMap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVUXBackgroundMapSettingsWidget::onCustomMenuRequested(const QPoint &position)
{
    if (!removeButton_->isEnabled())
        return;
    QMenu menu(this);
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
        if (map.isNull())
            return;
        question.text =
            tr("Are you sure you want to delete the background map '%1'?").arg(map.name());
    } else {
        question.text = tr("Are you sure you want to delete %0 background maps?").arg(ids.size());
    }
    const QPointer self(this);
    if (QVUXMessageBox::showMessageBox(this, question) != QMessageBox::Ok || !self)
        return;

    for (const QUuid &id : std::as_const(ids)) {
        for (int row = model_->rowCount() - 1; row >= 0; --row) {
            if (model_->item(row, NameColumn)->data(kIdRole).toUuid() == id)
                model_->removeRow(row);
        }
        store_->remove(id);
    }
    updateBackgroundMapGroupBoxText();
}
