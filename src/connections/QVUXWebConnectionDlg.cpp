/*
 * Builds the form side of the web connection dialog: a list of services, a stack of parameter
 * pages and a description, which changeSelectedService() brings in line with the chosen service.
 * Basic services share two pages made in advance, while other services get their own page when
 * first chosen, kept in servicePages_ under the service name. Loading a connection first selects
 * its service, so that the page exists, and then writes the connection's values into that page.
 * What an edited connection held when it was loaded stays in the edited fields, for comparison
 * when the dialog is accepted.
 */
#include "connections/QVUXWebConnectionDlg.h"

#include "connections/ConnectionForms.h"
#include "connections/ConnectionIdentityFields.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/LinkOpener.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace ui::param::model;

namespace {

using DisplayWebService = QVUXNamedConnectionMgr::DisplayWebService;

bool isOAuth(const IVUXWebService &service)
{
    return service.getType() == VUX_NamedConnectionType::OAuthV2
           || service.getType() == VUX_NamedConnectionType::OAuthV1;
}

QString yesOrNo(bool yes)
{
    return yes ? QString("yes") : QString("no");
}

// Makes one entry of the method list: the encoded text, a comma and the number of the enum value.
// That number becomes the parameter's value, which createBasicConnection() turns back into the
// enum.
QString methodChoice(const QString &text, HttpAuthenticationMethod method)
{
    return QVUXQaptEncode(text) + ',' + QString::number(int(method));
}

// True when the service or its base is the Vux server service and its parameters include no
// authentication method. addServicePage() then uses the labelled kind of check box, as it does for
// services without tokens.
bool wantsLabelledSslCheckBox(const IVUXTokenService &service)
{
    const bool isServer = service.getName() == vuxserver::kServiceName
                          || service.getBaseServiceName() == vuxserver::kServiceName;
    return isServer && !service.getParameterNames().contains(vuxserver::kAuthenticationMethod);
}

void warn(QWidget *parent, const QString &text, const WebServiceException &error)
{
    QVUXMessageBox::showWarning(parent, text, QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
}

} // namespace

QVUXWebConnectionDlg::QVUXWebConnectionDlg(QWidget *parent)
    : QVUXWebConnectionDlg({}, parent)
{}

QVUXWebConnectionDlg::QVUXWebConnectionDlg(const QStringList &webServices, QWidget *parent,
                                           const QStringList &excludedServices)
    : QVUXDialog("lmh_using_named_ws_connections", parent)
{
    setupUI(webServices, excludedServices);
}

QVUXWebConnectionDlg::~QVUXWebConnectionDlg() = default;

// The item data holds the service name used for lookups and page keys; the item text is only for
// display. With nothing selected the result is empty, which fetchService() and accept() both test
// for.
QString QVUXWebConnectionDlg::webServiceName() const
{
    return identity_->targetCombo()->currentData().toString();
}

QString QVUXWebConnectionDlg::webServiceDisplayName() const
{
    return identity_->targetCombo()->currentText();
}

// The connection must not be null here, whereas setDefaultValues() accepts null and then does
// nothing.
void QVUXWebConnectionDlg::setNamedConnection(const IVUXNamedConnection *connection,
                                              bool nameEditable)
{
    // Must come before setValueHelper(), which selects the service: with the flag still set,
    // changeSelectedService() would overwrite the connection's name with a proposed one.
    autoName_ = false;
    identity_->edit(*connection);
    identity_->hideTarget();
    if (!nameEditable)
        identity_->group()->hide();
    authenticationGroup_->setTitle(tr("Parameters"));
    authenticationGroup_->setCollapsible(false);
    setWindowTitle(tr("Edit '%0'").arg(connection->getName()));
    setValueHelper(*connection);
    // createBasicConnection() passes the allowed origins on only if the user name and password
    // still match these.
    if (const auto *basic = dynamic_cast<const IVUXBasicConnection *>(connection)) {
        editedUserName_ = basic->getUserName();
        editedPassword_ = basic->getPassword();
        editedOrigins_ = basic->getAllowedOrigins();
    }
    // Once this holds a value, even an empty list, authorize() compares the service's sign-in
    // origins with it and asks about the new ones.
    if (const auto *web = dynamic_cast<const IVUXWebConnection *>(connection))
        editedSignInOrigins_ = web->getSignInOrigins();
}

void QVUXWebConnectionDlg::setDefaultValues(const IVUXNamedConnection *connection)
{
    if (connection)
        setValueHelper(*connection);
}

QString QVUXWebConnectionDlg::createdConnectionName() const
{
    return connection_ ? connection_->getName() : QString();
}

QString QVUXWebConnectionDlg::createdConnectionOwner() const
{
    return connection_ ? connection_->getOwner() : QString();
}

std::unique_ptr<IVUXNamedConnection> QVUXWebConnectionDlg::releaseConnection()
{
    // Leaves connection_ null, so the two getters above return empty strings from then on. Read
    // the name and owner before calling this.
    return std::move(connection_);
}

// Runs on the combo box's signal, but setupUI(), selectService() and accept() also call it
// directly, so it must cope with a selection that has not changed.
void QVUXWebConnectionDlg::changeSelectedService()
{
    const QString display = webServiceDisplayName();
    if (autoName_) {
        const QString proposal =
            QVUXNamedConnectionMgr::instance()->getDefaultOwner() + ' ' + display;
        // Default owner "ann" and service "Vux Server" propose "ann Vux Server", made unique among
        // the existing names. Setting the text in code does not emit textEdited, so autoName_
        // stays set and the next service gets a fresh proposal.
        identity_->nameEdit()->setText(QVUXUniqueName(proposal, identity_->existingNames()));
    }
    authenticationGroup_->setTitle(tr("%0 Parameters").arg(display));
    descriptionGroup_->setTitle(tr("%0 Description").arg(display));

    // Null when nothing is selected or the lookup failed; the description and the button text then
    // stay as they were.
    const std::unique_ptr<IVUXWebService> service = fetchService(webServiceName(), display);
    if (service) {
        const QString description = service->getConnectionDescription();
        descriptionLabel_->setText(description.isEmpty() ? service->getSetupInstructions()
                                                         : description);
        // Basic services have their page from the start, so this makes one only when another kind
        // of service is first chosen. The page is kept, so values typed there survive a switch to
        // another service and back.
        if (!pageOf(*service))
            addServicePage(*service);
        okButton_->setText(okTextFor(*service));
    }
    // An OAuth page holds just the certificate check box, as the sign-in has a dialog of its own,
    // so the group starts closed. It opens for other services and when the service could not be
    // read.
    authenticationGroup_->setIsOpen(!service || !isOAuth(*service));
    // Without the service object its kind is unknown: a page made earlier under its name is used,
    // or else the one with user name and password. accept() compares the page shown with the
    // service's real one before it saves anything.
    showPage(service ? pageOf(*service) : servicePages_.value(webServiceName(), fixedMethodPage_));

    // Waits for the event loop, so that the layout can take in the new page before the height is
    // measured.
    if (isVisible())
        QTimer::singleShot(0, this, &QVUXWebConnectionDlg::onResizeTimer);
}

void QVUXWebConnectionDlg::onConnectionNamedChanged()
{
    // Typing a name stops the proposals; emptying the field allows them again at the next change
    // of service.
    autoName_ = identity_->nameEdit()->text().isEmpty();
}

void QVUXWebConnectionDlg::onResizeTimer()
{
    fitHeightToContents(this);
}

void QVUXWebConnectionDlg::setupUI(const QStringList &webServices,
                                   const QStringList &excludedServices)
{
    setWindowTitle(tr("Add Web Connection"));
    identity_ = std::make_unique<ConnectionIdentityFields>(
        *this, ConnectionIdentityFields::Texts{.targetLabel = tr("Web Service:"),
                                               .nameLabel = tr("Connection Name:"),
                                               .namesUnavailable =
                                                   tr("Unable to retrieve web connections")});
    // Needs identity_ for its combo box, and must run before the first changeSelectedService(),
    // which reads the selection.
    offerServices(webServices, excludedServices);
    createAuthenticationGroup();
    createDescriptionGroup();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(identity_->group());
    layout->addWidget(authenticationGroup_);
    layout->addWidget(descriptionGroup_);
    layout->addStretch(1);
    okButton_ = addButtonRow(layout)->button(QDialogButtonBox::Ok);
    QVUXEnableWhenValid(okButton_, validatedFields());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Called once by hand, with the signals connected only afterwards: filling the combo box above
    // would otherwise start a refresh while the groups, the pages and the OK button are still
    // null.
    changeSelectedService();
    connect(identity_->targetCombo(), &QVUXComboBox::textOrIndexChanged, this,
            &QVUXWebConnectionDlg::changeSelectedService);
    connect(identity_->nameEdit(), &QLineEdit::textEdited, this,
            &QVUXWebConnectionDlg::onConnectionNamedChanged);
}

// Both lists are taken by value because the names of derived services are added to them here.
void QVUXWebConnectionDlg::offerServices(QStringList wanted, QStringList excluded)
{
    const auto *manager = QVUXNamedConnectionMgr::instance();
    QVector<DisplayWebService> services;
    try {
        // If this fails, the list stays empty after the warning and the dialog still opens, with
        // no service to choose.
        services = manager->getDisplayWebServices();
    } catch (const WebServiceException &error) {
        warn(this, tr("Unable to retrieve web services"), error);
    }

    // Must be tested before derived services are added: a single wanted service with one derived
    // from it would count as two and lose its own title.
    if (wanted.size() == 1) {
        const auto only =
            std::find_if(services.cbegin(), services.cend(), [&](const DisplayWebService &service) {
                return service.name == wanted.first();
            });
        setWindowTitle(
            tr("%0 Connection").arg(only == services.cend() ? wanted.first() : only->displayName));
    }

    try {
        for (QStringList *names : {&wanted, &excluded}) {
            // An empty list is left alone. For the wanted services it stands for all of them, and
            // any name added would turn it into a filter.
            if (!names->isEmpty())
                *names += manager->getDerivedWebServices(*names);
        }
    } catch (const WebServiceException &error) {
        warn(this, tr("Unable to retrieve derived web services"), error);
    }

    std::sort(services.begin(), services.end(),
              [](const DisplayWebService &left, const DisplayWebService &right) {
                  return QVUXNaturalStringCompare(left.displayName, right.displayName);
              });
    QVUXComboBox *combo = identity_->targetCombo();
    for (const auto &[name, displayName] : services) {
        // Exclusion wins over the wanted list. If A is wanted, B derives from A and B is excluded,
        // only A is listed.
        if ((wanted.isEmpty() || wanted.contains(name)) && !excluded.contains(name))
            combo->addItem(displayName, name);
    }
    if (wanted.size() > 1)
        combo->setCurrentText(wanted.first());
}

void QVUXWebConnectionDlg::createAuthenticationGroup()
{
    authenticationGroup_ = new QVUXDisclosureGroupBox(tr("Authentication Parameters"), this);
    authenticationGroup_->setDialog(this);
    authenticationGroup_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    formStack_ = new QStackedWidget(authenticationGroup_);
    auto *layout = new QVBoxLayout(authenticationGroup_);
    layout->addWidget(formStack_);

    const QStringList credentials{
        QString("GUI STRING %1 %2").arg(kUserName, tr("User Name")),
        QString("GUI OPTIONAL PASSWORD %1 %2").arg(kPassword, tr("Password"))};
    // The entries are joined with '%' below, and within each entry a comma parts the text from the
    // number.
    const QStringList methods{methodChoice(tr("Basic"), HttpAuthenticationMethod::Basic),
                              methodChoice(tr("Digest"), HttpAuthenticationMethod::Digest),
                              methodChoice(tr("NTLM"), HttpAuthenticationMethod::Ntlm)};
    const QStringList method{
        QString("GUI LOOKUP_CHOICE %1 %2 %3")
            .arg(kAuthType, methods.join('%'), tr("Authentication Method : ")),
        QString("DEFAULT_MACRO %1 %2").arg(kAuthType).arg(int(HttpAuthenticationMethod::Basic))};
    // The first page is for services that settle the method themselves, the second for those that
    // leave it to the connection. Only the second has the method parameter, which starts as Basic.
    fixedMethodPage_ = addPage(credentials);
    chosenMethodPage_ = addPage(credentials + method);
}

void QVUXWebConnectionDlg::createDescriptionGroup()
{
    descriptionGroup_ = new QVUXDisclosureGroupBox(tr("Description"), this);
    descriptionGroup_->setDialog(this);
    descriptionGroup_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    descriptionLabel_ = new QVUXLabel("Web_Connection_Description", {}, descriptionGroup_);
    descriptionLabel_->setWordWrap(true);
    descriptionLabel_->setAlignment(Qt::AlignTop);
    QVUXRouteLinks(descriptionLabel_);
    auto *layout = new QVBoxLayout(descriptionGroup_);
    layout->addWidget(descriptionLabel_);
}

// An empty name gives null without a message, while a failed lookup warns the user first. Callers
// therefore handle null without reporting it again.
std::unique_ptr<IVUXWebService> QVUXWebConnectionDlg::fetchService(const QString &name,
                                                                   const QString &displayName)
{
    try {
        return name.isEmpty() ? nullptr : QVUXNamedConnectionMgr::instance()->getWebService(name);
    } catch (const WebServiceException &error) {
        warn(this, tr("Unable to retrieve web service '%0'.").arg(displayName), error);
        return nullptr;
    }
}

QVUXQueryView *QVUXWebConnectionDlg::pageOf(const IVUXWebService &service) const
{
    // Deferred means that the service leaves the method to the connection, so its page must offer
    // the choice.
    if (const auto *basic = dynamic_cast<const IVUXBasicService *>(&service))
        return basic->getAuthenticationMethod() == HttpAuthenticationMethod::Deferred
                   ? chosenMethodPage_
                   : fixedMethodPage_;
    return servicePages_.value(service.getName());
}

QVUXQueryView *QVUXWebConnectionDlg::addPage(const QStringList &guiLines)
{
    QVUXQueryView *page = createCredentialsView(std::make_unique<Form>(guiLines), formStack_);
    formStack_->addWidget(page);
    return page;
}

void QVUXWebConnectionDlg::addServicePage(const IVUXWebService &service)
{
    // Null for services without tokens, such as the OAuth ones, whose page then consists of the
    // certificate check box alone.
    const auto *tokenService = dynamic_cast<const IVUXTokenService *>(&service);
    const bool labelled = !tokenService || wantsLabelledSslCheckBox(*tokenService);
    QStringList lines = tokenService ? tokenService->getParameterGuiLines() : QStringList();
    lines << QString("GUI %0 %1 yes%no %2")
                 .arg(labelled ? QString("CHECKBOX_WITHLABEL") : QString("CHECKBOX"),
                      kVerifySslCerts, QObject::tr("Verify SSL Certificates"));

    QVUXQueryView *page = addPage(lines);
    // Starts from the service's own setting; setValueHelper() later replaces it with that of a
    // loaded connection.
    showValues(*page, {{kVerifySslCerts, yesOrNo(service.getVerifySslCerts())}});
    onQueryViewCreated(service.getName(), *page, okButton_);
    // Until this entry exists pageOf() returns null for the service, and okTextFor() would have no
    // page to read.
    servicePages_.insert(service.getName(), page);
}

void QVUXWebConnectionDlg::showPage(QVUXQueryView *page)
{
    // A stack is as tall as its tallest page, unless it is told to ignore the others.
    for (int index = 0; index < formStack_->count(); ++index)
        formStack_->widget(index)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    formStack_->setCurrentWidget(page);
    formStack_->updateGeometry();
    autoTabOrder(this);
}

QString QVUXWebConnectionDlg::okTextFor(const IVUXWebService &service) const
{
    if (isOAuth(service))
        return tr("&Authenticate...");
    const auto *tokenService = dynamic_cast<const IVUXTokenService *>(&service);
    // Dereferences the service's page, so changeSelectedService() makes a missing page before it
    // asks for the text.
    return tokenService && hasHandshake(*tokenService, service.getName(), *pageOf(service)->query())
               ? tr("&Authenticate")
               : tr("&OK");
}

void QVUXWebConnectionDlg::setValueHelper(const IVUXNamedConnection &connection)
{
    identity_->showOwnerOf(connection);
    // For a connection of any other kind only the owner is shown.
    const auto *webConnection = dynamic_cast<const IVUXWebConnection *>(&connection);
    if (!webConnection)
        return;
    const auto service =
        fetchService(webConnection->getWebServiceName(), webConnection->getWebServiceName());
    if (!service) {
        // Saving must not hand the connection to whichever service happens to be listed first.
        const QString name = webConnection->getWebServiceName();
        // Without the blocker the new index would start changeSelectedService(), which would look
        // up the unreadable service again and could warn a second time.
        const QSignalBlocker blocker(identity_->targetCombo());
        identity_->targetCombo()->setCurrentIndex(offerService(name, name));
        return;
    }

    // Selecting makes the page of a service that has none yet, so it has to come before the values
    // are shown.
    selectService(*service);
    // Set only after the selection, which has thus left the name of an edited connection alone.
    // From here a change of service may propose a name again, until the user types one.
    autoName_ = true;
    QVUXQueryView *page = pageOf(*service);
    // changeSelectedService() looks the service up a second time, and if that fails no page is
    // made.
    if (!page)
        return;

    NamedValues values{{kVerifySslCerts, yesOrNo(webConnection->getVerifySslCerts(*service))}};
    if (const auto *token = dynamic_cast<const IVUXTokenConnection *>(webConnection))
        values += token->getParameters();
    if (const auto *basic = dynamic_cast<const IVUXBasicConnection *>(webConnection)) {
        values += NamedValues{{kUserName, basic->getUserName()}, {kPassword, basic->getPassword()}};
        // A connection with Deferred has no method of its own, so the page keeps the one it shows.
        if (basic->getAuthenticationMethod() != HttpAuthenticationMethod::Deferred)
            values.append({kAuthType, QString::number(int(basic->getAuthenticationMethod()))});
    }
    showValues(*page, values);
}

int QVUXWebConnectionDlg::offerService(const QString &name, const QString &displayName)
{
    QVUXComboBox *combo = identity_->targetCombo();
    if (combo->findData(name) < 0)
        combo->addItem(displayName, name);
    return combo->findData(name);
}

void QVUXWebConnectionDlg::selectService(const IVUXWebService &service)
{
    QVUXComboBox *combo = identity_->targetCombo();
    const int index = offerService(service.getName(), service.getDisplayName());
    // setCurrentIndex() emits nothing when the index stays the same. If the service is at index 0
    // and 0 is already current, the refresh has to be called directly.
    if (index == combo->currentIndex())
        changeSelectedService();
    else
        combo->setCurrentIndex(index);
}

// Keeps the OK button's text in step with the Windows credentials choice, on the page of the Vux
// server service only. The starting text comes from okTextFor().
void QVUXWebConnectionDlg::onQueryViewCreated(const QString &serviceName, QVUXQueryView &view,
                                              QPushButton *button)
{
    const QVUXParameter *useWindowsCredentials =
        view.parameterNamed(vuxserver::kUseWindowsCredentials);
    if (serviceName != vuxserver::kServiceName || !useWindowsCredentials)
        return;
    // The button is the context object, so the connection ends with it and the lambda never holds
    // a dangling pointer. The test for "yes" must match hasHandshake(), which decides whether a
    // token is requested.
    connect(useWindowsCredentials, &QVUXParameter::valueChanged, button,
            [button](const QString &value) {
                button->setText(value == "yes" ? tr("&OK") : tr("&Authenticate"));
            });
}
