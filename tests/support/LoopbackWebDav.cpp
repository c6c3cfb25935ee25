/*
 * Runs rclone as a child process that serves a temporary folder over WebDAV, and stores a matching
 * connection in the application's connection manager. The constructor returns only once the child
 * has printed its address, so url() is filled from then on. addFile() writes straight to the
 * served folder on disk and does not go through the server. saveWebDavConnection() has to come
 * before allowSignIn() with the same name, because the latter looks the saved connection up and
 * throws when there is none.
 */
#include "support/LoopbackWebDav.h"

#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/connections/objects/IVUXBasicService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace vuxtest {

namespace {

constexpr int kStartMilliseconds = 60000;

[[noreturn]] void fail(const QString &why)
{
    throw std::runtime_error(("The loopback WebDAV server cannot start: " + why).toStdString());
}

} // namespace

LoopbackWebDav::LoopbackWebDav()
{
    const QString rclone = QStandardPaths::findExecutable("rclone");
    if (rclone.isEmpty())
        fail("rclone is not installed (./dev installs it from packages.txt)");
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system pick a free port, so the address is known only from what rclone
    // prints. The empty configuration keeps the user's own rclone settings out.
    server_.start(rclone, {"serve", "webdav", folder_.path(), "--addr", "127.0.0.1:0", "--user",
                           kUser, "--pass", kPassword, "--config", "/dev/null"});
    if (!server_.waitForStarted())
        fail(server_.errorString());

    static const QRegularExpression started(R"(started on (http://127\.0\.0\.1:\d+/))");
    QByteArray output;
    QDeadlineTimer deadline(kStartMilliseconds);
    while (url_.isEmpty() && !deadline.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(int(deadline.remainingTime()));
        // The output is collected because the line may arrive in pieces, and because it becomes
        // the error text when no address turns up.
        output += server_.readAll();
        const QRegularExpressionMatch match = started.match(QString::fromUtf8(output));
        if (match.hasMatch())
            url_ = match.captured(1);
    }
    if (url_.isEmpty())
        fail(QString::fromUtf8(output));
}

LoopbackWebDav::~LoopbackWebDav()
{
    server_.kill();
    // Waits for the end of the process, so that the folder is removed only after its server has
    // gone.
    server_.waitForFinished();
}

void LoopbackWebDav::addFile(const QString &relativePath, const QByteArray &contents)
{
    const QString path = QDir(folder_.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        fail("cannot write " + path);
}

void saveWebDavConnection(const QString &name, const QString &password)
{
    auto *manager = QVUXNamedConnectionMgr::instance();
    // The service is shared by the connections saved here, so it is created only when the manager
    // does not list it yet.
    if (!manager->getWebServices().contains("WebDAV")) {
        const auto service = narrowTo<IVUXBasicService>(
            manager->createWebService(VUX_NamedConnectionType::HttpAuthentication));
        service->setName("WebDAV");
        service->setAuthenticationMethod(HttpAuthenticationMethod::Basic);
        manager->saveWebService(*service);
    }
    const auto connection = narrowTo<IVUXBasicConnection>(
        manager->createNamedConnection(VUX_NamedConnectionType::HttpAuthentication, "WebDAV"));
    connection->setName(name);
    connection->setUserName(LoopbackWebDav::kUser);
    connection->setPassword(password);
    manager->updateNamedConnection(*connection);
}

void allowSignIn(const QString &name, const QString &url)
{
    auto *manager = QVUXNamedConnectionMgr::instance();
    const auto connection = narrowTo<IVUXBasicConnection>(manager->getNamedConnection(name));
    if (!connection)
        throw std::runtime_error("no such connection");
    connection->allowOrigin(IVUXBasicConnection::originOf(QUrl(url)));
    manager->updateNamedConnection(*connection);
}

} // namespace vuxtest
