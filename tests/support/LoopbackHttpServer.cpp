#include "LoopbackHttpServer.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrlQuery>

#include <zlib.h>

#include <optional>
#include <stdexcept>

namespace vuxtest {
namespace {

class TlsServer : public QTcpServer
{
public:
    TlsServer()
    {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1", "-keyout", "-"});
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make a certificate");
        pem_ = openssl.readAllStandardOutput();
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(QSslCertificate(pem_));
        socket->setPrivateKey(QSslKey(pem_, QSsl::Ec));
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QByteArray pem_;
};

QString encodedValue(QString encoded, const QString &name)
{
    return QUrlQuery(encoded.replace('+', ' ')).queryItemValue(name, QUrl::FullyDecoded);
}

/// Nothing until the whole request has arrived.
std::optional<LoopbackHttpServer::Request> parseRequest(const QByteArray &received,
                                                        const QString &origin)
{
    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};

    QByteArrayList lines = received.left(headEnd).split('\n');
    const QByteArrayList requestLine = lines.takeFirst().split(' ');
    LoopbackHttpServer::Request request;
    request.method = requestLine.value(0);
    request.url = QUrl::fromEncoded(origin.toUtf8() + requestLine.value(1));
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    request.body = received.mid(headEnd + 4);
    if (request.body.size() < request.headers.value("content-length").toInt())
        return {};
    return request;
}

QByteArray responseHead(const LoopbackHttpServer::Response &response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status)
                      + (response.status < 400 ? " OK" : " Error");
    head += "\r\nConnection: close";
    if (!response.stream)
        head += "\r\nContent-Length: " + QByteArray::number(response.body.size());
    for (auto header = response.headers.begin(); header != response.headers.end(); ++header)
        head += "\r\n" + header.key() + ": " + header.value();
    return head + "\r\n\r\n";
}

} // namespace

QString LoopbackHttpServer::Request::queryValue(const QString &name) const
{
    return encodedValue(url.query(QUrl::FullyEncoded), name);
}

QString LoopbackHttpServer::Request::formValue(const QString &name) const
{
    return encodedValue(QString::fromUtf8(body), name);
}

LoopbackHttpServer::LoopbackHttpServer(Security security)
    : security_(security)
{
    QTcpServer *server = security == Security::Plain ? new QTcpServer : new TlsServer;
    server->listen(QHostAddress::LocalHost);
    port_ = server->serverPort();
    QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
        while (QTcpSocket *socket = server->nextPendingConnection())
            serve(socket);
    });
    server->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, server, &QObject::deleteLater);
    thread_.start();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    thread_.quit();
    thread_.wait();
}

QString LoopbackHttpServer::url(const QString &path) const
{
    const QString scheme = security_ == Security::Plain ? QString("http") : QString("https");
    return scheme + "://127.0.0.1:" + QString::number(port_) + path;
}

void LoopbackHttpServer::route(const QString &path, const Response &response)
{
    routeTo(path, [response](const Request &) { return response; });
}

void LoopbackHttpServer::routeTo(const QString &path, const Handler &handler)
{
    const QMutexLocker lock(&mutex_);
    handlers_.insert(path, handler);
}

QVector<LoopbackHttpServer::Request> LoopbackHttpServer::requests(const QString &path) const
{
    const QMutexLocker lock(&mutex_);
    QVector<Request> matching;
    for (const Request &request : requests_) {
        if (path.isEmpty() || request.url.path() == path)
            matching << request;
    }
    return matching;
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        const QMutexLocker lock(&mutex_);
        ++closed_;
        socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        const std::optional<Request> request =
            parseRequest(socket->peek(socket->bytesAvailable()), url());
        if (!request)
            return;
        socket->readAll();
        const Response response = answer(*request);
        if (response.silent)
            return;
        socket->write(responseHead(response));
        if (request->method == "HEAD") {
            socket->disconnectFromHost();
        } else if (response.stream) {
            // Keeps about a megabyte on its way, and sends more as the client takes it.
            auto sent = std::make_shared<qint64>(0);
            const auto pump = [socket, sent, stream = response.stream] {
                constexpr qint64 kInFlight = 1 << 20;
                while (socket->state() == QAbstractSocket::ConnectedState
                       && socket->bytesToWrite() < kInFlight) {
                    const QByteArray piece = stream(*sent);
                    if (piece.isEmpty()) {
                        socket->disconnectFromHost();
                        return;
                    }
                    *sent += piece.size();
                    socket->write(piece);
                }
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            pump();
        } else {
            socket->write(response.body);
            socket->disconnectFromHost();
        }
    });
}

int LoopbackHttpServer::closedConnections() const
{
    const QMutexLocker lock(&mutex_);
    return closed_;
}

LoopbackHttpServer::Stream LoopbackHttpServer::streamOf(qint64 size, char fill)
{
    const QByteArray piece(64 * 1024, fill);
    return [size, piece](qint64 sent) {
        return size < 0 ? piece : piece.left(int(std::min<qint64>(piece.size(), size - sent)));
    };
}

LoopbackHttpServer::Response LoopbackHttpServer::gzipBomb(qint64 inflated)
{
    // Zeros deflate to about a thousandth; after a full flush the compressor starts afresh, so
    // the same block of zeros compresses to the same bytes each time, and they can be repeated.
    constexpr int kBlock = 1 << 20;
    z_stream zip{};
    deflateInit2(&zip, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(kBlock, '\0');
    const auto compress = [&] {
        QByteArray out(kBlock, '\0');
        zip.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        zip.avail_in = uInt(zeros.size());
        zip.next_out = reinterpret_cast<Bytef *>(out.data());
        zip.avail_out = uInt(out.size());
        deflate(&zip, Z_FULL_FLUSH);
        out.truncate(out.size() - int(zip.avail_out));
        return out;
    };
    const QByteArray first = compress();
    const QByteArray next = compress();
    deflateEnd(&zip);
    const qint64 blocks = inflated < 0 ? -1 : (inflated + kBlock - 1) / kBlock;
    Response bomb{.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}}};
    bomb.stream = [first, next, blocks](qint64 sent) {
        if (sent == 0)
            return first;
        const qint64 done = 1 + (sent - first.size()) / next.size();
        return blocks >= 0 && done >= blocks ? QByteArray() : next;
    };
    return bomb;
}

LoopbackHttpServer::Response LoopbackHttpServer::answer(const Request &request)
{
    QMutexLocker lock(&mutex_);
    requests_ << request;
    const Handler handler = handlers_.value(request.url.path());
    lock.unlock();
    return handler ? handler(request) : Response{.status = 404};
}

quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace vuxtest
