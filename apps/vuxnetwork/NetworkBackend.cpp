/*
 * Implements the network module's interface with Qt's network, OAuth and SQL classes. Module holds
 * no state and acts as a factory: callers reach it through builtInNetworkModule or the exported C
 * function, and own the replies, listeners and databases it makes for them. Replies and listeners
 * report to an events object that they know only by reference, so it must stay alive as long as
 * they can signal. Those signals come from Qt's event loop in the thread that made the object.
 */
#include "vuxnetwork/NetworkBackend.h"

#include "platform/core/NetworkProxyQt.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QOAuth1Signature>
#include <QOAuthHttpServerReplyHandler>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

using network::Failure;
using network::Proxy;

Proxy fromNetworkProxy(const QNetworkProxy &proxy)
{
    using Kind = Proxy::Kind;
    Kind kind = Kind::None;
    // There is no default label, so a compiler that checks switches over enums can point out a
    // proxy type that is not handled. Such a type would keep the initial None.
    switch (proxy.type()) {
    case QNetworkProxy::DefaultProxy:
        kind = Kind::Default;
        break;
    case QNetworkProxy::Socks5Proxy:
        kind = Kind::Socks5;
        break;
    case QNetworkProxy::HttpProxy:
        kind = Kind::Http;
        break;
    case QNetworkProxy::HttpCachingProxy:
        kind = Kind::HttpCaching;
        break;
    case QNetworkProxy::FtpCachingProxy:
        kind = Kind::FtpCaching;
        break;
    case QNetworkProxy::NoProxy:
        break;
    }
    return {.kind = kind,
            .host = proxy.hostName(),
            .port = proxy.port(),
            .user = proxy.user(),
            .password = proxy.password()};
}

QNetworkRequest::RedirectPolicy toPolicy(network::Redirects redirects)
{
    // Whatever is not SameOrigin gets the policy that follows redirects but refuses to go from
    // https to http. The constructor of Reply does not call this for None.
    return redirects == network::Redirects::SameOrigin ? QNetworkRequest::SameOriginRedirectPolicy
                                                       : QNetworkRequest::NoLessSafeRedirectPolicy;
}

/// Each request has a manager of its own, as a request made on any thread must.
class Reply final : public network::Reply
{
public:
    // Builds and sends the request at once, then connects the signals.
    Reply(const network::Request &request, network::ReplyEvents &events)
    {
        network_->setProxy(QVUXToNetworkProxy(request.proxy));
        QNetworkRequest networkRequest(request.url);
        if (request.redirects != network::Redirects::None)
            networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                        toPolicy(request.redirects));
        // Here, as with the timeout and the read buffer below, zero or less means not set and
        // leaves Qt's default in force.
        if (request.maxRedirects > 0)
            networkRequest.setMaximumRedirectsAllowed(request.maxRedirects);
        if (request.transferTimeoutMs > 0)
            networkRequest.setTransferTimeout(request.transferTimeoutMs);
        if (!request.contentType.isEmpty())
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
        for (const auto &[name, value] : request.headers)
            networkRequest.setRawHeader(name, value);

        // Without customMethod, anything but "POST" goes out as a GET and its body is not sent; a
        // "PUT" therefore needs customMethod set.
        if (request.customMethod)
            reply_ = network_->sendCustomRequest(networkRequest, request.method, request.body);
        else if (request.method == "POST")
            reply_ = network_->post(networkRequest, request.body);
        else
            reply_ = network_->get(networkRequest);
        // With a limit, Qt stops taking data from the network once the buffer is full, so the
        // receiver has to read as it goes or the transfer stalls.
        if (request.readBufferSize > 0)
            reply_->setReadBufferSize(request.readBufferSize);
        if (!request.verifySslCerts)
            reply_->ignoreSslErrors();
        // Capturing the reference parameter by reference binds to the caller's object, not to this
        // constructor's frame. The reply serves as context too, so the connections end with it.
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_,
                         [this, &events] { during([&] { events.replyMetaDataChanged(); }); });
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_,
                         [this, &events] { during([&] { events.replyReadyRead(); }); });
        QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_,
                         [this, &events](qint64 received, qint64 total) {
                             during([&] { events.replyDownloadProgress(received, total); });
                         });
        QObject::connect(reply_, &QNetworkReply::finished, reply_,
                         [this, &events] { during([&] { events.replyFinished(); }); });
    }

    ~Reply() override
    {
        *alive_ = false;
        // The reply is a child of the manager and is deleted with it, now or later. Its
        // connections go first, because a signal sent in the meantime would run a lambda whose
        // object no longer exists.
        reply_->disconnect();
        // A reply that is deleted from within one of its own signals would go on with a dangling
        // pointer; it is deleted once that signal has returned.
        if (signalling_)
            network_.release()->deleteLater();
    }

    void abort() override { reply_->abort(); }
    bool isFinished() const override { return reply_->isFinished(); }
    bool isOpen() const override { return reply_->isOpen(); }
    Failure failure() const override
    {
        // Groups Qt's many errors into three outcomes. A call to abort() on a running request
        // shows up as Cancelled, while an HTTP status such as 404 is an error to Qt and becomes
        // Other; httpStatus tells it apart.
        switch (reply_->error()) {
        case QNetworkReply::NoError:
            return Failure::None;
        case QNetworkReply::OperationCanceledError:
            return Failure::Cancelled;
        default:
            return Failure::Other;
        }
    }
    QString errorString() const override { return reply_->errorString(); }
    int httpStatus() const override
    {
        // Gives 0 while no status has arrived, or when the request failed before one did.
        return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    qint64 contentLength() const override
    {
        // A missing header reads as 0 too, so 0 does not prove an empty body.
        return reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    }
    QUrl url() const override { return reply_->url(); }
    qint64 bytesAvailable() const override { return reply_->bytesAvailable(); }
    QByteArray readAll() override
    {
        // An aborted reply is closed, and reading a closed device makes Qt print a warning; an
        // empty result is returned instead.
        return reply_->isReadable() ? reply_->readAll() : QByteArray();
    }
    QByteArray read(qint64 maxSize) override
    {
        return reply_->isReadable() ? reply_->read(maxSize) : QByteArray();
    }
    QByteArray rawHeader(const QByteArray &name) const override { return reply_->rawHeader(name); }

private:
    /// The receiver may destroy this object as it is told.
    template<typename Report>
    void during(const Report &report)
    {
        // This copy keeps the flag itself alive if report destroys the object. The destructor sets
        // it to false, and signalling_ is then left alone, since it is gone.
        const std::shared_ptr<bool> alive = alive_;
        // A count rather than a flag, since reports can nest: calling abort() from replyReadyRead
        // can emit finished inside it, which takes the count to 2. The inner return must not make
        // the destructor believe that the outer signal is over.
        ++signalling_;
        report();
        if (*alive)
            --signalling_;
    }

    std::unique_ptr<QNetworkAccessManager> network_ = std::make_unique<QNetworkAccessManager>();
    // Owned by network_, its parent, and not to be deleted separately.
    QNetworkReply *reply_ = nullptr;
    int signalling_ = 0;
    const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class Listener final : public network::Listener
{
public:
    explicit Listener(QOAuthHttpServerReplyHandler *server)
        : server_(server)
    {}

    // It may be destroyed from within its own callback, which goes on to answer the browser.
    ~Listener() override
    {
        // Closing here frees the port at once, without waiting for the event loop to delete the
        // server.
        server_->close();
        server_->deleteLater();
    }

    quint16 port() const override { return port_; }
    void setAnswer(const QString &text) override { server_->setCallbackText(text); }
    void close() override { server_->close(); }

private:
    QOAuthHttpServerReplyHandler *const server_;
    // Must stay below server_, as members are initialised in the order of declaration. The stored
    // copy lets port() give the same number after close().
    const quint16 port_ = server_->port();
};

/// Each has a database connection of its own, so that any thread may use one.
class SqlDatabase final : public network::SqlDatabase
{
public:
    SqlDatabase()
        : name_(QUuid::createUuid().toString())
    {
        // This only registers the connection in Qt's process-wide list, where the UUID keeps names
        // from colliding; no file is touched until open.
        QSqlDatabase::addDatabase("QSQLITE", name_);
    }

    // Qt requires that no handle or query still uses a connection when it is removed. The methods
    // therefore fetch the handle by name as a local and no member keeps one.
    ~SqlDatabase() override { QSqlDatabase::removeDatabase(name_); }

    QString open(const QString &path, const QString &connectOptions) override
    {
        // The false keeps Qt from opening the connection during the lookup, before the path and
        // options are set.
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        database.setDatabaseName(path);
        database.setConnectOptions(connectOptions);
        return database.open() ? QString() : database.lastError().databaseText();
    }

    bool run(const QString &statement, const QVariantList &values, Rows &rows,
             QString &error) override
    {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        if (!query.prepare(statement)) {
            error = query.lastError().databaseText();
            return false;
        }
        // Values are bound by position, so their order must match the placeholders in the
        // statement.
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            error = query.lastError().databaseText();
            return false;
        }
        // Reached only after a successful exec, so a statement that fails earlier leaves the
        // caller's rows as they were.
        rows = {};
        while (query.next()) {
            QVariantList row;
            const int columns = query.record().count();
            row.reserve(columns);
            for (int column = 0; column < columns; ++column)
                row.append(query.value(column));
            rows.values.append(row);
        }
        // An error midway through the rows is reported beside those already read, and run still
        // returns true. A false result means that the statement did not start, with the reason in
        // error.
        if (query.lastError().isValid())
            rows.error = query.lastError().databaseText();
        return true;
    }

private:
    const QString name_;
};

class Module final : public network::Module
{
public:
    std::unique_ptr<network::Reply> send(const network::Request &request,
                                         network::ReplyEvents &events) const override
    {
        return std::make_unique<Reply>(request, events);
    }

    bool isLoopbackAddress(const QString &address) const override
    {
        // This parses numeric addresses and looks up no names, so "localhost" gives false.
        return QHostAddress(address).isLoopback();
    }

    std::unique_ptr<network::Listener> listen(const QString &address, quint16 port,
                                              const QString &callbackText,
                                              network::ListenerEvents &events) const override
    {
        auto server = std::make_unique<QOAuthHttpServerReplyHandler>(QHostAddress(address), port);
        // The usual reason is a port already in use. The caller gets null, and the server is
        // deleted on return.
        if (!server->isListening())
            return {};
        server->setCallbackText(callbackText);
        QObject::connect(server.get(), &QOAuthHttpServerReplyHandler::callbackReceived,
                         server.get(),
                         [&events](const QVariantMap &query) { events.listenerReceived(query); });
        // Ownership passes to Listener, which must delete the server through deleteLater rather
        // than directly.
        return std::make_unique<Listener>(server.release());
    }

    Proxy systemProxy(const QUrl &url) const override
    {
        // The system may offer several proxies in order of preference; the first is taken, and an
        // empty list means a direct connection.
        return fromNetworkProxy(QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))
                                    .value(0, QNetworkProxy::NoProxy));
    }

    std::unique_ptr<network::SqlDatabase> openSqlite() const override
    {
        return std::make_unique<SqlDatabase>();
    }

    QByteArray oauth1Signature(const QUrl &url, const QString &clientSecret,
                               const QString &tokenSecret,
                               const QVector<QPair<QString, QString>> &parameters) const override
    {
        // No HTTP method is passed, so Qt signs for its default, POST. The result is the raw
        // digest, not its Base64 text.
        QOAuth1Signature signature(url, clientSecret, tokenSecret);
        for (const auto &[name, value] : parameters)
            signature.insert(name, value);
        return signature.hmacSha1();
    }
};

} // namespace

const network::Module &builtInNetworkModule()
{
    // Built once, on the first call, even if several threads arrive together. It lasts until the
    // program ends, so callers may keep the reference but must not delete the object.
    static const Module module = [] {
        // Qt SQL sets itself up on its first use, which must come before what follows loading.
        QSqlDatabase::drivers();
        return Module();
    }();
    return module;
}

// C linkage keeps the name unmangled, so that a loader can find the function by it.
extern "C" Q_DECL_EXPORT const network::Module *vuxNetworkModule()
{
    return &builtInNetworkModule();
}

// Stops the build if the function's type drifts from the one declared for the entry point.
static_assert(std::is_same_v<decltype(&vuxNetworkModule), network::Entry>);
