// What QVUXWebConnectionDlg does when it is accepted: sign in as the service demands, then store.

#include "connections/ConnectionForms.h"
#include "connections/ConnectionIdentityFields.h"
#include "connections/QVUXGetAuthorizationHeaderThread.h"
#include "connections/QVUXWebConnectionDlg.h"
#include "connections/QVUXWebServiceProgressDlg.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXOAuthV1Connection.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/connections/objects/IVUXOAuthV2Connection.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QStackedWidget>

using namespace ui::param::model;

namespace {

// A parameter that the form lacks reads the same as one left blank: both give an empty string.
QString valueIn(const Form &form, const QString &name)
{
    const Parameter *parameter = form.parameterByName(name);
    return parameter ? parameter->value() : QString();
}

// The results are read only after acceptance, and either a token or a code is enough. An accepted
// dialog with neither counts as cancelled.
bool yieldsResult(const ScopedDialog<QVUXOAuthDialog> &dialog)
{
    return dialog.accepted() && !(dialog->token().isEmpty() && dialog->code().isEmpty());
}

} // namespace

void QVUXWebConnectionDlg::accept()
{
    // Nothing is selected, for instance because the list of services could not be retrieved.
    if (webServiceName().isEmpty())
        return;

    auto *manager = QVUXNamedConnectionMgr::instance();
    std::unique_ptr<IVUXWebService> service;
    QString reason;
    try {
        // Looked up afresh, since the dialog keeps no service object from the time of the
        // selection.
        service = manager->getWebService(webServiceName());
    } catch (const WebServiceException &error) {
        reason = manager->getWebServiceErrorMsg(error);
    }
    // Also covers a null result without an exception, in which case the reason is empty.
    if (!service) {
        QVUXMessageBox::showError(
            this,
            tr("Unable to retrieve web service '%0'. Please try again.").arg(webServiceName()),
            reason);
        return;
    }
    // The service could not be read when it was chosen, so the user has yet to see its form.
    if (pageOf(*service) != formStack_->currentWidget()) {
        // Shows the right form and leaves the dialog open; the user fills it in and accepts again.
        changeSelectedService();
        return;
    }

    // Covers the sign-in as well as the storing, so a WebServiceException that escapes authorize()
    // is reported here too.
    try {
        ConnectionPtr connection = authorize(*service);
        if (!connection)
            return;
        manager->updateNamedConnection(*connection);
        // Set only once the manager has stored the connection, so after a failure
        // createdConnectionName() still returns what it did before.
        connection_ = std::move(connection);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to store connection. Please try again."),
                                  manager->getWebServiceErrorMsg(error));
        return;
    }
    QVUXDialog::accept();
}

// The common start of every kind of connection: created for the service, given the name and other
// identity fields, and then the certificate choice. The callers add the credentials or tokens.
template<typename Connection>
std::unique_ptr<Connection>
QVUXWebConnectionDlg::createConnection(const IVUXWebService &service) const
{
    auto connection =
        narrowTo<Connection>(QVUXNamedConnectionMgr::instance()->createNamedConnection(service));
    identity_->applyTo(*connection);
    // Written only where it differs from the service's setting. With the service at yes, a ticked
    // box calls nothing, while an unticked one stores false.
    if (verifiesSslCerts(service) != service.getVerifySslCerts())
        connection->setVerifySslCerts(verifiesSslCerts(service));
    return connection;
}

QVUXWebConnectionDlg::ConnectionPtr QVUXWebConnectionDlg::authorize(const IVUXWebService &service)
{
    // A connection that an import held back signs in at the service's new place once the user
    // allows it; the connection stored then may go wherever its service says.
    if (editedSignInOrigins_) {
        QStringList added;
        // Only origins that are new to the connection count. If it may use A and the service now
        // names A and B, the question mentions B; if the service names just A, nothing is asked.
        for (const QString &origin : IVUXWebConnection::signInOriginsOf(service)) {
            if (!editedSignInOrigins_->contains(origin))
                added << origin;
        }
        if (!added.isEmpty()
            && !QVUXMessageBox::showQuestion(
                this,
                tr("Send the sign-in of the web connection '%1' to %2?")
                    .arg(identity_->nameEdit()->text(), added.join(", ")),
                tr("An import has moved the sign-in of the web service '%1' there from %2.")
                    .arg(service.getName(), editedSignInOrigins_->isEmpty()
                                                ? tr("an address of the connection's own")
                                                : editedSignInOrigins_->join(", ")),
                tr("Sign In Elsewhere")))
            return nullptr;
    }
    if (const auto *oauth2 = dynamic_cast<const IVUXOAuthV2WebService *>(&service))
        return signIn(*oauth2);
    if (const auto *oauth1 = dynamic_cast<const IVUXOAuthV1WebService *>(&service))
        return signIn(*oauth1);
    if (const auto *token = dynamic_cast<const IVUXTokenService *>(&service))
        return createTokenConnection(*token);
    // The cast to a reference throws std::bad_cast for a service that is not basic, so a new kind
    // of service needs its own branch above.
    return createBasicConnection(dynamic_cast<const IVUXBasicService &>(service));
}

QVUXWebConnectionDlg::ConnectionPtr
QVUXWebConnectionDlg::createBasicConnection(const IVUXBasicService &service) const
{
    // The page is there because accept() goes on only when the service's page is the one shown.
    const Form &form = *pageOf(service)->query();
    auto connection = createConnection<IVUXBasicConnection>(service);
    // The method on the page counts only if the service defers it. Otherwise the connection stores
    // Deferred, which setValueHelper() takes as having no method of its own.
    connection->setAuthenticationMethod(
        service.getAuthenticationMethod() == HttpAuthenticationMethod::Deferred
            ? HttpAuthenticationMethod(valueIn(form, kAuthType).toInt())
            : HttpAuthenticationMethod::Deferred);
    connection->setUserName(valueIn(form, kUserName));
    connection->setPassword(valueIn(form, kPassword));
    // New credentials have yet to be allowed anywhere; a rename or a new method keeps the servers.
    if (!editedOrigins_.isEmpty() && connection->getUserName() == editedUserName_
        && QVUXStoredPasswordText(connection->getPassword())
               == QVUXStoredPasswordText(editedPassword_)) {
        for (const QString &origin : editedOrigins_)
            connection->allowOrigin(origin);
    }
    return connection;
}

QVUXWebConnectionDlg::ConnectionPtr
QVUXWebConnectionDlg::createTokenConnection(const IVUXTokenService &service)
{
    const QVUXQueryView &page = *pageOf(service);
    NamedValues parameters = valuesOf(page);
    // The certificate choice sits on the same page but is no token parameter; createConnection()
    // stores it separately. removeOne() looks for an equal pair of name and value, so the value is
    // read from the page first.
    parameters.removeOne({kVerifySslCerts, valueIn(*page.query(), kVerifySslCerts)});

    auto connection = createConnection<IVUXTokenConnection>(service);
    connection->setParameters(parameters);
    if (hasHandshake(service, service.getName(), *page.query())
        && !obtainTokenOrConsent(*connection))
        return nullptr;
    return connection;
}

QVUXWebConnectionDlg::ConnectionPtr
QVUXWebConnectionDlg::signIn(const IVUXOAuthV2WebService &service)
{
    const ScopedDialog<QVUXOAuthDialog> dialog(service, this);
    // Has to precede yieldsResult(), which waits for the dialog's outcome, for the sign-in to
    // follow the check box.
    dialog->setVerifySslCerts(verifiesSslCerts(service));
    if (!yieldsResult(dialog))
        return nullptr;

    // Created only after a successful sign-in, so a cancelled one leaves nothing behind.
    auto connection = createConnection<IVUXOAuthV2Connection>(service);
    dialog->updateConnectionWithDlgValues(*connection);
    return connection;
}

QVUXWebConnectionDlg::ConnectionPtr
QVUXWebConnectionDlg::signIn(const IVUXOAuthV1WebService &service)
{
    // This protocol needs a request token before the user can sign in, and the dialog is
    // constructed with it.
    OAuthRequestToken requestToken;
    try {
        // Lives only inside the try block, so the normal cursor is back before the error message
        // or the sign-in dialog appears.
        const QVUXSetCursor waitCursor;
        requestToken = service.requestToken(verifiesSslCerts(service));
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(
            this,
            tr("Unable to obtain request token from the web service '%0'").arg(service.getName()),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return nullptr;
    }

    const ScopedDialog<QVUXOAuthDialog> dialog(service, requestToken, this);
    if (!yieldsResult(dialog))
        return nullptr;

    auto connection = createConnection<IVUXOAuthV1Connection>(service);
    connection->setTokens(dialog->token(), dialog->tokenSecret());
    return connection;
}

bool QVUXWebConnectionDlg::obtainTokenOrConsent(IVUXTokenConnection &connection)
{
    // With its identifier the connection would write the token over the stored one that it may yet
    // not replace.
    const QString identifier = connection.getIdentifier();
    connection.setIdentifier({});

    QVUXGetAuthorizationHeaderThread thread(connection);
    const ScopedDialog<QVUXWebServiceProgressDlg> progress(
        tr("Authorizing"), tr("Authorizing connection for %0").arg(webServiceName()), this);
    // The progress dialog ignores reject(), so this signal is what closes it. Being queued, it
    // also works when the thread finishes before the dialog's event loop starts: the call waits
    // there until the loop runs.
    connect(&thread, &QThread::finished, progress.get(), &QDialog::accept, Qt::QueuedConnection);
    thread.start();
    const bool completed = progress.accepted();
    // Only when this dialog has been destroyed meanwhile is the request still under way.
    thread.quit();
    thread.wait();
    // Put back only after wait(), as the thread uses the connection until then, and before any
    // return, as the connection may still be stored under it.
    connection.setIdentifier(identifier);
    // The progress dialog is a child of this one, so if it is gone this dialog may be gone too.
    // Returning false leads out through createTokenConnection(), authorize() and accept() without
    // touching a member.
    if (!progress.get())
        return false;
    if (completed && thread.succeeded())
        return true;

    const QVUXMessageBox::Options question{
        .icon = QMessageBox::Question,
        .title = tr("Access Token Generation Failed"),
        .text = tr("Unable to authenticate using the specified connection information"),
        .informativeText = tr("Do you still wish to save this connection information?"),
        .detailedText = thread.failureReason(),
        .buttons = QMessageBox::Yes | QMessageBox::No};
    // Yes saves the connection although no token was obtained. No returns false, so nothing is
    // stored and the dialog stays open for corrections.
    return QVUXMessageBox::showMessageBox(this, question) == QMessageBox::Yes;
}

// The two pages for basic services have no such check box, so the service's own setting applies
// there and createConnection() finds no difference to store.
bool QVUXWebConnectionDlg::verifiesSslCerts(const IVUXWebService &service) const
{
    const Parameter *choice = pageOf(service)->query()->parameterByName(kVerifySslCerts);
    return choice ? choice->value() == "yes" : service.getVerifySslCerts();
}

// Decides both the button text in okTextFor() and whether createTokenConnection() requests a
// token, so the two agree. With Windows credentials the Vux server service needs no request, even
// if it has token generation enabled.
bool QVUXWebConnectionDlg::hasHandshake(const IVUXTokenService &service, const QString &serviceName,
                                        const Form &form)
{
    if (serviceName == vuxserver::kServiceName
        && valueIn(form, vuxserver::kUseWindowsCredentials) == "yes")
        return false;
    return service.isTokenGenerationEnabled();
}
