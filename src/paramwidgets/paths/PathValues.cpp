/*
 * Converts path text for the path widgets: between plain and zipped outputs, from typed addresses
 * to encoded ones, and from dropped data to paths. Zip conversion applies to single file, single
 * folder and geodatabase outputs and returns other paths unchanged. Drops pass through
 * droppedPaths, which yields either paths or the reason for refusing them. dropRefusal asks for
 * that reason alone, so its answer agrees with what pathsFromMimeData does with the same data.
 */
#include "paramwidgets/paths/PathValues.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/QuotedLists.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using ui::param::def::FileSettings;

namespace {

// The lengths are written by hand and must match the literals, because the code below cuts and
// skips by size().
constexpr QLatin1String kZip(".zip", 4);
constexpr QLatin1String kSchemeEnd("://", 3);

bool isSingleOutput(const FileSettings &settings)
{
    return !settings.multiple && !settings.mustExist && !settings.separate;
}

// Puts the file into an archive of the same name beside it: "/d/roads.shp" becomes
// "/d/roads.zip/roads.shp".
QString zippedFile(const QString &path)
{
    const QFileInfo file(path);
    return path.chopped(file.fileName().size()) + file.completeBaseName() + kZip + '/'
           + file.fileName();
}

// Puts the archive inside the folder and names it after the folder: "/d/maps" becomes
// "/d/maps/maps.zip". A path ending in '/' has no last name, so "/d/" becomes "/d/out.zip".
QString zippedFolder(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path + "out" + kZip : path + '/' + name + kZip;
}

// A path that ends in the archive has its ending replaced: "/d/roads.zip" with ".gdb" gives
// "/d/roads.gdb". Otherwise the last archive within the path is cut out, which undoes zippedFile.
QString withoutArchive(QString path, const QString &replacement = {})
{
    if (path.endsWith(kZip, Qt::CaseInsensitive))
        return path.chopped(kZip.size()) + replacement;

    const int suffix = path.lastIndexOf(kZip + '/', -1, Qt::CaseInsensitive);
    if (suffix < 0)
        return path;
    // In "/d/roads.zip/roads.shp" the ending is found at 8 and the archive's name starts at 3, so
    // 8 + 4 + 1 - 3 = 10 characters go, leaving "/d/roads.shp".
    const int start = path.lastIndexOf('/', suffix) + 1;
    return path.remove(start, suffix + kZip.size() + 1 - start);
}

// Undoes zippedFolder: "/d/maps/maps.zip" gives "/d/maps/", with the slash kept. An archive not
// named after its folder just loses its ending.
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

QString translated(const char *text)
{
    return QCoreApplication::translate("PathValues", text);
}

QString refusalOfText(const QString &text)
{
    if (text.contains(QChar(0)))
        return QVUXLineEdit::nulRefusal();
    if (text.contains(QVUXLineEdit::kNewLineChars))
        return QVUXLineEdit::lineBreakRefusal();
    return {};
}

/// The paths as the field would hold them, before any is made its folder.
DroppedPaths droppedPaths(const QMimeData &data, const FileSettings &settings)
{
    // A "file or URL" field takes several datasets, as typing shows.
    const bool takesSeveral = settings.multiple || settings.allowURL;
    DroppedPaths dropped;
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty()) {
        const QString text = data.text();
        dropped.refusal = refusalOfText(text);
        if (dropped.refusal.isEmpty())
            dropped.paths =
                takesSeveral ? QVUXSplitQuotedList(text) : QStringList{QVUXDeQuotifyString(text)};
        // Blank text therefore gives neither a path nor a refusal.
        dropped.paths.removeAll({});
    }
    for (const QUrl &url : urls) {
        QString path;
        if (url.isLocalFile()) {
            // A "file:" address counts as local even when it names a host, so the host is checked
            // separately.
            const QString host = url.host();
            if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0) {
                dropped.refusal = translated("%1 is a file on another computer (%2). Only files of "
                                             "this computer can be dropped here.")
                                      .arg(url.toDisplayString(), host);
                break;
            }
            path = url.path(QUrl::FullyDecoded);
        } else if (!settings.allowURL) {
            dropped.refusal =
                translated("This field takes no web address: %1").arg(url.toDisplayString());
            break;
        } else {
            // As it was dropped: decoding would make another address of it.
            path = QString::fromUtf8(url.toEncoded());
            // A bookmark has its title on a second line.
            if (data.hasFormat("chromium/x-bookmark-entries"))
                path = path.section("%0A", 0, 0, QString::SectionCaseInsensitiveSeps);
        }
        // Checked after decoding, because an encoded line break in a file address becomes a real
        // one only then.
        dropped.refusal = refusalOfText(path);
        if (!dropped.refusal.isEmpty())
            break;
        dropped.paths.append(path);
    }
    if (dropped.refusal.isEmpty() && dropped.paths.size() > 1 && !takesSeveral)
        dropped.refusal =
            translated("This field takes one path, and %1 were dropped.").arg(dropped.paths.size());
    // A drop is taken whole or not at all: one refused item also discards the paths collected
    // before it.
    if (!dropped.refusal.isEmpty())
        dropped.paths.clear();
    return dropped;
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
    // A path that already names an archive is not wrapped in a second one.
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
    // The position must be above zero, since a "://" at the very start has no scheme before it.
    for (int position = text.indexOf(kSchemeEnd); position > 0;
         position = text.indexOf(kSchemeEnd, position + 2 * kSchemeEnd.size())) {
        const QString candidate = urlCandidate(text, position);
        const QUrl url(candidate, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty() && !url.scheme().isEmpty())
            text.replace(candidate, url.toString(QUrl::FullyEncoded));
    }
    return text;
}

DroppedPaths pathsFromMimeData(const QMimeData &data, const FileSettings &settings)
{
    DroppedPaths dropped = droppedPaths(data, settings);
    for (QString &path : dropped.paths) {
        // A file dropped on a field for folders stands for the folder it lies in. A geodatabase
        // output does the same, unless the path itself ends in ".gdb".
        const bool wantsFolder =
            settings.kind == FileSettings::Kind::Folder
            || (isGeodatabaseOutput(settings) && !path.endsWith(".gdb", Qt::CaseInsensitive));
        if (!wantsFolder || path.contains(kSchemeEnd) || QVUXDirectoryExists(path))
            continue;
        const QString folder = QFileInfo(path).canonicalPath();
        // canonicalPath is empty for a file that does not exist, and the dropped path is then
        // kept.
        if (!folder.isEmpty() && folder != ".")
            path = folder;
    }
    // Several files of one folder end up as the same path: "/d/a.shp" and "/d/b.shp" both become
    // "/d".
    dropped.paths.removeDuplicates();
    return dropped;
}

QString dropRefusal(const QMimeData &data, const FileSettings &settings)
{
    return droppedPaths(data, settings).refusal;
}
