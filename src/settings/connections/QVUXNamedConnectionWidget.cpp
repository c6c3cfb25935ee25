/*
 * Shows the saved connections in a three-column table and keeps it in step with the connection
 * manager. refresh() empties the model and both caches, and fillRows() then asks the manager for
 * the rows and writes them with setConnectionRow(). The view sits on a sorting and filtering
 * proxy, so a position in the table has to go through currentSourceIndex() before nameAt(),
 * ownerAt() or connectionAt() can use it. Whole connections are fetched singly, when first needed,
 * by lookupConnection(), which serves the context menu and the defaults of the add dialogs.
 */
#include "settings/connections/QVUXNamedConnectionWidget.h"

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "connections/QVUXWebConnectionDlg.h"
#include "connections/webservices/QVUXWebServiceMgr.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV1Connection.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/core/Connect.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Delay between typing in the filter box and filtering the table. onAddConnection() needs the
// filter at once and calls onFilterChanged() itself.
constexpr int kFilterDelayMs = 200;

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

bool isOAuth(const IVUXNamedConnection &connection)
{
    return dynamic_cast<const IVUXOAuthV2Connection *>(&connection)
           || dynamic_cast<const IVUXOAuthV1Connection *>(&connection);
}

} // namespace

QVUXNamedConnectionWidget::QVUXNamedConnectionWidget(QWidget *parent,
                                                     VUX_NamedConnectionTypes kinds)
    : QWidget(parent)
    , connectionType_(kinds)
{
    // connectionType_ is already set here, and setupUI() needs it for the header text and the
    // web-only button.
    setupUI();
}

QVUXNamedConnectionWidget::~QVUXNamedConnectionWidget() = default;

void QVUXNamedConnectionWidget::setupUI()
{
    table_ = new QVUXTableView("NamedConnectionTable", this);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this,
            &QVUXNamedConnectionWidget::onCustomMenuRequested);

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels({tr("Connection Name"),
                                       isDatabasePage() ? tr("Database") : tr("Web Service"),
                                       tr("Public")});
    proxyModel_ = new QVUXNaturalSortProxyModel(this);
    proxyModel_->setSourceModel(model_);
    proxyModel_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxyModel_->setFilterKeyColumn(NameColumn);
    table_->setModel(proxyModel_);
    table_->setSortingEnabled(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->hide();
    // Sections can be configured only once they exist, so this follows setModel().
    table_->horizontalHeader()->setSectionResizeMode(ServiceColumn, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(PublicColumn, QHeaderView::ResizeToContents);
    table_->installEventFilter(this);

    connect(model_, &QStandardItemModel::itemChanged, this,
            &QVUXNamedConnectionWidget::onItemChanged);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXNamedConnectionWidget::onRowSelectionChanged);
    connect(table_, &QAbstractItemView::doubleClicked, this,
            &QVUXNamedConnectionWidget::onDoubleClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    layout->addLayout(createBottomRow());
}

QLayout *QVUXNamedConnectionWidget::createBottomRow()
{
    auto *add = QVUXToolButton::createToolButton(
        "add", QVUXResourceManager::getIcon(":/images/add.png"), tr("Add Connection"), this);
    connect(add, &QToolButton::clicked, this, &QVUXNamedConnectionWidget::onAddConnection);
    removeButton_ = QVUXToolButton::createToolButton(
        "del", QVUXResourceManager::getIcon(":/images/remove.png"), tr("Remove Connection"), this);
    removeButton_->setEnabled(false);
    connect(removeButton_, &QToolButton::clicked, this, &QVUXNamedConnectionWidget::onDel);

    filterEdit_ = new QVUXLineEdit("ConnectionFilter", this);
    QVUXTimedConnect(filterEdit_, &QLineEdit::textChanged, this,
                     &QVUXNamedConnectionWidget::onFilterChanged, kFilterDelayMs);
    auto *filterLabel = new QLabel(tr("Filter:"), this);
    filterLabel->setBuddy(filterEdit_);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(add);
    buttons->addWidget(removeButton_);

    auto *row = new QHBoxLayout;
    row->addLayout(buttons);
    row->addStretch(1);
    row->addWidget(filterLabel);
    row->addWidget(filterEdit_);
    if (!isDatabasePage()) {
        auto *manage = new QVUXPushButton(tr("Manage Services..."), this);
        manage->setObjectName("ServiceManager");
        connect(manage, &QPushButton::clicked, this,
                &QVUXNamedConnectionWidget::onManageWebServices);
        row->addWidget(manage);
    }
    return row;
}

void QVUXNamedConnectionWidget::refresh()
{
    filling_ = true;
    // Destroys the cached connections, so a pointer obtained from lookupConnection() must not be
    // kept across a refresh.
    ownedConnections_.clear();
    publicConnections_.clear();
    QVUXSetCursor waitCursor;

    model_->setRowCount(0);
    // Column -1 puts the proxy back in source order, so the rows are not sorted anew as fillRows()
    // writes each of them.
    proxyModel_->sort(-1);
    fillRows();

    // However the refill ended, the table sorts again and the Public boxes answer again.
    proxyModel_->sort(NameColumn, Qt::AscendingOrder);
    table_->horizontalHeader()->setSortIndicator(NameColumn, Qt::AscendingOrder);
    filling_ = false;
    // Hiding the column leaves its items in the model, so ownerAt() goes on working.
    table_->setColumnHidden(PublicColumn, !manager().showVisibilityOptions());
    table_->resizeColumnToContents(NameColumn);
}

bool QVUXNamedConnectionWidget::fillRows()
{
    // The services serve only to turn stored names into display names, so the user may go on
    // without them; the list is then empty and the rows show the stored names.
    QVector<QVUXNamedConnectionMgr::DisplayWebService> services;
    try {
        services = manager().getDisplayWebServices();
    } catch (const WebServiceException &error) {
        const auto answer = QVUXMessageBox::showMessageBox(
            this, {.icon = QMessageBox::Warning,
                   .text = tr("Unable to retrieve web services"),
                   .informativeText = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error),
                   .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                   .defaultButton = QMessageBox::Ok});
        if (answer != QMessageBox::Ok)
            return false;
    }

    QVector<NamedConnectionInfo> connections;
    try {
        connections = manager().getNamedConnectionInfoByClass(connectionType_);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to retrieve connections."),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return false;
    }
    for (int row = 0; row < connections.size(); ++row) {
        const NamedConnectionInfo &info = connections.at(row);
        // Stays as it is when no known service matches. A service stored as "crm" with the display
        // name "Sales CRM" is shown as "Sales CRM"; if the list lacks it, the row reads "crm".
        QString service = info.service;
        for (const auto &known : services) {
            if (known.name == info.service) {
                service = known.displayName;
                break;
            }
        }
        setConnectionRow(row, info.name, service, info.owner);
    }
    return true;
}

void QVUXNamedConnectionWidget::setConnectionRow(int row, const QString &name,
                                                 const QString &service, const QString &owner)
{
    if (importing_) {
        const IVUXNamedConnection *connection = lookupConnection(name, owner);
        // The mask keeps the bits of the type that the page does not cover, so a Database
        // connection on a page without that kind gives a nonzero result and gets no row. When the
        // connection cannot be fetched, its kind is unknown and the row is written.
        if (connection && (VUX_NamedConnectionTypes(connection->getType()) & ~connectionType_))
            return;
    }

    auto *nameItem = new QStandardItem(name);
    nameItem->setData(name, NameRole);
    nameItem->setEditable(false);

    // The placeholder is display text, not a service name, so this cell must not be read back as
    // one.
    auto *serviceItem =
        new QStandardItem(service.isEmpty() ? tr("<Unknown - HTTP Authentication>") : service);
    serviceItem->setEditable(false);

    // The box can be ticked although the item is not editable, since setEditable() governs only
    // the text. An empty owner means public, hence a ticked box; ownerAt() reads the owner back
    // from this cell.
    auto *publicItem = new QStandardItem;
    publicItem->setCheckable(true);
    publicItem->setEditable(false);
    publicItem->setTextAlignment(Qt::AlignCenter);
    publicItem->setData(owner, OwnerRole);
    publicItem->setCheckState(owner.isEmpty() ? Qt::Checked : Qt::Unchecked);

    // The items are filled in before they join the model, so only the setItem() calls can raise
    // itemChanged. The flag is up during those calls and returns to its former value when the
    // function ends.
    const QScopedValueRollback writing(writingRow_, true);
    // The model grows as needed: with 5 rows, writing row 5 makes a sixth.
    model_->setItem(row, NameColumn, nameItem);
    model_->setItem(row, ServiceColumn, serviceItem);
    model_->setItem(row, PublicColumn, publicItem);
}

QVUXNamedConnectionWidget::ConnectionCache &
QVUXNamedConnectionWidget::cacheFor(const QString &owner)
{
    // Two caches let a public and an owned connection share a name without one hiding the other.
    return owner.isEmpty() ? publicConnections_ : ownedConnections_;
}

void QVUXNamedConnectionWidget::forget(const QString &name)
{
    // Erasing an absent name does nothing, so callers need not know which cache holds it. Pointers
    // to the erased connections become invalid.
    ownedConnections_.erase(name);
    publicConnections_.erase(name);
}

IVUXNamedConnection *QVUXNamedConnectionWidget::lookupConnection(const QString &name,
                                                                 const QString &owner)
{
    // Map entries stay in place as others are added, so the returned pointer holds until its own
    // entry is dropped, as by refresh() or forget().
    ConnectionCache &cache = cacheFor(owner);
    if (const auto found = cache.find(name); found != cache.end())
        return found->second.get();

    std::unique_ptr<IVUXNamedConnection> connection;
    try {
        connection = manager().getNamedConnection(name, owner);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to retrieve connection '%0'.").arg(name),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        // A failure is not cached, so the next lookup of this name asks the manager again.
        return nullptr;
    }
    if (!connection)
        return nullptr;
    return cache.emplace(name, std::move(connection)).first->second.get();
}

QModelIndex QVUXNamedConnectionWidget::currentSourceIndex() const
{
    // With no current row the result is an invalid index, so callers have to test for that before
    // using its row.
    return proxyModel_->mapToSource(table_->currentIndex());
}

QString QVUXNamedConnectionWidget::nameAt(int sourceRow) const
{
    return model_->item(sourceRow, NameColumn)->text();
}

QString QVUXNamedConnectionWidget::ownerAt(int sourceRow) const
{
    return model_->item(sourceRow, PublicColumn)->data(OwnerRole).toString();
}

IVUXNamedConnection *QVUXNamedConnectionWidget::connectionAt(int sourceRow)
{
    return lookupConnection(nameAt(sourceRow), ownerAt(sourceRow));
}

void QVUXNamedConnectionWidget::onCustomMenuRequested(const QPoint &position)
{
    // Invalid, with row -1, when the click falls outside the rows; singleCurrentRow is then false.
    const QModelIndex clicked = table_->indexAt(position);
    auto *menu = new QMenu(this);
    menu->setObjectName("NamedConnectionMenu");
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);

    const QModelIndex current = table_->currentIndex();
    const int selectedRows = table_->selectionModel()->selectedRows().size();
    const bool singleCurrentRow =
        current.isValid() && current.row() == clicked.row() && selectedRows == 1;
    if (singleCurrentRow) {
        // The current index is a view position, while the cache wants the source row. A failed
        // lookup leaves out the edit and test entries but not the others.
        if (IVUXNamedConnection *connection = connectionAt(currentSourceIndex().row())) {
            menu->addAction(isOAuth(*connection) ? tr("Reauthenticate...")
                                                 : tr("Edit Parameters..."),
                            this, &QVUXNamedConnectionWidget::onEdit);
            if (dynamic_cast<IVUXDatabaseConnection *>(connection))
                menu->addAction(tr("Test..."), this, &QVUXNamedConnectionWidget::onTest);
        }
    }

    menu->addSeparator();
    menu->addAction(isDatabasePage() && current.isValid() ? tr("Duplicate...") : tr("Add..."), this,
                    &QVUXNamedConnectionWidget::onAddConnection);
    if (selectedRows > 0)
        menu->addAction(tr("Remove"), this, &QVUXNamedConnectionWidget::onDel);
    menu->addSeparator();
    if (selectedRows > 0)
        menu->addAction(tr("Export..."), this, &QVUXNamedConnectionWidget::onExport);
    menu->addAction(tr("Import..."), this, &QVUXNamedConnectionWidget::onImport);
    menu->popup(table_->viewport()->mapToGlobal(position));
}

void QVUXNamedConnectionWidget::onAddConnection()
{
    // Either dialog runs an event loop, during which this widget may be destroyed; self then turns
    // null and no member may be touched.
    const QPointer self(this);
    const QModelIndex current = currentSourceIndex();
    // Null when no row is current or the fetch failed. The cache keeps ownership.
    const IVUXNamedConnection *pattern = current.isValid() ? connectionAt(current.row()) : nullptr;

    QString name;
    QString service;
    QString owner;
    if (isDatabasePage()) {
        const ScopedDialog<QVUXDatabaseConnectionDlg> dialog(this);
        dialog->setDefaultValues(dynamic_cast<const IVUXDatabaseConnection *>(pattern));
        if (!dialog.accepted() || !self)
            return;
        name = dialog->createdConnectionName();
        service = dialog->family();
        owner = dialog->createdConnectionOwner();
    } else {
        const ScopedDialog<QVUXWebConnectionDlg> dialog(this);
        dialog->setDefaultValues(pattern);
        if (!dialog.accepted() || !self)
            return;
        name = dialog->createdConnectionName();
        service = dialog->webServiceDisplayName();
        owner = dialog->createdConnectionOwner();
    }

    // A new connection goes right below the current one in the model: with row 2 current, it is
    // inserted as row 3. With none current it goes to the end, where setConnectionRow() creates
    // the row. The proxy's sorting still decides where the user sees it.
    int target = model_->rowCount();
    if (current.isValid()) {
        target = current.row() + 1;
        model_->insertRow(target);
    }
    setConnectionRow(target, name, service, owner);
    // The box reports its change with a delay, so the filter is also applied directly. Under the
    // old filter the new row could be hidden, and mapFromSource() would then return an invalid
    // index and nothing would be selected.
    filterEdit_->clear();
    onFilterChanged();
    const QModelIndex shown = proxyModel_->mapFromSource(model_->index(target, NameColumn));
    if (shown.isValid()) {
        table_->setCurrentIndex(shown);
        table_->scrollTo(shown);
    }
}

void QVUXNamedConnectionWidget::onManageWebServices()
{
    const QPointer self(this);
    {
        const ScopedDialog<QVUXWebServiceMgr> dialog(this);
        dialog->exec();
    }
    // However the manager closed, services and their connections may have changed.
    if (self)
        refresh();
}

void QVUXNamedConnectionWidget::onRowSelectionChanged()
{
    // keyPressEvent() relies on this state as well before it removes anything.
    removeButton_->setEnabled(table_->currentIndex().isValid());
}

void QVUXNamedConnectionWidget::onFilterChanged()
{
    // A fixed string makes characters such as . or * match themselves; an empty text shows every
    // row.
    proxyModel_->setFilterFixedString(filterEdit_->text());
}

void QVUXNamedConnectionWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // The button's state doubles as the test for a current row, so the keys and the button
        // agree on when removal is possible.
        if (removeButton_->isEnabled())
            onDel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onEdit();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool QVUXNamedConnectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The table would take these keys for its own search and activation, which the page does not
    // use, so they come here instead.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The Enter key of the number pad carries KeypadModifier, so it has to be let through
        // beside the unmodified keys.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Calls this widget's handler directly; returning true then keeps the table from
                // handling the key too.
                keyPressEvent(key);
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
