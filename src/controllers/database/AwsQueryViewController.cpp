#include "controllers/database/AwsQueryViewController.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXTokenConnection.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QPointer>

namespace {

struct Credentials
{
    QString keyId;
    QString secret;
};

/// The keys of a saved token connection; empty for a connection of another kind, or none.
Credentials credentialsFromConnection(const QString &name)
{
    std::unique_ptr<IVUXNamedConnection> saved;
    try {
        saved = QVUXNamedConnectionMgr::instance()->getNamedConnection(name);
    } catch (const WebServiceException &error) {
        QVUXNamedConnectionMgr::logWebServiceError(error, QVUXLogLevel::Message);
        return {};
    }
    const auto token = narrowTo<IVUXTokenConnection>(std::move(saved));
    if (!token)
        return {};
    QHash<QString, QString> values;
    for (const auto &[key, value] : token->getParameters())
        values.insert(key, value);
    return {QVUXQaptDecode(values.value("AWS_ACCESS_KEY")),
            QVUXQaptDecode(values.value("AWS_SECRET"))};
}

} // namespace

struct AwsQueryViewController::Private
{
    QPointer<QVUXParameter> connection;
    QPointer<QVUXParameter> embed;
    QPointer<QVUXParameter> keyId;
    QPointer<QVUXParameter> secret;
    bool connectionQaptEncoded = true;
    QString keyIdName = "ACCESS_KEY_ID";
    QString secretName = "SECRET_ACCESS_KEY";
};

AwsQueryViewController::AwsQueryViewController()
    : d_(std::make_unique<Private>())
{}

AwsQueryViewController::~AwsQueryViewController() = default;

void AwsQueryViewController::setAccessKeyNames(const QString &keyIdName, const QString &secretName)
{
    d_->keyIdName = keyIdName;
    d_->secretName = secretName;
}

void AwsQueryViewController::setConnectionQaptEncoded(bool encoded)
{
    d_->connectionQaptEncoded = encoded;
}

void AwsQueryViewController::initQueryView(QVUXQueryView *view)
{
    d_->connection = view->parameterNamed("AWS_CONNECTION");
    d_->embed = view->parameterNamed("EMBED_CONNECTION_GROUP");
    d_->keyId = view->parameterNamed(d_->keyIdName);
    d_->secret = view->parameterNamed(d_->secretName);
    if (!d_->connection || !d_->embed)
        return;
    d_->connection->setEnabled(!isConnectionEmbedded());
    connect(d_->embed, &QVUXParameter::valueChanged, this,
            &AwsQueryViewController::onUseEmbeddedChanged);
}

bool AwsQueryViewController::isConnectionEmbedded() const
{
    const ui::param::model::Parameter *embed = d_->embed->parameter();
    return embed->query()->unpackValue(embed->value()) == "YES";
}

void AwsQueryViewController::onUseEmbeddedChanged()
{
    if (!d_->connection || !d_->embed)
        return;
    const ui::param::model::Parameter *connection = d_->connection->parameter();
    QString name = connection->query()->unpackValue(connection->value());
    if (d_->connectionQaptEncoded)
        name = QVUXQaptDecode(name);

    const bool embedded = isConnectionEmbedded();
    d_->connection->setEnabled(!embedded);
    if (!embedded || !d_->keyId || !d_->secret)
        return;
    const Credentials credentials = credentialsFromConnection(name);
    if (credentials.keyId.isEmpty())
        return;
    d_->keyId->parameter()->setDisplayValue(credentials.keyId);
    d_->keyId->updateFromParameter();
    d_->secret->parameter()->setDisplayValue(QVUXProtectPassword(credentials.secret));
    d_->secret->updateFromParameter();
}
