// Editing, re-authenticating and testing a connection of the table, and making it public or
// private. The connection dialogs store what they edit; the table only mirrors the result.

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "connections/QVUXWebConnectionDlg.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXOAuthV1Connection.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/core/Connect.h"
#include "platform/formats/FormatConnections.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "settings/connections/QVUXNamedConnectionWidget.h"

#include <QPointer>
#include <QStandardItemModel>

namespace {

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// Whether the sign-in handed over anything to store.
bool yieldsResult(const ScopedDialog<QVUXOAuthDialog> &dialog)
{
    return dialog.accepted() && !(dialog->token().isEmpty() && dialog->code().isEmpty());
}

} // namespace

void QVUXNamedConnectionWidget::onEdit()
{
    const QModelIndex current = currentSourceIndex();
    if (!current.isValid())
        return;
    IVUXNamedConnection *connection = connectionAt(current.row());
    if (!connection)
        return;

    if (connection->getType() == VUX_NamedConnectionType::OAuthV2) {
        reauthenticateOAuthV2(*connection);
    } else if (connection->getType() == VUX_NamedConnectionType::OAuthV1) {
        reauthenticateOAuthV1(*connection);
    } else {
        const QString service = model_->item(current.row(), ServiceColumn)->text();
        const QPointer self(this);
        auto edited = editInDialog(*connection, service);
        if (self && edited)
            showEdited(current.row(), std::move(edited), service);
    }
}

std::unique_ptr<IVUXNamedConnection>
QVUXNamedConnectionWidget::editInDialog(const IVUXNamedConnection &connection,
                                        const QString &service)
{
    if (const auto *database = dynamic_cast<const IVUXDatabaseConnection *>(&connection)) {
        const QString format = ui::param::model::getFormatForFamily(service);
        if (format.isEmpty())
            return nullptr;
        const ScopedDialog<QVUXDatabaseConnectionDlg> dialog(format, this);
        dialog->setNamedConnection(database, true);
        if (!dialog.accepted())
            return nullptr;
        return dialog->releaseConnection();
    }
    const ScopedDialog<QVUXWebConnectionDlg> dialog(this);
    dialog->setNamedConnection(&connection, true);
    if (!dialog.accepted())
        return nullptr;
    return dialog->releaseConnection();
}

void QVUXNamedConnectionWidget::showEdited(int sourceRow,
                                           std::unique_ptr<IVUXNamedConnection> edited,
                                           const QString &service)
{
    const QString oldName = nameAt(sourceRow);
    const QString oldOwner = ownerAt(sourceRow);
    const QString name = edited->getName();
    const QString owner = edited->getOwner();
    cacheFor(oldOwner).erase(oldName);
    cacheFor(owner).try_emplace(name, std::move(edited));
    if (name == oldName && owner == oldOwner)
        return;

    QStandardItem *nameItem = model_->item(sourceRow, NameColumn);
    {
        const QVUXBlockSignals blocker(model_);
        nameItem->setData(name, NameRole);
    }
    nameItem->setText(name);
    model_->item(sourceRow, ServiceColumn)->setText(service);
    QStandardItem *publicItem = model_->item(sourceRow, PublicColumn);
    const QVUXBlockSignals blocker(model_);
    publicItem->setData(owner, OwnerRole);
    publicItem->setCheckState(owner.isEmpty() ? Qt::Checked : Qt::Unchecked);
    table_->viewport()->update();
}

void QVUXNamedConnectionWidget::reauthenticateOAuthV2(IVUXNamedConnection &connection)
{
    auto &oauth = static_cast<IVUXOAuthV2Connection &>(connection);
    std::unique_ptr<IVUXOAuthV2WebService> service;
    try {
        service = narrowTo<IVUXOAuthV2WebService>(oauth.getWebService());
    } catch (const WebServiceException &error) {
        QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Warning);
    }
    if (!service)
        return;

    const QPointer self(this);
    const ScopedDialog<QVUXOAuthDialog> dialog(*service, this);
    dialog->setVerifySslCerts(oauth.getVerifySslCerts(*service));
    if (!yieldsResult(dialog) || !self)
        return;
    dialog->updateConnectionWithDlgValues(oauth);
    storeReauthenticated(oauth);
}

void QVUXNamedConnectionWidget::reauthenticateOAuthV1(IVUXNamedConnection &connection)
{
    auto &oauth = static_cast<IVUXOAuthV1Connection &>(connection);
    std::unique_ptr<IVUXOAuthV1WebService> service;
    try {
        service = narrowTo<IVUXOAuthV1WebService>(oauth.getWebService());
    } catch (const WebServiceException &error) {
        QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Warning);
    }
    if (!service)
        return;

    OAuthRequestToken requestToken;
    try {
        const QVUXSetCursor waitCursor;
        requestToken = service->requestToken(oauth.getVerifySslCerts(*service));
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(
            this,
            tr("Unable to obtain request token from the web service '%0'").arg(service->getName()),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return;
    }

    const QPointer self(this);
    const ScopedDialog<QVUXOAuthDialog> dialog(*service, requestToken, this);
    if (!yieldsResult(dialog) || !self)
        return;
    oauth.setTokens(dialog->token(), dialog->tokenSecret());
    storeReauthenticated(oauth);
}

bool QVUXNamedConnectionWidget::storeReauthenticated(IVUXNamedConnection &connection)
{
    try {
        const QVUXSetCursor waitCursor;
        manager().updateNamedConnection(connection);
        return true;
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to update connection. Please try again."),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return false;
    }
}

void QVUXNamedConnectionWidget::onTest()
{
    const QModelIndex current = currentSourceIndex();
    if (!current.isValid())
        return;
    const auto *database =
        dynamic_cast<const IVUXDatabaseConnection *>(connectionAt(current.row()));
    if (!database)
        return;
    const QString format =
        ui::param::model::getFormatForFamily(model_->item(current.row(), ServiceColumn)->text());
    if (format.isEmpty())
        return;
    const ScopedDialog<QVUXDatabaseConnectionDlg> dialog(format, this);
    dialog->setNamedConnection(database, true);
    dialog->onTest();
}

void QVUXNamedConnectionWidget::onDoubleClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const IVUXNamedConnection *connection = connectionAt(proxyModel_->mapToSource(index).row());
    if (!connection || connection->getType() == VUX_NamedConnectionType::OAuthV2
        || connection->getType() == VUX_NamedConnectionType::OAuthV1)
        return;
    table_->setCurrentIndex(index);
    onEdit();
}

void QVUXNamedConnectionWidget::onItemChanged(QStandardItem *item)
{
    if (filling_ || writingRow_ || !item || item->column() != PublicColumn)
        return;
    IVUXNamedConnection *connection = connectionAt(item->row());
    if (!connection)
        return;
    const QVUXBlockSignals blocker(model_);
    changeOwner(*item, *connection);
}

void QVUXNamedConnectionWidget::changeOwner(QStandardItem &publicItem,
                                            IVUXNamedConnection &connection)
{
    const QString owner =
        publicItem.checkState() == Qt::Checked ? QString() : manager().getDefaultOwner();
    const QString oldOwner = connection.getOwner();
    if (owner == oldOwner)
        return;

    const QString name = connection.getName();
    connection.setOwner(owner);
    try {
        const QVUXSetCursor waitCursor;
        manager().updateNamedConnection(connection);
    } catch (const WebServiceException &error) {
        connection.setOwner(oldOwner);
        publicItem.setCheckState(oldOwner.isEmpty() ? Qt::Checked : Qt::Unchecked);
        table_->viewport()->update();
        QVUXMessageBox::showWarning(this, tr("Unable to update connection name."),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return;
    }
    publicItem.setData(owner, OwnerRole);
    forget(name);
}
