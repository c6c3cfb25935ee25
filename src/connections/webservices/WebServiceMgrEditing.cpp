// The manager's editing flow: showing, building, saving, adding, switching, closing and removing.

#include "connections/webservices/QVUXWebServiceMgr.h"

#include "connections/webservices/QVUXWebServiceView.h"
#include "connections/webservices/WebServiceMgrSupport.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTimer>

namespace {

using Kind = VUX_NamedConnectionType;

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// What a new service that is not based on another starts with.
void applyTemplate(IVUXWebService &service)
{
    if (auto *oauth = dynamic_cast<IVUXOAuthV2WebService *>(&service)) {
        oauth->setRefreshTokenParameters("client_id=[CLIENT_ID]&client_secret=[CLIENT_SECRET]&"
                                         "refresh_token=[REFRESH_TOKEN]&response_type="
                                         "refresh_token");
    } else if (auto *token = dynamic_cast<IVUXTokenService *>(&service)) {
        token->setTokenRequestData("user=[<user key name>]&password=[<password key name>]");
        token->setTokenObjectKey("serviceResponse.token");
        token->setHeaderFormat("Authorization: token=[TOKEN]");
    }
}

Kind kindOfPage(int page)
{
    switch (page) {
    case QVUXWebServiceMgr::OAuth2Page:
        return Kind::OAuthV2;
    case QVUXWebServiceMgr::BasicPage:
        return Kind::HttpAuthentication;
    case QVUXWebServiceMgr::OAuth1Page:
        return Kind::OAuthV1;
    default:
        return Kind::Token;
    }
}

} // namespace

QWidget *QVUXWebServiceMgr::paneFor(const IVUXWebService &service) const
{
    if (dynamic_cast<const IVUXOAuthV2WebService *>(&service))
        return stack_->widget(OAuth2Page);
    if (dynamic_cast<const IVUXOAuthV1WebService *>(&service))
        return stack_->widget(OAuth1Page);
    if (dynamic_cast<const IVUXBasicService *>(&service))
        return stack_->widget(BasicPage);
    return stack_->widget(TokenPage);
}

void QVUXWebServiceMgr::loadWebService(const QListWidgetItem *item)
{
    if (!item)
        return;
    if (isVUXHubItem(item)) {
        loadHubItem(*item);
        return;
    }

    const QString name = item->data(NameRole).toString();
    std::unique_ptr<IVUXWebService> service;
    try {
        service = manager().getWebService(name);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(this,
                                    tr("Unable to retrieve web service '%0'.").arg(item->text()),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
    }
    bool readOnly = false;
    stored_ = bool(service);
    if (!service) {
        service = newServiceFor(*item, readOnly);
        service->setName(name);
    }

    stack_->setCurrentWidget(paneFor(*service));
    overview_->show();
    currentPane_ = qobject_cast<QVUXWebServiceView *>(stack_->currentWidget());
    paneValid_ = true;
    currentPane_->load(service.get(), readOnly);

    setupLabel_->setText(service->getSetupInstructions());
    setupMarkdown_ = service->getSetupInstructionsMarkdown();
    connectionLabel_->setText(service->getConnectionDescription());
    connectionMarkdown_ = service->getConnectionDescriptionMarkdown();
    connectionBox_->setIsOpen(!connectionLabel_->text().isEmpty());
    nameEdit_->setText(service->getName());
    nameEdit_->setReadOnly(service->isNameReadOnly());
    helpLabel_->setText(service->getHelpLinks());
    removeButton_->setEnabled(true);
    if (currentPane_->exportButton())
        currentPane_->exportButton()->setVisible(!service->isReadOnly());

    const bool derived = service->hasBaseService();
    // A service without a base must not show, or be saved with, an earlier service's base.
    createdFromValue_->setText(derived ? service->getBaseServiceName() : QString());
    createdFromValue_->setVisible(derived);
    createdFromCaption_->setVisible(derived);
    if (!derived && service->isReadOnly()) {
        removeButton_->setEnabled(false);
        nameEdit_->setReadOnly(true);
    }
    for (QPushButton *edit : {editSetupButton_, editConnectionButton_, editHelpButton_})
        edit->setVisible(!service->isReadOnly());

    setSubTitle(*service);
    saveButton_->setEnabled(false);
    saveButton_->setText(tr("Apply"));
    loadedName_ = nameEdit_->text();
    setWebServiceSize();
}

std::unique_ptr<IVUXWebService> QVUXWebServiceMgr::newServiceFor(const QListWidgetItem &item,
                                                                 bool &readOnly)
{
    const QString name = item.data(NameRole).toString();
    if (!baseServiceName_.isEmpty()) {
        std::unique_ptr<IVUXWebService> base;
        QString reason;
        try {
            base = manager().getWebService(baseServiceName_);
        } catch (const WebServiceException &error) {
            reason = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
        }
        if (base) {
            base->setBaseServiceName(baseServiceName_);
            QString instructions = base->getSetupInstructions();
            const int paragraph = instructions.indexOf("<p");
            instructions.insert(std::max(paragraph, 0),
                                tr("Created From %0.<br>").arg(baseServiceName_.toHtmlEscaped()));
            base->setSetupInstructions(instructions);
            return base;
        }
        QVUXMessageBox::showWarning(this,
                                    tr("Unable to load web service %0.  Creating new service "
                                       "that does not reference any web service.")
                                        .arg(baseServiceName_),
                                    reason);
    }

    if (std::unique_ptr<IVUXWebService> service = manager().createWebService(nextKind_)) {
        applyTemplate(*service);
        return service;
    }
    QVUXMessageBox::showError(this, tr("Unable to load web service %0.  Displaying an empty oauth "
                                       "service as a placeholder.")
                                        .arg(name));
    std::unique_ptr<IVUXWebService> placeholder = manager().createWebService(Kind::OAuthV2);
    placeholder->setSetupInstructions(
        "<center><big><b><style>red{color:rgb(184,9,9);}</style><red><br><br>"
        + tr("Unable to load %0").arg(name.toHtmlEscaped()) + "</red></big></b></center>");
    readOnly = true;
    return placeholder;
}

std::unique_ptr<IVUXWebService> QVUXWebServiceMgr::getWebServiceFromPane()
{
    std::unique_ptr<IVUXWebService> service;
    if (createdFromValue_->isHidden()) {
        service = manager().createWebService(kindOfPage(stack_->currentIndex()));
    } else {
        const QString base = createdFromValue_->text();
        QString reason;
        try {
            service = manager().getWebService(base);
        } catch (const WebServiceException &error) {
            reason = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
        }
        if (!service) {
            QVUXMessageBox::showError(this, tr("Unable to retrieve web service '%0'.").arg(base),
                                      reason);
            return nullptr;
        }
        service->setBaseServiceName(base);
    }
    service->setName(nameEdit_->text());
    service->setSetupInstructions(setupLabel_->text());
    service->setSetupInstructionsMarkdown(setupMarkdown_);
    service->setConnectionDescription(connectionLabel_->text());
    service->setConnectionDescriptionMarkdown(connectionMarkdown_);
    service->setHelpLinks(helpLabel_->text());
    currentPane_->store(service.get());
    return service;
}

bool QVUXWebServiceMgr::saveCurrentWebService(QListWidgetItem *item)
{
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const std::unique_ptr<IVUXWebService> service = getWebServiceFromPane();
    if (!service)
        return false;
    // A stored service replaces itself, under its new name if it was renamed.
    const QString oldName = stored_ ? loadedName_ : QString();
    try {
        manager().saveWebService(*service, oldName);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Web Service was not successfully saved."),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return false;
    }
    item->setText(service->getDisplayName());
    item->setData(NameRole, service->getName());
    setSubTitle(false, !createdFromValue_->text().isEmpty(), service->getDisplayName());
    loadedName_ = nameEdit_->text();
    saveButton_->setEnabled(false);
    stored_ = true;
    currentPane_->clearModified();
    return true;
}

void QVUXWebServiceMgr::onSave()
{
    QListWidgetItem *item = list_->currentItem();
    if (!item)
        return;
    if (isVUXHubItem(item))
        downloadHubItem(*item);
    else
        saveCurrentWebService(item);
}

void QVUXWebServiceMgr::onNewOAuthService()
{
    onNewService(Kind::OAuthV2);
}

void QVUXWebServiceMgr::onNewTokenService()
{
    onNewService(Kind::Token);
}

void QVUXWebServiceMgr::onNewBasicService()
{
    onNewService(Kind::HttpAuthentication);
}

void QVUXWebServiceMgr::onNewService(Kind kind)
{
    nextKind_ = kind;
    baseServiceName_.clear();
    addNewItem();
}

void QVUXWebServiceMgr::addNewItem()
{
    QSet<QString> taken;
    for (int row = 0; row < list_->count(); ++row)
        taken << list_->item(row)->data(NameRole).toString();
    const QString name = QVUXUniqueName(tr("New Web Service"), taken);

    QListWidgetItem *former = list_->currentItem();
    QListWidgetItem *item = createWebServiceItem(name, list_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->scrollToBottom();

    // The list's own signal asks about unsaved changes once; its answer decides.
    const QPointer self(this);
    list_->setCurrentItem(item);
    if (!self)
        return;
    if (!lastChangeAccepted_) {
        itemToRestore_ = nullptr;
        {
            const QSignalBlocker blocker(list_);
            list_->setCurrentItem(former);
        }
        destroyItem(item);
        return;
    }
    nameEdit_->setText(name);
    nameEdit_->setFocus();
    nameEdit_->selectAll();
    paneValid_ = true;
    updateSaveButton();
}

void QVUXWebServiceMgr::onCreateFromService(const QString &name)
{
    baseServiceName_ = name;
    std::unique_ptr<IVUXWebService> service;
    QString reason;
    try {
        service = manager().getWebService(name);
    } catch (const WebServiceException &error) {
        reason = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
    }
    if (!service) {
        QVUXMessageBox::showError(this, tr("Unable to retrieve web service '%0'.").arg(name),
                                  reason);
        return;
    }
    if (service->hasBaseService()) {
        QVUXMessageBox::showError(this, tr("Unable to create a web service from %0.").arg(name),
                                  tr("You are unable to create a new web service from a web "
                                     "service that is already based on a different service."));
        return;
    }
    if (dynamic_cast<IVUXBasicService *>(service.get())) {
        QVUXMessageBox::showError(this, tr("Unable to create a web service from %0.").arg(name),
                                  tr("You are unable to create a new web service from a web "
                                     "service based on HTTP authentication."));
        return;
    }
    nextKind_ = service->getType();
    addNewItem();
}

void QVUXWebServiceMgr::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    lastChangeAccepted_ = onCurrentChange(current, previous);
}

bool QVUXWebServiceMgr::onCurrentChange(QListWidgetItem *current, QListWidgetItem *previous)
{
    removeButton_->setEnabled(current);
    if (!current || changingList_)
        return true;

    const bool ask =
        previous && previous != current && nameEdit_->text() != current->data(NameRole).toString()
        && !isVUXHubItem(previous) && (saveButton_->isEnabled() || !nameRule_->lastResult());
    if (ask) {
        const bool nameTaken = !nameRule_->lastResult();
        const QPointer self(this);
        const auto answer =
            nameTaken
                ? QMessageBox::question(nullptr, tr("Web Service Modified"),
                                        tr("The web service name %0 is already in use. Do you "
                                           "wish to discard the modifications made to %1")
                                            .arg(nameEdit_->text(), previous->text()),
                                        QMessageBox::Discard | QMessageBox::Cancel,
                                        QMessageBox::NoButton)
                : QMessageBox::question(
                    nullptr, tr("Web Service Modified"),
                    tr("Do you wish to save the modifications made to %0?").arg(previous->text()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QMessageBox::NoButton);
        if (!self)
            return false;
        bool goOn = false;
        if (answer == QMessageBox::Save) {
            goOn = saveCurrentWebService(previous);
        } else if (answer == QMessageBox::Discard) {
            saveButton_->setEnabled(false);
            currentPane_->setUnmodified();
            if (!stored_)
                destroyItem(previous);
            goOn = true;
        }
        if (!goOn) {
            itemToRestore_ = previous;
            QTimer::singleShot(0, this, &QVUXWebServiceMgr::onCurrentChangeTimer);
            return false;
        }
    }
    loadWebService(current);
    return true;
}

void QVUXWebServiceMgr::onCurrentChangeTimer()
{
    if (!itemToRestore_)
        return;
    QListWidgetItem *item = std::exchange(itemToRestore_, nullptr);
    const QSignalBlocker blocker(list_);
    list_->setCurrentItem(item);
    item->setSelected(true);
}

void QVUXWebServiceMgr::destroyItem(QListWidgetItem *item)
{
    if (item == itemToRestore_)
        itemToRestore_ = nullptr;
    const QScopedValueRollback changing(changingList_, true);
    delete list_->takeItem(list_->row(item));
}

void QVUXWebServiceMgr::loadCurrentOrHint()
{
    if (QListWidgetItem *current = list_->currentItem())
        loadWebService(current);
    else
        showHint();
    removeButton_->setEnabled(list_->currentItem());
}

void QVUXWebServiceMgr::onClose()
{
    QListWidgetItem *item = list_->currentItem();
    if (saveButton_->isEnabled() && item && !isVUXHubItem(item)) {
        const QPointer self(this);
        const auto answer = QMessageBox::question(
            nullptr, tr("Web Service Modified"),
            tr("The web service '%0' has been modified. Do you want to save the modifications?")
                .arg(item->text()),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
        if (!self)
            return;
        if (answer == QMessageBox::Save) {
            if (!saveCurrentWebService(item))
                return;
        } else if (answer != QMessageBox::Discard) {
            return;
        }
    }
    accept();
}

void QVUXWebServiceMgr::onRemove()
{
    QListWidgetItem *item = list_->currentItem();
    if (!item)
        return;
    const QString name = item->data(NameRole).toString();
    const QString text = item->text();
    const QPointer self(this);
    const auto answer = QVUXMessageBox::showMessageBox(
        this, {.icon = QMessageBox::Question,
               .text = tr("Are you sure you wish to remove web service '%0'").arg(text),
               .informativeText = tr("Removing a web service will also remove all saved "
                                     "connections associated with the service."),
               .buttons = QMessageBox::Ok | QMessageBox::Cancel,
               .defaultButton = QMessageBox::Cancel});
    if (!self || answer != QMessageBox::Ok)
        return;
    try {
        manager().deleteWebService(name);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to delete web service %0.").arg(text),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return;
    }
    saveButton_->setEnabled(false);
    currentPane_->setUnmodified();
    for (QAction *action : createFromMenu_->actions()) {
        if (action->text() == name) {
            createFromMenu_->removeAction(action);
            delete action;
            break;
        }
    }
    destroyItem(item);
    loadCurrentOrHint();
}
