#include "connections/webservices/QVUXOAuth2ServiceView.h"

#include "connections/webservices/ServiceFieldGrid.h"
#include "connections/webservices/ServiceMask.h"
#include "connections/webservices/TokenPlacement.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/settings/TableSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/tables/QVUXHttpHeaderTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

namespace model = ui::param::model;
using Client = IVUXOAuthV2WebService::PriorClient;

constexpr char kPriorClients[] = "PRIOR_CLIENTS";
constexpr char kDefaultTokenItemKey[] = "access_token";
constexpr int kCustomUserAgent = 3;
constexpr int kPriorClientCells = 3;

QLabel *createPreview(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // URLs are shown as they were typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

QVUXDisclosureGroupBox *disclosing(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QVUXDisclosureGroupBox(title, parent);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, Qt::AlignTop);
    box->setLayout(layout);
    return box;
}

QHBoxLayout *withButton(QWidget *edit, QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(button);
    return row;
}

QString breakLines(QString text, const QString &after)
{
    return text.replace(after, after + "\n\t");
}

} // namespace

QVUXOAuth2ServiceView::QVUXOAuth2ServiceView(QWidget *parent)
    : QVUXWebServiceView(parent)
    , placement_(TokenPlacement::createBox(this, placementEdit_))
    , clientId_(createServiceEdit(this, true))
    , clientSecret_(createServiceEdit(this, true, "WebServiceClientSecret"))
    , optional_(new QVUXCheckBox("WebServiceClientSecretOptional", {}, this))
    , redirectUri_(createServiceEdit(this, true))
    , authorizationUrl_(createServiceEdit(this, true))
    , userAgent_(new QVUXComboBox(this))
    , tokenUrl_(createServiceEdit(this, true))
    , refreshUrl_(createServiceEdit(this, true))
    , refreshFormat_(createServiceEdit(this, true))
    , tokenItemKey_(createServiceEdit(this, false))
    , tokenHeaders_(new QVUXHttpHeaderTable(this))
    , refreshHeaders_(new QVUXHttpHeaderTable(this))
    , authorizationPreview_(createPreview(this))
    , tokenPreview_(createPreview(this))
    , refreshPreview_(createPreview(this))
    , editAuthorizationUrl_(createUrlButton("Edit Auth URL", this))
    , editRefreshUrl_(createUrlButton("Edit Access URL", this))
    , editTokenUrl_(createUrlButton(
          "Edit URL called to exchange access code for a refresh/access token URL", this))
{
    clientSecret_->setEchoMode(QLineEdit::Password);
    optional_->setAccessibleName(tr("Optional"));

    userAgent_->setObjectName("WEB_SERVICE_USER_AGENT");
    userAgent_->setEditable(true);
    userAgent_->setInsertPolicy(QComboBox::NoInsert);
    auto *agentEdit = new QVUXLineEdit("WEB_SERVICE_USER_AGENT", userAgent_);
    agentEdit->setDefaultText(tr("<Default Http User Agent>"));
    userAgent_->setLineEdit(agentEdit);
    userAgent_->addItem(tr("Vux Default"), QVUXCore::kVUXLoomhallUserAgent);
    userAgent_->addItem(tr("System Default"), QVUXCore::kVUXSystemUserAgent);
    userAgent_->insertSeparator(2);
    userAgent_->addItem(tr("Custom Value..."));
    userAgent_->setCurrentIndex(0);

    createPriorClientsTable();
    createTestButton();
    createExportButton();
    createUploadButton();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createClientGroup());
    layout->addWidget(createAuthorizationGroup());
    layout->addWidget(createTokenGroup());
    layout->addWidget(createRefreshGroup());
    layout->addWidget(createApiCallGroup());
    layout->addLayout(createButtonRow());
    layout->addStretch();
    connectFields();
    setObjectName("OAuth2WebServiceWidget");
}

QVUXOAuth2ServiceView::~QVUXOAuth2ServiceView()
{
    // The widget refers to the form's parameter, so it goes first.
    delete priorClients_;
}

void QVUXOAuth2ServiceView::createPriorClientsTable()
{
    const QString columns =
        QString("\"%1\"%\"STRING_ENCODED ID\"%\"%2\"%\"PASSWORD_ENCODED SECRET\"%\"%3\"%"
                "\"LOOKUP_CHOICE STATE %4,0%%5,1\"")
            .arg(tr("Client Id"), tr("Client Secret"), tr("Client State"), tr("Deprecated"),
                 tr("Deleted"));
    priorClientsForm_ = std::make_unique<model::Form>(
        QStringList{QString("GUI GUI_LINE_TABLE ") + kPriorClients + ' ' + columns});
    priorClients_ = QVUXParameterFactory::createParameter(
        priorClientsForm_->parameterByName(kPriorClients), nullptr);
    if (priorClients_)
        priorClients_->setEnabled(false);
}

QWidget *QVUXOAuth2ServiceView::createClientGroup()
{
    auto *group = new QGroupBox(tr("Client Information"), this);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    addFieldRows(*grid, {{tr("Client Id:"), clientId_}});
    addFieldRows(*grid, {{tr("Client Secret:"), clientSecret_}}, 1);
    auto *optionalLabel = new QLabel(tr("Optional:"), group);
    optionalLabel->setBuddy(optional_);
    optional_->setToolTip(tr("Client Secret is optional when checked, otherwise it is required"));
    grid->addWidget(optionalLabel, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(optional_, 1, 3);
    addFieldRows(*grid, {{tr("Redirect Uri:"), redirectUri_}}, 2);
    if (priorClients_)
        grid->addWidget(disclosing(tr("Previous Clients"), priorClients_, group), 3, 0, 1, 2,
                        Qt::AlignTop);
    return group;
}

QWidget *QVUXOAuth2ServiceView::createAuthorizationGroup()
{
    auto *group = new QGroupBox(tr("Authorization Parameters"), this);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    auto *urlLabel = new QLabel(tr("URL:"), group);
    urlLabel->setBuddy(authorizationUrl_);
    authorizationUrl_->setTooltipHint(
        tr("The URL where users are directed to authenticate with the web service"));
    grid->addWidget(urlLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(withButton(authorizationUrl_, editAuthorizationUrl_), 0, 1);
    grid->addWidget(disclosing(tr("Preview"), authorizationPreview_, group), 1, 0, 1, 2,
                    Qt::AlignTop);
    grid->addWidget(disclosing(tr("Http User Agent"), userAgent_, group), 2, 0, 1, 2, Qt::AlignTop);
    return group;
}

QWidget *QVUXOAuth2ServiceView::createTokenGroup()
{
    auto *group = new QGroupBox(tr("Retrieve Token Parameters"), this);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    auto *urlLabel = new QLabel(tr("URL:"), group);
    urlLabel->setBuddy(tokenUrl_);
    tokenUrl_->setTooltipHint(tr("The URL that expects a POST request containing an auth code and "
                                 "returns a access/refresh token"));
    grid->addWidget(urlLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(withButton(tokenUrl_, editTokenUrl_), 0, 1);
    grid->addWidget(tokenHeaders_, 1, 0, 1, 2);
    grid->addWidget(disclosing(tr("Preview (note: text within [ ] will be replaced by Vux)"),
                               tokenPreview_, group),
                    3, 0, 1, 2);
    return group;
}

QWidget *QVUXOAuth2ServiceView::createRefreshGroup()
{
    auto *group = new QGroupBox(tr("Refresh Token Parameters"), this);
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    auto *urlLabel = new QLabel(tr("URL:"), group);
    urlLabel->setBuddy(refreshUrl_);
    refreshUrl_->setTooltipHint(
        tr("The URL that receives the POST request to refresh the access token"));
    grid->addWidget(urlLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(withButton(refreshUrl_, editRefreshUrl_), 0, 1);
    addFieldRows(*grid,
                 {{tr("Request Format:"), refreshFormat_,
                   tr("Where the access token is located in the response")}},
                 1);
    grid->addWidget(refreshHeaders_, 2, 0, 1, 2);
    grid->addWidget(disclosing(tr("Preview (note: text within [ ] will be replaced by Vux)"),
                               refreshPreview_, group),
                    4, 0, 1, 2);
    return group;
}

QWidget *QVUXOAuth2ServiceView::createApiCallGroup()
{
    auto *group = new QVUXDisclosureGroupBox(tr("API Call Parameters"), this);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    addFieldRows(*grid, {{tr("Placement:"), placement_}, {tr("Token Item Key:"), tokenItemKey_}});
    group->setLayout(grid);
    return group;
}

void QVUXOAuth2ServiceView::connectFields()
{
    for (QVUXLineEdit *edit : {clientId_, redirectUri_, authorizationUrl_, tokenUrl_, refreshUrl_,
                               refreshFormat_, tokenItemKey_})
        connect(edit, &QLineEdit::textEdited, this, &QVUXWebServiceView::onModified);
    for (QVUXLineEdit *edit : {authorizationUrl_, tokenUrl_, refreshUrl_, refreshFormat_})
        connect(edit, &QLineEdit::textChanged, this, &QVUXOAuth2ServiceView::onUrlsChanged);
    connect(clientSecret_, &QLineEdit::textEdited, this, &QVUXOAuth2ServiceView::onSecretEdited);
    connect(optional_, &QCheckBox::stateChanged, this, &QVUXOAuth2ServiceView::onOptionalChanged);
    if (priorClients_)
        connect(priorClients_, &QVUXParameter::valueChanged, this, &QVUXWebServiceView::onModified);
    connect(editAuthorizationUrl_, &QToolButton::clicked, this,
            &QVUXOAuth2ServiceView::doEditAuthURL);
    connect(editRefreshUrl_, &QToolButton::clicked, this, &QVUXOAuth2ServiceView::doEditAccessURL);
    connect(editTokenUrl_, &QToolButton::clicked, this,
            &QVUXOAuth2ServiceView::doEditAuthCodeForRefreshURL);
    connect(userAgent_, &QVUXComboBox::textOrIndexChanged, this, &QVUXWebServiceView::onModified);
    connect(userAgent_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXOAuth2ServiceView::onUserAgentChange);
    for (QVUXHttpHeaderTable *table : {tokenHeaders_, refreshHeaders_})
        connect(table, &QVUXHttpHeaderTable::modified, this, &QVUXWebServiceView::onModified);
    connect(placement_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXWebServiceView::onModified);
    connect(placement_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXOAuth2ServiceView::accessTokenPlacementChanged);
}

void QVUXOAuth2ServiceView::doEditAuthURL()
{
    editUrl(*authorizationUrl_);
}

void QVUXOAuth2ServiceView::doEditAccessURL()
{
    editUrl(*refreshUrl_);
}

void QVUXOAuth2ServiceView::doEditAuthCodeForRefreshURL()
{
    editUrl(*tokenUrl_);
}

void QVUXOAuth2ServiceView::onSecretEdited()
{
    model::StringValidator *validator = clientSecret_->getVUXValidator();
    if (!validator) {
        validModification(true);
        return;
    }
    validator->setString(clientSecret_->text());
    validModification(validator->isValid());
}

void QVUXOAuth2ServiceView::onOptionalChanged(int state)
{
    auto *validator =
        qobject_cast<model::SingleStringValidator *>(clientSecret_->getVUXValidator());
    bool verdict = true;
    if (validator && (state != Qt::Unchecked || shouldStoreField(*clientSecret_, false))) {
        validator->setOption(model::SingleStringValidator::AllowEmpty, state == Qt::Checked);
        validator->setString(clientSecret_->text());
        verdict = validator->isValid();
    }
    validModification(verdict);
}

void QVUXOAuth2ServiceView::accessTokenPlacementChanged()
{
    tokenItemKey_->setEnabled(placement_->currentIndex() != TokenPlacement::Header);
}

void QVUXOAuth2ServiceView::onUserAgentChange(int index)
{
    if (index != kCustomUserAgent)
        return;
    userAgent_->setEditText({});
    userAgent_->lineEdit()->setFocus();
}

void QVUXOAuth2ServiceView::loadUserAgent(const QString &agent)
{
    if (agent == QLatin1String(QVUXCore::kVUXSystemUserAgent)) {
        userAgent_->setCurrentIndex(1);
    } else if (agent.isEmpty() || agent == QLatin1String(QVUXCore::kVUXLoomhallUserAgent)) {
        userAgent_->setCurrentIndex(0);
    } else {
        // With the custom entry current the next store keeps the text.
        userAgent_->setCurrentIndex(kCustomUserAgent);
        userAgent_->setEditText(agent);
    }
}

void QVUXOAuth2ServiceView::load(IVUXWebService *service, bool readOnly)
{
    const auto *oauth = dynamic_cast<IVUXOAuthV2WebService *>(service);
    if (!oauth)
        return;
    const bool derived = oauth->hasBaseService();
    const std::unique_ptr<IVUXWebService> fetched = derived ? fetchBaseService(*oauth) : nullptr;
    const auto *base = dynamic_cast<const IVUXOAuthV2WebService *>(fetched.get());

    showField(*clientId_, *oauth, base, &IVUXOAuthV2WebService::getClientId);
    const bool required = oauth->isClientSecretRequired();
    if (base && base->getClientSecret() == oauth->getClientSecret())
        setFieldValue(*clientSecret_, required ? QString(kInheritedSecretMask) : QString(),
                      required ? Origin::Inherited : Origin::Own, derived);
    else
        setFieldValue(*clientSecret_, oauth->getClientSecret(), Origin::Own, derived);
    optional_->setChecked(!required);

    if (priorClients_) {
        QStringList cells;
        for (const Client &client : oauth->getPriorClients())
            cells << QVUXQaptEncode(client.id) << QVUXQaptEncode(client.secret)
                  << QString::number(int(client.state));
        priorClients_->parameter()->setValue(cells.join(' '));
        priorClients_->updateFromParameter();
    }

    showField(*authorizationUrl_, *oauth, base, &IVUXOAuthV2WebService::getAuthorizationUrl);
    loadUserAgent(oauth->getUserAgent());
    showField(*redirectUri_, *oauth, base, &IVUXOAuthV2WebService::getRedirectUri);
    showField(*tokenUrl_, *oauth, base, &IVUXOAuthV2WebService::getTokenUrl);
    showField(*refreshUrl_, *oauth, base, &IVUXOAuthV2WebService::getRefreshUrl);
    showField(*refreshFormat_, *oauth, base, &IVUXOAuthV2WebService::getRefreshTokenParameters);

    const bool inHeader = oauth->isTokenInHeader();
    const bool inQuery = oauth->isTokenInQueryString();
    TokenPlacement::show(*placement_, *placementEdit_, TokenPlacement::indexOf(inHeader, inQuery),
                         base && base->isTokenInHeader() == inHeader
                             && base->isTokenInQueryString() == inQuery);

    const bool locked = readOnly || oauth->isReadOnly();
    for (QWidget *button : {editAuthorizationUrl_, editRefreshUrl_, editTokenUrl_})
        button->setHidden(locked);

    QString itemKey = oauth->getTokenItemKey();
    const Origin itemKeyOrigin =
        !base || base->getTokenItemKey() != itemKey ? Origin::Own : Origin::Inherited;
    if (itemKey.isEmpty() && inQuery)
        itemKey = kDefaultTokenItemKey;
    tokenItemKey_->setEnabled(!readOnly && inQuery);
    setFieldValue(*tokenItemKey_, itemKey, itemKeyOrigin, derived);

    for (QWidget *widget : std::initializer_list<QWidget *>{placement_, optional_, userAgent_})
        widget->setEnabled(!locked);
    if (priorClients_)
        priorClients_->setEnabled(!locked);
    for (QVUXLineEdit *edit : {clientId_, clientSecret_, redirectUri_, authorizationUrl_,
                               refreshUrl_, refreshFormat_, tokenUrl_}) {
        edit->setReadOnly(locked);
        edit->setEnabled(!readOnly);
    }
    tokenItemKey_->setReadOnly(locked);
    placementEdit_->setReadOnly(true);

    tokenHeaders_->setValues(oauth->getTokenRequestHeaders(), locked);
    refreshHeaders_->setValues(oauth->getRefreshRequestHeaders(), locked);
    setUnmodified();
    onUrlsChanged();
}

void QVUXOAuth2ServiceView::store(IVUXWebService *service)
{
    auto *oauth = dynamic_cast<IVUXOAuthV2WebService *>(service);
    if (!oauth)
        return;
    const bool storeAlways = oauth->getBaseServiceName().isEmpty();

    storeField(*clientId_, *oauth, &IVUXOAuthV2WebService::setClientId);
    const bool optional = optional_->isChecked();
    // The mask only stands for the inherited secret; writing it would replace that secret.
    const bool showsMask = clientSecret_->text().isEmpty()
                           && clientSecret_->defaultText() == QLatin1String(kInheritedSecretMask);
    if (!showsMask && shouldStoreField(*clientSecret_, storeAlways || optional))
        oauth->setClientSecret(fieldValue(*clientSecret_));
    oauth->setClientSecretRequired(!optional);

    if (priorClients_) {
        const auto *table =
            priorClients_->parameter()->definition().settingsIf<ui::param::def::TableSettings>();
        const QStringList cells =
            table ? table->getValueParts(priorClients_->parameter()->value()) : QStringList();
        if (cells.size() % kPriorClientCells == 0) {
            QVector<Client> clients;
            for (int cell = 0; cell < cells.size(); cell += kPriorClientCells)
                clients.append({QVUXQaptDecode(cells[cell]),
                                QVUXQaptDecode(QVUXRSADecrypt(cells[cell + 1])),
                                Client::State(cells[cell + 2].toInt() == 1 ? 1 : 0)});
            if (!clients.isEmpty())
                oauth->setPriorClients(clients);
        }
    }

    storeField(*redirectUri_, *oauth, &IVUXOAuthV2WebService::setRedirectUri);
    storeField(*authorizationUrl_, *oauth, &IVUXOAuthV2WebService::setAuthorizationUrl);
    const QString agent = userAgent_->currentData().toString();
    oauth->setUserAgent(agent.isEmpty() ? userAgent_->currentText() : agent);
    storeField(*tokenUrl_, *oauth, &IVUXOAuthV2WebService::setTokenUrl);
    storeField(*refreshUrl_, *oauth, &IVUXOAuthV2WebService::setRefreshUrl);
    storeField(*refreshFormat_, *oauth, &IVUXOAuthV2WebService::setRefreshTokenParameters);

    if (storeAlways || !TokenPlacement::isInherited(*placement_)) {
        switch (placement_->currentIndex()) {
        case TokenPlacement::Header:
            oauth->setTokenInHeader(true);
            oauth->setTokenInQueryString(false);
            oauth->setTokenItemKey({});
            break;
        case TokenPlacement::QueryString:
            oauth->setTokenInQueryString(true);
            oauth->setTokenInHeader(false);
            storeField(*tokenItemKey_, *oauth, &IVUXOAuthV2WebService::setTokenItemKey);
            break;
        case TokenPlacement::Both:
            oauth->setTokenInHeader(true);
            oauth->setTokenInQueryString(true);
            storeField(*tokenItemKey_, *oauth, &IVUXOAuthV2WebService::setTokenItemKey);
            break;
        default:
            break;
        }
    }
    oauth->setTokenRequestHeaders(tokenHeaders_->getValues());
    oauth->setRefreshRequestHeaders(refreshHeaders_->getValues());
}

void QVUXOAuth2ServiceView::onUrlsChanged()
{
    if (sender() == tokenUrl_
        && (refreshUrl_->text().isEmpty() || refreshUrl_->text() == lastTokenUrl_))
        refreshUrl_->setText(tokenUrl_->text());
    lastTokenUrl_ = tokenUrl_->text();

    const QString clientId = fieldValue(*clientId_);
    const QString redirectUri = fieldValue(*redirectUri_);

    QString url = fieldValue(*authorizationUrl_);
    if (url.isEmpty())
        url = tr("<Unknown URL>") + '?';
    else if (!url.contains('?'))
        url += '?';
    url += QLatin1String(url.endsWith('?') ? "redirect_uri=" : "&redirect_uri=");
    url += redirectUri + "&client_id=" + clientId;
    authorizationPreview_->setText(breakLines(breakLines(url, "&"), "?"));

    QString tokenUrl = fieldValue(*tokenUrl_);
    if (tokenUrl.isEmpty())
        tokenUrl = tr("<Unknown URL>");
    tokenPreview_->setText("POST " + tokenUrl + "\n\tredirect_uri=" + redirectUri
                           + "&\n\tclient_id=" + clientId + "&\n\tclient_secret=***"
                           + "&\n\tgrant_type=authorization_code&\n\tcode=[responseCode]");

    QString format = fieldValue(*refreshFormat_);
    format.replace("[CLIENT_ID]", clientId).replace("[CLIENT_SECRET]", "***");
    QString refreshUrl = fieldValue(*refreshUrl_);
    if (refreshUrl.isEmpty())
        refreshUrl = tr("<Unknown URL>");
    refreshPreview_->setText("POST " + refreshUrl + "\n\t" + breakLines(format, "&"));
}

QString QVUXOAuth2ServiceView::authorizationPreview() const
{
    return authorizationPreview_->text();
}

QString QVUXOAuth2ServiceView::tokenRequestPreview() const
{
    return tokenPreview_->text();
}

QString QVUXOAuth2ServiceView::refreshRequestPreview() const
{
    return refreshPreview_->text();
}
