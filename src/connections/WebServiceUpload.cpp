/*
 * Lets the user send a web service to a server through one dialog that is shown again until the
 * upload works or is abandoned. The service's type picks the extra form lines given to the
 * connection widget, and the answers are read back from its form under the same parameter names.
 * Each attempt connects, lists the services already there and then uploads, in that order. A
 * failed step leads back to the dialog, while cancelling or refusing to overwrite ends with false.
 */
#include "connections/WebServiceUpload.h"

#include "connections/server/QVUXServerConnectionWidget.h"
#include "connections/server/ServerConnectionForms.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/objects/IVUXWebService.h"
#include "platform/connections/server/QVUXServerUtil.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

namespace {

constexpr int kMinimumWidth = 500;

// Each kind names its parameters here, and detailsFrom looks them up by the same names, so a
// rename has to be made in both. A type that is neither OAuth version gets an empty list and so
// adds no lines to the form.
QStringList oauthLines(VUX_NamedConnectionType kind)
{
    const QString redirect = serverform::kRedirect;
    const QString group = QObject::tr("OAuth Information On Vux Server");
    switch (kind) {
    case VUX_NamedConnectionType::OAuthV2:
        return {"GUI NAMEDGROUP OAUTH_GRP MSG%CLIENT_ID%CLIENT_SECRET%" + redirect + ' ' + group,
                "GUI STRING CLIENT_ID " + QObject::tr("Client Id"),
                "GUI PASSWORD CLIENT_SECRET " + QObject::tr("Client Secret"),
                "GUI URL " + redirect + " \"\" " + QObject::tr("Redirect Url")};
    case VUX_NamedConnectionType::OAuthV1:
        return {"GUI NAMEDGROUP OAUTHV1_GROUP CONSUMER_KEY%CONSUMER_SECRET%CALLBACK_URL%" + redirect
                    + ' ' + group,
                "GUI STRING CONSUMER_KEY " + QObject::tr("Consumer Key"),
                "GUI PASSWORD CONSUMER_SECRET " + QObject::tr("Consumer Secret"),
                "GUI URL " + redirect + " \"\" " + QObject::tr("Callback URL")};
    default:
        return {};
    }
}

// A name the form lacks gives an empty string, which lets detailsFrom ask for the redirect before
// it knows whether the service uses OAuth at all.
QString valueOf(const ui::param::model::Form &form, const QString &name)
{
    const auto *parameter = form.parameterByName(name);
    return parameter ? parameter->value() : QString();
}

QVUXServerUtil::WebServiceDetails detailsFrom(const IVUXWebService &service,
                                              const ui::param::model::Form &form)
{
    QVUXServerUtil::WebServiceDetails details = QVUXServerUtil::toWebServiceDetails(service);
    const QString redirect = valueOf(form, serverform::kRedirect);
    if (service.getType() == VUX_NamedConnectionType::OAuthV2) {
        // The form's secret goes through QVUXRSADecrypt first, so details carry the decrypted
        // text.
        details.oauth2 = {valueOf(form, "CLIENT_ID"),
                          QVUXRSADecrypt(valueOf(form, "CLIENT_SECRET")), redirect};
    } else if (service.getType() == VUX_NamedConnectionType::OAuthV1) {
        details.oauth1 = {valueOf(form, "CONSUMER_KEY"),
                          QVUXRSADecrypt(valueOf(form, "CONSUMER_SECRET")), redirect};
    }
    return details;
}

} // namespace

bool uploadWebServiceToServer(const IVUXWebService &service, QWidget *parent)
{
    using Action = QVUXServerUtil::UploadAction;
    const QString name = service.getDisplayName();

    auto *widget = new QVUXServerConnectionWidget(oauthLines(service.getType()), parent);
    QVUXQueryDialog dialog(widget, parent);
    dialog.setWindowTitle(QObject::tr("Upload '%0' To Vux Server").arg(name));
    dialog.setMinimumWidth(kMinimumWidth);

    // The same dialog and widget serve each attempt, and the form is read anew after each
    // acceptance. A continue below goes back to this condition and so reopens the dialog.
    while (dialog.exec() == QDialog::Accepted) {
        const QVUXServerUtil::WebServiceDetails details = detailsFrom(service, *widget->query());
        const ui::server::command::Info server = widget->currentParameters();
        if (!QVUXServerUtil::connectForUploadingWebService(server, details.displayName, parent))
            continue;
        QStringList existing;
        if (!QVUXServerUtil::listWebServices(existing, parent))
            continue;

        Action action = Action::Add;
        // The clash is looked up by details.name, while the messages show the display name.
        if (existing.contains(details.name)) {
            if (!QVUXMessageBox::showQuestion(
                    parent,
                    QObject::tr("Web service '%0' already exists on '%1'").arg(name, server.url()),
                    QObject::tr("Do you wish to upload and overwrite the existing web service?"),
                    QObject::tr("Web Service Exists"))) {
                // A refusal ends the whole upload instead of returning to the server choice.
                return false;
            }
            action = Action::Overwrite;
        }
        if (!QVUXServerUtil::uploadWebService(action, details, parent))
            continue;
        QVUXMessageBox::showInformation(
            parent,
            QObject::tr("Successfully uploaded '%0' to Vux Server '%1'").arg(name, server.url()),
            {}, QObject::tr("Upload Successful"));
        return true;
    }
    return false;
}
