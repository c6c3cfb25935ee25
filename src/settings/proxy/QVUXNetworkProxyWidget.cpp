/*
 * Shows the custom proxy map as a table and keeps the map itself in text_, one text of fields
 * joined by commas with a fixed number of fields per entry. An edit splits the text into a list,
 * changes it, writes it back and emits proxyTableModified(); loadProxyTable() rebuilds the rows
 * from it. Rows and entries are matched by source address, which each cell carries, and not by row
 * number. Cell changes made by code can also reach onItemChanged(), so its handlers compare with
 * what is stored and stop when nothing differs.
 */
#include "settings/proxy/QVUXNetworkProxyWidget.h"

#include "platform/core/NetworkProxy.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "settings/proxy/QVUXNetworkProxyDlg.h"

#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

enum Column { UrlColumn, ProxyColumn, AuthenticationColumn, ColumnCount };
// Positions within an entry, as far as the table needs them. They must agree with the longer list
// in the dialog, which fills the same entry.
enum Field { Source, ProxyUrl, Port, AuthRequired };

/// Every cell of a row carries the source address of its entry, which finds the entry in the map.
constexpr int kSourceRole = Qt::UserRole + 1;
constexpr int kAuthenticationWidth = 10;
const QString kProxyPlaceholder = QStringLiteral("<Proxy URL>");

/// The proxy as the table shows it. Port "0" stands for none.
QString shownProxy(const QString &proxy, const QString &port)
{
    return proxy.isEmpty() || port.isEmpty() || port == "0" ? proxy : proxy + ':' + port;
}

} // namespace

QVUXNetworkProxyWidget::QVUXNetworkProxyWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
}

void QVUXNetworkProxyWidget::setupUi()
{
    editingLogin_ = false;
    table_ = new QVUXTableWidget("proxyTable", this);
    table_->setMoveButtonsVisible(false);
    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels({tr("URL"), tr("Proxy URL"), tr("Authentication")});
    sortModel_ = new QVUXNaturalSortProxyModel(this);
    sortModel_->setSourceModel(model_);
    // Column -1 means unsorted, so the rows start in the order of the model.
    sortModel_->sort(-1);
    table_->setModel(model_, sortModel_);

    edit_ = new QVUXPushButton("edit", tr("Edit..."), this);
    table_->addButton(edit_);
    edit_->setEnabled(false);
    connect(edit_, &QPushButton::clicked, this, &QVUXNetworkProxyWidget::onEdit);

    auto *proxyDelegate = new QVUXChoiceDelegate(this);
    proxyDelegate->setEditable(true);
    proxyDelegate->setOptional(true);
    proxyDelegate->setChoices({kProxyPlaceholder, QString()}, {QString(), tr("No Proxy")});
    QVUXTableView *view = table_->tableView();
    view->setItemDelegateForColumn(ProxyColumn, proxyDelegate);

    table_->connectCustomAddRemove([this] { onAdd(); }, [this] { onDel(); });
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *header = view->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(UrlColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ProxyColumn, QHeaderView::Stretch);
    header->setMinimumSectionSize(kAuthenticationWidth);
    header->setSectionResizeMode(AuthenticationColumn, QHeaderView::ResizeToContents);

    connect(model_, &QStandardItemModel::itemChanged, this, &QVUXNetworkProxyWidget::onItemChanged);
    // A view gets a new selection model with setModel(), so this connection has to follow the call
    // above.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXNetworkProxyWidget::onRowSelectionChanged);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(table_);
}

QStringList QVUXNetworkProxyWidget::fields() const
{
    return QVUXSplitProxyMap(text_);
}

void QVUXNetworkProxyWidget::setFields(const QStringList &fields)
{
    // Only the text changes here; the callers update the cells and emit proxyTableModified()
    // themselves. A comma inside a field would shift all the fields after it, so the cell edits
    // refuse one before it gets here.
    text_ = fields.join(',');
}

void QVUXNetworkProxyWidget::loadProxyTable()
{
    model_->removeRows(0, model_->rowCount());
    const QStringList list = fields();
    if (list.isEmpty())
        return;
    // A remainder means that the map is not made of whole entries. No row is shown for it, and
    // text_ is left as it was.
    if (list.size() % QVUXProxyMapFieldCount != 0) {
        QVUXMessageBox::showError(this, tr("Unable to load Proxy for URLS."));
        return;
    }
    for (int first = 0; first < list.size(); first += QVUXProxyMapFieldCount) {
        insertProxyRow(first / QVUXProxyMapFieldCount,
                       {list[first + Source], list[first + ProxyUrl], list[first + Port],
                        list[first + AuthRequired] == "true"});
    }
}

void QVUXNetworkProxyWidget::insertProxyRow(int row, const Row &values)
{
    QList<QStandardItem *> items;
    items.append(new QStandardItem(values.source));
    items.append(new QStandardItem(shownProxy(values.proxy, values.port)));
    auto *authentication = new QStandardItem;
    authentication->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    items.append(authentication);
    // The items belong to no model yet, so setting their keys and check state does not reach
    // onItemChanged().
    for (QStandardItem *item : items)
        item->setData(values.source, kSourceRole);
    setAuthenticationCell(authentication, values.authentication, !values.proxy.isEmpty());

    model_->insertRow(row, items);
}

void QVUXNetworkProxyWidget::updateProxyRow(int row, const Row &values)
{
    // The map holds these values already, so the cells' changes find nothing to store.
    setRowKey(row, values.source);
    // The new key is in place by now, so sourceEdited() finds text and key equal and does not take
    // this for a user's edit.
    model_->item(row, UrlColumn)->setText(values.source);
    model_->item(row, ProxyColumn)->setText(shownProxy(values.proxy, values.port));
    setAuthenticationCell(model_->item(row, AuthenticationColumn), values.authentication,
                          !values.proxy.isEmpty());
}

void QVUXNetworkProxyWidget::setAuthenticationCell(QStandardItem *cell, bool checked, bool enabled)
{
    cell->setEnabled(enabled);
    // Without a proxy there is no login to ask for, so a stored "true" is shown unchecked.
    cell->setCheckState(checked && enabled ? Qt::Checked : Qt::Unchecked);
}

void QVUXNetworkProxyWidget::setRowKey(int row, const QString &sourceUrl)
{
    // Not an edit of the cells: it must not come back as one.
    const QSignalBlocker blocker(model_);
    for (int column = 0; column < ColumnCount; ++column)
        model_->item(row, column)->setData(sourceUrl, kSourceRole);
}

bool QVUXNetworkProxyWidget::findProxyEntry(const QString &sourceUrl, QStringList &entry) const
{
    const QStringList list = fields();
    const int first = QVUXFindProxyEntry(list, sourceUrl);
    // Negative means not found; the second test keeps a last entry with fields missing from being
    // taken as a whole one.
    if (first < 0 || first + QVUXProxyMapFieldCount > list.size())
        return false;
    // Adds to the list it is given, so the caller passes an empty one.
    entry.append(list.mid(first, QVUXProxyMapFieldCount));
    return true;
}

QSet<QString> QVUXNetworkProxyWidget::usedSourceURLs() const
{
    const QStringList list = fields();
    QSet<QString> used;
    if (list.size() % QVUXProxyMapFieldCount != 0)
        return used;
    for (int first = 0; first < list.size(); first += QVUXProxyMapFieldCount)
        used.insert(list[first]);
    return used;
}

int QVUXNetworkProxyWidget::currentRow() const
{
    const QModelIndex current = table_->tableView()->currentIndex();
    // The view counts rows in sorted order, but model_ does not: the first row shown may be row 3
    // of the model. Callers get the model's row, or -1 when none is current.
    return current.isValid() ? sortModel_->mapToSource(current).row() : -1;
}

void QVUXNetworkProxyWidget::onAdd()
{
    QStringList entry;
    for (int field = 0; field < QVUXProxyMapFieldCount; ++field)
        entry.append(QString());
    const QPointer self(this);
    QVUXNetworkProxyDlg dialog(&entry, usedSourceURLs(), this);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;

    const int current = currentRow();
    // The row goes below the current one, or to the end if there is none, while the entry is added
    // at the end of the map. Row numbers and map positions can therefore differ.
    const int row = current < 0 ? model_->rowCount() : current + 1;
    insertProxyRow(row,
                   {entry[Source], entry[ProxyUrl], entry[Port], entry[AuthRequired] == "true"});
    // A stored map that could not be read is not loaded again with an entry added to it.
    const QStringList stored = fields();
    setFields(stored.size() % QVUXProxyMapFieldCount == 0 ? stored + entry : entry);
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::onDel()
{
    const int row = currentRow();
    if (row < 0)
        return;
    QStringList list = fields();
    const int first = QVUXFindProxyEntry(list, model_->item(row, UrlColumn)->text());
    if (first < 0 || first + QVUXProxyMapFieldCount > list.size())
        return;
    list.erase(list.begin() + first, list.begin() + first + QVUXProxyMapFieldCount);
    setFields(list);
    model_->removeRow(row);
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::onEdit()
{
    const int row = currentRow();
    if (row < 0)
        return;
    QStringList entry;
    if (!findProxyEntry(model_->item(row, UrlColumn)->text(), entry)) {
        QVUXMessageBox::showError(this, tr("Unable to edit Proxy for URL."));
        return;
    }
    const QPointer self(this);
    QVUXNetworkProxyDlg dialog(&entry, usedSourceURLs(), this);
    // Set when ticking the login box opened this dialog, so the user can type the name at once.
    if (editingLogin_)
        dialog.userNameEdit()->setFocus();
    if (dialog.exec() != QDialog::Accepted || !self)
        return;

    QStringList list = fields();
    // The row still carries the address it had before the dialog; entry[Source] may already be a
    // new one that the map does not hold.
    const int first =
        QVUXFindProxyEntry(list, model_->item(row, UrlColumn)->data(kSourceRole).toString());
    if (first < 0 || first + QVUXProxyMapFieldCount > list.size())
        return;
    for (int field = 0; field < QVUXProxyMapFieldCount; ++field)
        list[first + field] = entry[field];
    setFields(list);
    updateProxyRow(row,
                   {entry[Source], entry[ProxyUrl], entry[Port], entry[AuthRequired] == "true"});
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::onItemChanged(QStandardItem *item)
{
    switch (item->column()) {
    case UrlColumn:
        sourceEdited(item);
        break;
    case ProxyColumn:
        proxyEdited(item);
        break;
    case AuthenticationColumn:
        authenticationEdited(item);
        break;
    default:
        break;
    }
}

void QVUXNetworkProxyWidget::sourceEdited(QStandardItem *item)
{
    const QString edited = item->text();
    const QString old = item->data(kSourceRole).toString();
    // Also ends the second round that restore() causes when it sets the cell back to its old text.
    if (old.isEmpty() || edited == old)
        return;

    const auto restore = [this, item, old](const QString &message) {
        QVUXMessageBox::showError(this, message);
        item->setText(old);
    };
    if (edited.isEmpty()) {
        restore(tr("Must specify a valid URL."));
        return;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (row != item->row() && model_->item(row, UrlColumn)->text() == edited) {
            restore(tr("Source URL must be unique."));
            return;
        }
    }
    if (edited.contains(',')) {
        restore(tr("A URL cannot hold a comma."));
        return;
    }

    QStringList list = fields();
    const int first = QVUXFindProxyEntry(list, old);
    if (first < 0)
        return;
    list[first + Source] = edited;
    setFields(list);
    // Later lookups for this row use the key, so it has to follow the new address; with the old
    // one they would find no entry.
    setRowKey(item->row(), edited);
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::proxyEdited(QStandardItem *item)
{
    const QString text = item->text();
    const int colon = text.lastIndexOf(':');
    // colon == 0 is a port without a host, as in ":8080".
    if (text == kProxyPlaceholder || colon == 0 || text.contains(',')) {
        QVUXMessageBox::showError(this, tr("Must specify a valid URL."));
        // Comes back here as a change to no proxy.
        item->setText(QString());
        return;
    }

    QStringList list = fields();
    const int first = QVUXFindProxyEntry(list, item->data(kSourceRole).toString());
    if (first < 0 || first + QVUXProxyMapFieldCount > list.size())
        return;
    if (text == shownProxy(list[first + ProxyUrl], list[first + Port]))
        return;

    QString proxy = text;
    QString port = QStringLiteral("0");
    const QString beforeColon = text.left(colon).toLower();
    // The colon of "socks5://" and the like ends a scheme, not a host.
    const bool endsScheme = text.mid(colon + 1).startsWith(QLatin1String("//"));
    if (colon != -1 && !endsScheme && beforeColon != "http" && beforeColon != "https") {
        proxy = text.left(colon);
        port = text.mid(colon + 1);
        // If digits follow the colon, their first run is kept, so "8080/x" gives "8080".
        static const QRegularExpression digits(R"((\d+))");
        if (const QRegularExpressionMatch match = digits.match(port); match.hasMatch())
            port = match.captured(1);
    }
    list[first + ProxyUrl] = proxy;
    list[first + Port] = port;
    // Stored before the check box is touched: authenticationEdited() reads and writes the map
    // itself, and saving this older list after it would undo its change.
    setFields(list);

    QStandardItem *authentication = model_->item(item->row(), AuthenticationColumn);
    authentication->setEnabled(true);
    if (proxy.isEmpty()) {
        // Goes through authenticationEdited() while still enabled, which stores "false".
        authentication->setCheckState(Qt::Unchecked);
        authentication->setEnabled(false);
    }
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::authenticationEdited(QStandardItem *item)
{
    // A disabled cell cannot stay ticked. Unticking it comes back here once more and ends, and
    // nothing is stored.
    if (!item->isEnabled()) {
        if (item->checkState() != Qt::Unchecked)
            item->setCheckState(Qt::Unchecked);
        return;
    }
    const bool checked = item->checkState() == Qt::Checked;
    QStringList list = fields();
    const int first = QVUXFindProxyEntry(list, item->data(kSourceRole).toString());
    if (first < 0 || first + QVUXProxyMapFieldCount > list.size())
        return;
    const QString stored = QLatin1String(checked ? "true" : "false");
    // Stops a change that matches the map already, which would otherwise go on to open the dialog
    // for a ticked box.
    if (list[first + AuthRequired] == stored)
        return;
    list[first + AuthRequired] = stored;
    // Stored before the dialog opens, so that its login box is already ticked. Cancelling the
    // dialog leaves "true" in the map.
    setFields(list);
    if (checked) {
        // onEdit() works on the current row, so this one is made current, by its index in the
        // sorted view.
        table_->tableView()->setCurrentIndex(sortModel_->mapFromSource(item->index()));
        editingLogin_ = true;
        onEdit();
        editingLogin_ = false;
    }
    emit proxyTableModified();
}

void QVUXNetworkProxyWidget::onRowSelectionChanged()
{
    edit_->setEnabled(table_->tableView()->currentIndex().isValid());
}
