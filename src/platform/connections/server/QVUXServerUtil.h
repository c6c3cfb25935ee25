#pragma once

#include "platform/connections/server/ServerTypes.h"
#include "vuxplatform_export.h"

#include <QCoreApplication>
#include <QStringList>

#include <QJsonObject>

#include <optional>

class IVUXWebService;
class QWidget;

/// Every request of the publishing dialogs to a Vux Server. docs/server.md gives the protocol.
///
/// Each operation waits for its answer in a progress dialog whose Cancel abandons the request at
/// once, and reports a failure to the user itself; a cancelled request is reported to no one.
/// Signing in keeps a session, which the later operations use without naming the server:
///
///     if (QVUXServerUtil::connectToServer(page->currentParametersUnpacked(), this))
///         repositories->setRepositories(QVUXServerUtil::listRepositories(this).value_or({}));
class VUXPLATFORM_EXPORT QVUXServerUtil
{
    Q_DECLARE_TR_FUNCTIONS(QVUXServerUtil)

public:
    using Info = ui::server::command::Info;
    using WebServiceDetails = ui::server::command::AddWebService::WebServiceDetails;
    using UploadAction = ui::server::command::AddWebService::Action;

    static constexpr int kTimeoutMs = 30'000;
    static constexpr qint64 kMaxReplySize = 8 * 1024 * 1024;
    /// The web service whose connections lead to a server.
    static constexpr char kServerWebService[] = "Vux Server";

    /// What a server's answer says, read without the network: the answer's "serviceResponse", or
    /// why there is none, the @p secrets masked wherever the server repeats them.
    struct Answer
    {
        bool ok = false;
        QJsonObject response;
        QString problem;
    };
    /// Reads the @p body of an answer of HTTP @p status from @p host to @p method @p path;
    /// @p networkError says why the transfer failed, empty when it did not.
    static Answer readAnswer(int status, const QByteArray &body, const QString &networkError,
                             const QString &host, const QByteArray &method, const QString &path,
                             const QStringList &secrets);
    /// The "name" of each object in the array @p key of a response; other elements are skipped.
    static QStringList namesIn(const QJsonObject &response, const QString &key);

    /// The address and account of a saved connection of the server's web service, the password
    /// in its stored form. An empty address when there is no such connection.
    static Info extractConnection(const QString &connectionName, QWidget *parent);

    /// Signs in and starts a session; true on success.
    static bool connectToServer(const Info &info, QWidget *parent);
    /// Signs in and tells the user how that went.
    static void testConnection(const Info &info, QWidget *parent);
    /// Whether a session is open, and with which server.
    static bool hasSession();
    static QString sessionServer();
    /// Ends the session; the next operation needs a new sign-in.
    static void disconnect();

    static std::optional<QStringList> listRepositories(QWidget *parent);
    /// The entry names of a repository's items; none when the request failed.
    static std::optional<QStringList> getRepositoryItems(const QString &repository,
                                                         QWidget *parent);
    static bool createNewRepository(const QString &name, const QString &description,
                                    QWidget *parent);
    /// A short summary of the data files to upload: the first list's names, then the count of
    /// the second list's.
    static QString generateUploadLabelText(const QStringList &files, const QStringList &folders);

    /// The upload record of a service; the caller fills in the client's secrets.
    static WebServiceDetails toWebServiceDetails(const IVUXWebService &service);
    /// Signs in for uploading the service called @p serviceName.
    static bool connectForUploadingWebService(const Info &info, const QString &serviceName,
                                              QWidget *parent);
    static bool listWebServices(QStringList &names, QWidget *parent);
    static bool uploadWebService(UploadAction action, const WebServiceDetails &details,
                                 QWidget *parent);
};
