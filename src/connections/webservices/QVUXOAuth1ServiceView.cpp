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
    connect(editAuthorization, &QToolButton::clicked, this,
            [this] { editUrl(*authorizationUrl_); });
    connect(editAccess, &QToolButton::clicked, this, [this] { editUrl(*accessTokenUrl_); });
    connect(editRequest, &QToolButton::clicked, this, [this] { editUrl(*requestTokenUrl_); });

    createExportButton();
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

    const auto show = [&](QVUXLineEdit &edit, QString (IVUXOAuthV1WebService::*get)() const) {
        const QString value = (oauth->*get)();
        setFieldValue(edit, value,
                      !base || (base->*get)() != value ? Origin::Own : Origin::Inherited, derived);
    };
    show(*consumerKey_, &IVUXOAuthV1WebService::getConsumerKey);
    if (base && base->getConsumerSecret() == oauth->getConsumerSecret())
        setFieldValue(*consumerSecret_, kInheritedSecretMask, Origin::Inherited, derived);
    else
        setFieldValue(*consumerSecret_, oauth->getConsumerSecret(), Origin::Own, derived);
    show(*authorizationUrl_, &IVUXOAuthV1WebService::getAuthorizationUrl);
    show(*callbackUrl_, &IVUXOAuthV1WebService::getCallbackUrl);
    show(*accessTokenUrl_, &IVUXOAuthV1WebService::getAccessTokenUrl);
    show(*requestTokenUrl_, &IVUXOAuthV1WebService::getRequestTokenUrl);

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
    const bool storeAlways = oauth->getBaseServiceName().isEmpty();
    const auto write = [&](const QVUXLineEdit &edit,
                           void (IVUXOAuthV1WebService::*set)(const QString &)) {
        if (shouldStoreField(edit, storeAlways))
            (oauth->*set)(fieldValue(edit));
    };
    write(*consumerKey_, &IVUXOAuthV1WebService::setConsumerKey);
    write(*consumerSecret_, &IVUXOAuthV1WebService::setConsumerSecret);
    write(*callbackUrl_, &IVUXOAuthV1WebService::setCallbackUrl);
    write(*authorizationUrl_, &IVUXOAuthV1WebService::setAuthorizationUrl);
    write(*requestTokenUrl_, &IVUXOAuthV1WebService::setRequestTokenUrl);
    write(*accessTokenUrl_, &IVUXOAuthV1WebService::setAccessTokenUrl);
}
