#include "connections/webservices/QVUXOAuth1ServiceView.h"

#include "connections/webservices/ServiceFieldGrid.h"
#include "connections/webservices/ServiceMask.h"
#include "platform/connections/objects/IVUXOAuthV1WebService.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QGroupBox>
#include <QVBoxLayout>

QVUXOAuth1ServiceView::QVUXOAuth1ServiceView(QWidget *parent)
    : QVUXWebServiceView(parent)
    , consumerKey_(createServiceEdit(this, true))
    , consumerSecret_(createServiceEdit(this, true))
    , callbackUrl_(createServiceEdit(this, true))
    , authorizationUrl_(createServiceEdit(this, true))
    , accessTokenUrl_(createServiceEdit(this, true))
    , requestTokenUrl_(createServiceEdit(this, true))
{
    consumerSecret_->setEchoMode(QLineEdit::Password);
    auto *editAuthorization = createUrlButton("Edit Auth URL", this);
    auto *editAccess = createUrlButton("Edit Access URL", this);
    auto *editRequest = createUrlButton("Edit Request Token URL", this);
    urlButtons_ = {editAuthorization, editAccess, editRequest};

    for (QVUXLineEdit *edit : {consumerKey_, consumerSecret_, callbackUrl_, authorizationUrl_,
                               accessTokenUrl_, requestTokenUrl_})
        connect(edit, &QLineEdit::textEdited, this, &QVUXWebServiceView::onModified);
    connect(editAuthorization, &QToolButton::clicked, this, &QVUXOAuth1ServiceView::doEditAuthURL);
    connect(editAccess, &QToolButton::clicked, this, &QVUXOAuth1ServiceView::doEditAccessURL);
    connect(editRequest, &QToolButton::clicked, this,
            &QVUXOAuth1ServiceView::doEditRequestTokenURL);

    createExportButton();
    createUploadButton();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createFieldGroup(tr("Consumer Information"),
                                       {{tr("Consumer Key:"), consumerKey_},
                                        {tr("Consumer Secret:"), consumerSecret_},
                                        {tr("Callback URL:"), callbackUrl_}},
                                       this));
    layout->addWidget(createFieldGroup(
        tr("Authorization URLs"),
        {{tr("Request Token URL:"), requestTokenUrl_,
          tr("The URL where users are directed to get a token"), editRequest},
         {tr("Authorization URL:"), authorizationUrl_,
          tr("The URL where users are directed to enter their login information"),
          editAuthorization},
         {tr("Access Token URL:"), accessTokenUrl_,
          tr("The URL where users are directed to refresh their token"), editAccess}},
        this));
    layout->addLayout(createButtonRow());
    layout->addStretch();
}

void QVUXOAuth1ServiceView::load(IVUXWebService *service, bool readOnly)
{
    const auto *oauth = dynamic_cast<IVUXOAuthV1WebService *>(service);
    if (!oauth)
        return;
    const bool derived = oauth->hasBaseService();
    const std::unique_ptr<IVUXWebService> fetched = derived ? fetchBaseService(*oauth) : nullptr;
    const auto *base = dynamic_cast<const IVUXOAuthV1WebService *>(fetched.get());

    showField(*consumerKey_, *oauth, base, &IVUXOAuthV1WebService::getConsumerKey);
    if (base && base->getConsumerSecret() == oauth->getConsumerSecret())
        setFieldValue(*consumerSecret_, kInheritedSecretMask, Origin::Inherited, derived);
    else
        setFieldValue(*consumerSecret_, oauth->getConsumerSecret(), Origin::Own, derived);
    showField(*authorizationUrl_, *oauth, base, &IVUXOAuthV1WebService::getAuthorizationUrl);
    showField(*callbackUrl_, *oauth, base, &IVUXOAuthV1WebService::getCallbackUrl);
    showField(*accessTokenUrl_, *oauth, base, &IVUXOAuthV1WebService::getAccessTokenUrl);
    showField(*requestTokenUrl_, *oauth, base, &IVUXOAuthV1WebService::getRequestTokenUrl);

    const bool locked = readOnly || oauth->isReadOnly();
    for (QWidget *button : std::as_const(urlButtons_))
        button->setHidden(locked);
    for (QVUXLineEdit *edit : {consumerKey_, consumerSecret_, callbackUrl_, authorizationUrl_,
                               accessTokenUrl_, requestTokenUrl_}) {
        edit->setReadOnly(locked);
        edit->setEnabled(!readOnly);
    }
    setUnmodified();
}

void QVUXOAuth1ServiceView::store(IVUXWebService *service)
{
    auto *oauth = dynamic_cast<IVUXOAuthV1WebService *>(service);
    if (!oauth)
        return;
    storeField(*consumerKey_, *oauth, &IVUXOAuthV1WebService::setConsumerKey);
    storeField(*consumerSecret_, *oauth, &IVUXOAuthV1WebService::setConsumerSecret);
    storeField(*callbackUrl_, *oauth, &IVUXOAuthV1WebService::setCallbackUrl);
    storeField(*authorizationUrl_, *oauth, &IVUXOAuthV1WebService::setAuthorizationUrl);
    storeField(*requestTokenUrl_, *oauth, &IVUXOAuthV1WebService::setRequestTokenUrl);
    storeField(*accessTokenUrl_, *oauth, &IVUXOAuthV1WebService::setAccessTokenUrl);
}

void QVUXOAuth1ServiceView::doEditAuthURL()
{
    editUrl(*authorizationUrl_);
}

void QVUXOAuth1ServiceView::doEditAccessURL()
{
    editUrl(*accessTokenUrl_);
}

void QVUXOAuth1ServiceView::doEditRequestTokenURL()
{
    editUrl(*requestTokenUrl_);
}
