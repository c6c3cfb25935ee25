#pragma once

#include "vuxplatform_export.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVector>

#include <memory>

/// What the module "vuxnetwork" in the home folder offers: web requests, the loopback listener of a
/// sign-in, the system's proxy, the connection store's database and OAuth 1 signatures. Only that
/// module links Qt Network, NetworkAuth and SQL, so that a process which never goes on the network
/// or opens the store does not pay for loading them. Everything here is of Qt Core.
///
/// The module is loaded on the first call of network::module(). Most callers go through WebReply
/// (WebReply.h) instead, which also reports a missing module as a failed request.
namespace network {

/// A proxy as Qt Network describes one.
struct Proxy
{
    enum class Kind { None, Default, Socks5, Http, HttpCaching, FtpCaching };
    Kind kind = Kind::None;
    QString host = {};
    quint16 port = 0;
    QString user = {};
    QString password = {};
};

/// Which redirects a request follows: none, those to its own origin, or those that keep https.
enum class Redirects { None, SameOrigin, NoLessSafe };

struct Request
{
    /// GET or POST, or with customMethod any other.
    QByteArray method = "GET";
    bool customMethod = false;
    QUrl url;
    QByteArray body = {};
    /// The header Content-Type, unless empty.
    QByteArray contentType = {};
    QVector<QPair<QByteArray, QByteArray>> headers = {};
    Redirects redirects = Redirects::None;
    /// 0 for Qt's own limits.
    int maxRedirects = 0;
    int transferTimeoutMs = 0;
    /// How much of the answer Qt holds at most before it is read; 0 for no limit.
    qint64 readBufferSize = 0;
    bool verifySslCerts = true;
    Proxy proxy = {};
};

/// How a request ended: well, abandoned by abort(), or otherwise.
enum class Failure { None, Cancelled, Other };

/// What a reply reports as it goes, on the thread that sent its request.
class ReplyEvents
{
public:
    virtual void replyMetaDataChanged() = 0;
    virtual void replyReadyRead() = 0;
    virtual void replyDownloadProgress(qint64 received, qint64 total) = 0;
    virtual void replyFinished() = 0;

protected:
    ~ReplyEvents() = default;
};

/// A request under way. Destroying it abandons the request.
class Reply
{
public:
    virtual ~Reply() = default;
    virtual void abort() = 0;
    virtual bool isFinished() const = 0;
    virtual bool isOpen() const = 0;
    virtual Failure failure() const = 0;
    virtual QString errorString() const = 0;
    /// 0 before the status line has come.
    virtual int httpStatus() const = 0;
    /// The header Content-Length; 0 when there is none.
    virtual qint64 contentLength() const = 0;
    virtual QUrl url() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    virtual QByteArray read(qint64 maxSize) = 0;
    /// A header of the answer; empty when it has none.
    virtual QByteArray rawHeader(const QByteArray &name) const = 0;
};

/// What the loopback listener of a sign-in reports: the query of the address it was sent to.
class ListenerEvents
{
public:
    virtual void listenerReceived(const QVariantMap &query) = 0;

protected:
    ~ListenerEvents() = default;
};

/// Listens until it is closed or destroyed.
class Listener
{
public:
    virtual ~Listener() = default;
    virtual quint16 port() const = 0;
    /// The text of the page that the browser is shown for the request being received; set while
    /// ListenerEvents::listenerReceived() runs, it answers that request.
    virtual void setAnswer(const QString &text) = 0;
    /// Stops listening at once; a request being answered is still answered.
    virtual void close() = 0;
};

/// A connection to an SQLite file of its own; destroying it rolls back what was not committed.
class SqlDatabase
{
public:
    struct Rows
    {
        QVector<QVariantList> values;
        /// Why reading the rows ended early; empty when they are all there.
        QString error;
    };

    virtual ~SqlDatabase() = default;
    /// The database's explanation when it cannot be opened; empty once it is open.
    virtual QString open(const QString &path, const QString &connectOptions) = 0;
    /// Prepares and runs @p statement with @p values bound in their order. False, with the
    /// database's explanation in @p error, when it cannot be prepared or run.
    virtual bool run(const QString &statement, const QVariantList &values, Rows &rows,
                     QString &error) = 0;
};

class Module
{
public:
    /// Sends @p request at once, from the calling thread, which must serve events until it ends.
    virtual std::unique_ptr<Reply> send(const Request &request, ReplyEvents &events) const = 0;
    /// Whether @p address is an IP address of this machine's loopback interface.
    virtual bool isLoopbackAddress(const QString &address) const = 0;
    /// Listens at the IP address @p address, and at any free port when @p port is 0; null when
    /// that cannot be done. The browser is shown @p callbackText.
    virtual std::unique_ptr<Listener> listen(const QString &address, quint16 port,
                                             const QString &callbackText,
                                             ListenerEvents &events) const = 0;
    /// The first proxy that the system names for requests to @p url.
    virtual Proxy systemProxy(const QUrl &url) const = 0;
    virtual std::unique_ptr<SqlDatabase> openSqlite() const = 0;
    /// The HMAC-SHA1 signature of an OAuth 1 POST to @p url with @p parameters.
    virtual QByteArray
    oauth1Signature(const QUrl &url, const QString &clientSecret, const QString &tokenSecret,
                    const QVector<QPair<QString, QString>> &parameters) const = 0;

protected:
    ~Module() = default;
};

/// The module's entry point and its file in the home folder.
using Entry = const Module *(*)();
inline constexpr char kEntrySymbol[] = "vuxNetworkModule";
inline constexpr char kModuleFile[] = "vuxnetwork.so";

/// The module, loaded on the first call from any thread; null when it cannot be, and then
/// @p error says why.
VUXPLATFORM_EXPORT const Module *module(QString *error = nullptr);

/// Has module() hand out @p builtIn, for a program that has the module's code linked in. Only
/// before the first call of module().
void useBuiltIn(const Module &builtIn);

/// Has @p function run right after the module is loaded, unless it already is: for what must
/// follow Qt SQL's own set-up, which loading the module does.
void afterLoading(void (*function)());

} // namespace network
