#include "platform/widgets/formats/RemoteFormatFetcher.h"

#include "platform/connections/network/WebReply.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/RemoteFormatManager.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QPointer>
#include <QSaveFile>

namespace ui::hub {
namespace {

/// Why the download cannot be kept; empty once it is the file \a path.
QString store(WebReply &reply, const QString &name, const QString &path)
{
    if (reply.failure() != network::Failure::None)
        return reply.errorString();
    const QByteArray definition = reply.readAll();
    if (customFormatName(definition) != name)
        return RemoteFormatManager::tr("The hub's file does not define this format.");
    if (QFile::exists(path))
        return RemoteFormatManager::tr("The file %1 holds another format.").arg(path);

    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly)
                       && file.write(definition) == definition.size() && file.flush()
                       && file.commit();
    return saved ? QString() : file.errorString();
}

} // namespace

QString fetchRemoteFormat(const RemoteFormat &format, QWidget *parent)
{
    WebReply download({.url = format.address, .redirects = network::Redirects::NoLessSafe});
    WebReply *reply = &download;

    const QPointer progress = new QVUXProgressDialog(
        RemoteFormatManager::tr("Download Format"),
        RemoteFormatManager::tr("Downloading %1...").arg(format.name), parent);
    QObject::connect(reply, &WebReply::finished, progress, &QDialog::accept);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished)
        return {};

    const QString path = getFormatsDir().filePath(format.name + ".vxs");
    const QString error = store(*reply, format.name, path);
    if (error.isEmpty())
        return path;
    QVUXMessageBox::showError(
        parent, RemoteFormatManager::tr("Unable to download the format '%1'.").arg(format.name),
        error);
    return {};
}

} // namespace ui::hub
