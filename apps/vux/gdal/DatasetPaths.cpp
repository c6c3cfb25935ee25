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
        const QString name = QString::fromUtf8(names[i]);
        if (hasExtension(name, extensions))
            files << folder + '/' + name;
    }
    files.sort();
    return files;
}

QStringList datasetsAt(const QString &path, const QStringList &extensions)
{
    const bool isRemote = isWebAddress(path);
    // An absolute path cannot be mistaken for one of GDAL's prefixes or for inline content.
    const QString name =
        isRemote ? "/vsicurl_streaming/" + path : QFileInfo(path).absoluteFilePath();
    // A folder with the format's extension, such as a geodatabase, is itself the dataset.
    if (!isRemote && QFileInfo(path).isDir() && !hasExtension(path, extensions))
        return filesIn(name, CPLStringList(VSIReadDir(qUtf8Printable(name))), extensions);
    if (hasExtension(path, {"zip"})) {
        const QString archive = "/vsizip/{" + name + '}';
        return filesIn(archive, CPLStringList(VSIReadDirRecursive(qUtf8Printable(archive))),
                       extensions);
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
