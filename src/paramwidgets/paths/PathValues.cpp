#include "paramwidgets/paths/PathValues.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using ui::param::def::FileSettings;

namespace {

constexpr QLatin1String kZip(".zip", 4);
constexpr QLatin1String kSchemeEnd("://", 3);

bool isSingleOutput(const FileSettings &settings)
{
    return !settings.multiple && !settings.mustExist && !settings.separate;
}

QString zippedFile(const QString &path)
{
    const QFileInfo file(path);
    return path.chopped(file.fileName().size()) + file.completeBaseName() + kZip + '/'
           + file.fileName();
}

QString zippedFolder(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path + "out" + kZip : path + '/' + name + kZip;
}

QString withoutArchive(QString path, const QString &replacement = {})
{
    if (path.endsWith(kZip, Qt::CaseInsensitive))
        return path.chopped(kZip.size()) + replacement;

    const int suffix = path.lastIndexOf(kZip + '/', -1, Qt::CaseInsensitive);
    if (suffix < 0)
        return path;
    const int start = path.lastIndexOf('/', suffix) + 1;
    return path.remove(start, suffix + kZip.size() + 1 - start);
}

QString unzippedFolder(const QString &path)
{
    const QFileInfo archive(path);
    const QString namesake =
        '/' + archive.completeBaseName() + '/' + archive.completeBaseName() + kZip;
    return path.endsWith(namesake, Qt::CaseInsensitive) ? path.chopped(archive.fileName().size())
                                                        : withoutArchive(path);
}

/// From the word that holds the "://" at `position` up to the word that holds the next one.
QString urlCandidate(const QString &text, int position)
{
    const int start = text.lastIndexOf(' ', position) + 1;
    const int next = text.indexOf(kSchemeEnd, position + kSchemeEnd.size());
    const int end = next < 0 ? -1 : text.lastIndexOf(' ', next);
    return end > start ? text.mid(start, end - start) : text.mid(start);
}

QString firstPathOf(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty())
        return QVUXDeQuotifyString(data.text().section('\n', 0, 0).remove('\r'));
    if (urls.first().isLocalFile())
        return urls.first().toLocalFile();

    const QString url = urls.first().toString();
    if (!data.hasFormat("chromium/x-bookmark-entries"))
        return url;
    // A bookmark has its title on a second line.
    return url.section(url.contains('\n') ? QString("\n") : QString("%0A"), 0, 0);
}

} // namespace

bool isSingleFileOutput(const FileSettings &settings)
{
    return settings.kind == FileSettings::Kind::File && isSingleOutput(settings)
           && !settings.allowURL;
}

bool isSingleFolderOutput(const FileSettings &settings)
{
    return settings.kind == FileSettings::Kind::Folder && isSingleOutput(settings);
}

bool isGeodatabaseOutput(const FileSettings &settings)
{
    return settings.kind == FileSettings::Kind::Geodatabase
           && settings.accessMode != FileSettings::AccessMode::Existing;
}

QString zipPathFor(const QString &path, const FileSettings &settings, const QString &replacement,
                   ZipConversion conversion)
{
    const bool isFolder = isSingleFolderOutput(settings);
    if (path.isEmpty()
        || !(isFolder || isSingleFileOutput(settings) || isGeodatabaseOutput(settings)))
        return path;
    if (conversion == ZipConversion::FromZip)
        return isFolder ? unzippedFolder(path) : withoutArchive(path, replacement);
    if (QVUXIsZipFileName(path))
        return path;
    return isFolder ? zippedFolder(path) : zippedFile(path);
}

bool isZippedPath(const QString &path)
{
    return QVUXIsZipFileName(path) || path.contains(kZip + '/', Qt::CaseInsensitive);
}

QString withEncodedUrls(QString text)
{
    for (int position = text.indexOf(kSchemeEnd); position > 0;
         position = text.indexOf(kSchemeEnd, position + 2 * kSchemeEnd.size())) {
        const QString candidate = urlCandidate(text, position);
        const QUrl url(candidate, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty() && !url.scheme().isEmpty())
            text.replace(candidate, url.toString(QUrl::FullyEncoded));
    }
    return text;
}

QString pathFromMimeData(const QMimeData &data, const FileSettings &settings)
{
    const QString path = firstPathOf(data);
    const bool wantsFolder =
        settings.kind == FileSettings::Kind::Folder
        || (isGeodatabaseOutput(settings) && !path.endsWith(".gdb", Qt::CaseInsensitive));
    if (!wantsFolder || path.isEmpty() || QVUXDirectoryExists(path))
        return path;

    const QString folder = QFileInfo(path).canonicalPath();
    return folder.isEmpty() || folder == "." ? path : folder;
}
