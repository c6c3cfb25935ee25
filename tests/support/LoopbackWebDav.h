#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vuxtest {

/// A WebDAV server on a free loopback port, serving a scratch folder through rclone, with one
/// user. It stops with this object. Failures throw, also when rclone is not installed.
///
///     LoopbackWebDav dav;
///     dav.addFile("docs/roads.shp");
///     browse(dav.url());
class LoopbackWebDav
{
public:
    static constexpr char kUser[] = "surveyor";
    static constexpr char kPassword[] = R"(m4rker "x" pa:ss)";

    LoopbackWebDav();
    ~LoopbackWebDav();

    /// Ends in "/".
    QString url() const { return url_; }
    QString folder() const { return folder_.path(); }
    /// Makes the file and its folders, below the served folder.
    void addFile(const QString &relativePath, const QByteArray &contents = "x");

private:
    QTemporaryDir folder_;
    QProcess server_;
    QString url_;
};

/// Saves an HTTP authentication service "WebDAV" and a connection of it with the server's user.
void saveWebDavConnection(const QString &name, const QString &password = LoopbackWebDav::kPassword);
/// Lets the sign-in of the saved connection go to the origin of \a url, as a yes to the browser's
/// question would.
void allowSignIn(const QString &name, const QString &url);

} // namespace vuxtest
