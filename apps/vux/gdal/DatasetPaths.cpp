#include "vux/gdal/DatasetPaths.h"

#include "vux/gdal/DatasetError.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <cpl_string.h>
#include <cpl_vsi.h>

#include <algorithm>

namespace vuxgdal {
namespace {

/// An archive that would expand to more than this many times its size, and to more than the
/// floor, is refused: real data compress far less, and reading it would take without end.
constexpr qint64 kMaximumExpansion = 100;
constexpr qint64 kExpansionFloor = qint64(256) << 20;

int firstWildCard(const QString &path)
{
    static const QRegularExpression wildCard("[*?]");
    return path.indexOf(wildCard);
}

bool isWebAddress(const QString &path)
{
    static const QRegularExpression scheme("^(https?|ftp)://",
                                           QRegularExpression::CaseInsensitiveOption);
    return path.contains(scheme);
}

QRegularExpression patternExpression(const QString &pattern)
{
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(R"(\*\*\/)", "(.*/)?").replace(R"(\*\*)", ".*");
    expression.replace(R"(\*)", "[^/]*").replace(R"(\?)", "[^/]");
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

bool hasExtension(const QString &path, const QStringList &extensions)
{
    return std::ranges::any_of(extensions, [&](const QString &extension) {
        return path.endsWith('.' + extension, Qt::CaseInsensitive);
    });
}

QStringList filesIn(const QString &folder, const CPLStringList &names,
                    const QStringList &extensions)
{
    QStringList files;
    for (int i = 0; i < names.size(); ++i) {
        // A folder of an archive may be listed with its slash; one with the format's extension,
        // such as a geodatabase, is a dataset, as GDAL reads it.
        QString name = QString::fromUtf8(names[i]);
        while (name.endsWith('/'))
            name.chop(1);
        if (hasExtension(name, extensions) && !files.contains(folder + '/' + name))
            files << folder + '/' + name;
    }
    files.sort();
    return files;
}

/// A FIFO or a device would hold the read up for ever, or give bytes without end.
void refuseIfNotAFile(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isFile() && !file.isDir())
        throw DatasetError(QString("'%1' is neither a file nor a folder.").arg(path));
}

/// By the sizes that the archive's directory declares: a member that declares less than it holds
/// is not caught here.
void refuseIfBomb(const QString &path, const QString &archive, const CPLStringList &members)
{
    qint64 expanded = 0;
    for (int i = 0; i < members.size(); ++i) {
        VSIStatBufL status;
        if (VSIStatL(qUtf8Printable(archive + '/' + QString::fromUtf8(members[i])), &status) == 0
            && !VSI_ISDIR(status.st_mode))
            expanded += status.st_size;
    }
    const qint64 size = QFileInfo(path).size();
    if (expanded > kExpansionFloor && expanded > kMaximumExpansion * size) {
        throw DatasetError(QString("'%1' would expand to %2 MB, over %3 times its size, and is "
                                   "not read.")
                               .arg(path)
                               .arg(expanded >> 20)
                               .arg(kMaximumExpansion));
    }
}

QStringList datasetsAt(QString path, const QStringList &extensions)
{
    const bool isRemote = isWebAddress(path);
    // "roads.gdb/" names the folder "roads.gdb".
    while (!isRemote && path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    // An absolute path cannot be mistaken for one of GDAL's prefixes or for inline content.
    const QString name =
        isRemote ? "/vsicurl_streaming/" + path : QFileInfo(path).absoluteFilePath();
    if (isRemote)
        return {name};
    refuseIfNotAFile(name);
    // A folder with the format's extension, such as a geodatabase, is itself the dataset.
    if (QFileInfo(path).isDir() && !hasExtension(path, extensions)) {
        const QStringList files =
            filesIn(name, CPLStringList(VSIReadDir(qUtf8Printable(name))), extensions);
        std::ranges::for_each(files, refuseIfNotAFile);
        return files;
    }
    if (hasExtension(path, {"zip"})) {
        const QString archive = "/vsizip/{" + name + '}';
        const CPLStringList members(VSIReadDirRecursive(qUtf8Printable(archive)));
        refuseIfBomb(name, archive, members);
        return filesIn(archive, members, extensions);
    }
    return {name};
}

QStringList pathsOf(const QString &dataset)
{
    if (isWebAddress(dataset) || QFileInfo::exists(dataset))
        return {dataset};
    if (firstWildCard(dataset) < 0)
        throw DatasetError(QString("The dataset '%1' does not exist.").arg(dataset));
    return matchingFiles(dataset);
}

} // namespace

QStringList matchingFiles(const QString &pattern)
{
    const QString absolute = QDir::cleanPath(QFileInfo(pattern).absoluteFilePath());
    const QString root = absolute.left(absolute.lastIndexOf('/', firstWildCard(absolute)) + 1);
    const QString rest = absolute.mid(root.size());
    const QRegularExpression expression = patternExpression(absolute);

    QStringList files;
    QDirIterator iterator(root, QDir::Files,
                          rest.contains('/') || rest.contains("**")
                              ? QDirIterator::Subdirectories
                              : QDirIterator::NoIteratorFlags);
    while (iterator.hasNext()) {
        const QString file = iterator.next();
        if (file.contains(expression))
            files << file;
    }
    files.sort();
    return files;
}

QStringList sourceDatasets(const DatasetAccess &access)
{
    if (!access.isFileBased)
        return access.datasets.isEmpty() ? QStringList(QString()) : access.datasets;
    if (access.datasets.isEmpty())
        throw DatasetError("No dataset is given.");

    QStringList datasets;
    for (const QString &dataset : access.datasets) {
        QStringList found;
        for (const QString &path : pathsOf(dataset))
            found += datasetsAt(path, access.extensions);
        if (found.isEmpty())
            throw DatasetError(
                QString("No %1 file was found in '%2'.").arg(access.format, dataset));
        datasets += found;
    }
    return datasets;
}

} // namespace vuxgdal
