#include "util/FormatGuessing.h"

#include "platform/commands/WorkerProtocol.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/engine/Programs.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatMetafile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using ui::param::model::FormatUtil;

namespace {

/// Custom formats come last: they share their extensions with the readers that they are built on.
QStringList allFormats()
{
    const FormatUtil *util = FormatUtil::instance();
    QStringList formats = util->formatNames();
    std::stable_partition(formats.begin(), formats.end(),
                          [&](const QString &format) { return !util->isUserVXS(format); });
    return formats;
}

/// Of the readers that share an extension, the one that a user most likely means, in this order.
constexpr char kLikelyReaders[] = "ACAD,IGDS,MDB_ADO,CSV2,BRENNIC,GML,KML21,SDF3,S57,LAS";
/// A worker that takes longer has met a dataset that it cannot make sense of.
constexpr int kIdentifyingTime = 30000; // ms

QStringList likelyReaders()
{
    return QVUXStringToList(kLikelyReaders, ",",
                            QVUXSplitOption::KeepDoubledQuotes | QVUXSplitOption::SkipEmptyItems);
}

/// GDAL's driver that opens \a path, as the worker finds it; empty for none.
QString identifiedDriver(const QString &path)
{
    vuxworker::Request request;
    request.operation = vuxworker::Request::Operation::IdentifyDriver;
    request.source.datasets = QStringList{path};
    QProcess worker;
    worker.start(QVUXWorkerPath(), QStringList());
    if (!worker.waitForStarted())
        return {};
    worker.write(vuxworker::encodeRequest(request));
    worker.closeWriteChannel();
    if (!worker.waitForFinished(kIdentifyingTime)) {
        worker.kill();
        worker.waitForFinished();
        return {};
    }
    if (worker.exitStatus() != QProcess::NormalExit || worker.exitCode() != 0)
        return {};
    const QByteArray answer = worker.readAllStandardOutput();
    return QJsonDocument::fromJson(answer.left(answer.indexOf('\n')))
        .object()
        .value(vuxworker::kDriver)
        .toString();
}

QString readerOfDriver(const QString &driver)
{
    if (driver.isEmpty())
        return {};
    const FormatUtil *util = FormatUtil::instance();
    for (const QStringList &candidates :
         {getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), likelyReaders(), allFormats()}) {
        for (const QString &format : candidates) {
            if (util->isValidReaderFormat(format) && !util->isUserVXS(format)
                && QVUXFormatMetafile::instance(format).parameter("DRIVER", FormatDirection::Reader)
                       == driver)
                return format;
        }
    }
    return {};
}

QString customFormatFor(const QString &path);

/// Enough of a file's start to tell the formats of one extension apart.
constexpr qint64 kSniffedBytes = 64 * 1024;

QByteArray fileStart(const QString &path, qint64 bytes = kSniffedBytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(bytes);
}

/// GeoJSON, GeoJSON sequences, TopoJSON and Esri's JSON all come as ".json".
QString jsonFormat(const QByteArray &start)
{
    QByteArray text = start;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (text.startsWith('\x1e'))
        return "GEOJSONSEQ";
    if (!text.startsWith('{'))
        return {};
    static const QRegularExpression topology(R"("type"\s*:\s*"Topology")");
    static const QRegularExpression esri(
        R"("geometryType"\s*:|"esriGeometry|"spatialReference"\s*:)");
    const QString head = QString::fromUtf8(text);
    if (topology.match(head).hasMatch())
        return "TOPOJSON";
    if (esri.match(head).hasMatch())
        return "ESRIJSON";
    // A sequence has a whole feature on its first line, and another after it.
    const int end = text.indexOf('\n');
    if (end > 0) {
        const QJsonDocument first = QJsonDocument::fromJson(text.left(end));
        if (first.isObject() && text.mid(end).trimmed().startsWith('{'))
            return "GEOJSONSEQ";
    }
    return "GEOJSON";
}

/// The name of the first element, without its namespace prefix.
QString xmlFormat(const QByteArray &start)
{
    static const QRegularExpression root(R"(<(?![?!])(?:[\w.-]+:)?([\w.-]+))");
    QString head = QString::fromUtf8(start);
    static const QRegularExpression comments("<!--.*?-->",
                                             QRegularExpression::DotMatchesEverythingOption);
    head.remove(comments);
    const QString element = root.match(head).captured(1).toLower();
    if (element == "osm")
        return "OSM";
    if (element == "gpx")
        return "GPX";
    if (element == "kml")
        return "KML21";
    return element.isEmpty() ? QString() : QString("GML");
}

QString sqliteFormat(const QByteArray &start)
{
    if (!start.startsWith(QByteArray("SQLite format 3\0", 16)) || start.size() < 72)
        return {};
    // A GeoPackage says so in the header's application id.
    const QByteArray application = start.mid(68, 4);
    return application == "GPKG" || application == "GP10" || application == "GP11"
               ? QString("GEOPACKAGE")
               : QString("SQLITE3");
}

QString designFileFormat(const QByteArray &start)
{
    // Version 8 is a compound document; version 7 begins with its header element, of type 9.
    if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return "DGNV8";
    if (start.size() >= 2 && (uchar(start[0]) == 0x08 || uchar(start[0]) == 0xC8)
        && uchar(start[1]) == 0x09)
        return "IGDS";
    return {};
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(at + i));
    return value;
}

/// The names of the members of a zip archive, from its central directory.
QStringList zipMembers(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22)
        return {};
    const qint64 tail = std::min<qint64>(file.size(), 65535 + 22);
    file.seek(file.size() - tail);
    const QByteArray end = file.read(tail);
    const qsizetype record = end.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (record < 0 || record + 22 > end.size())
        return {};
    const quint32 count = littleEndian(end, record + 10, 2);
    const quint32 size = littleEndian(end, record + 12, 4);
    const quint32 offset = littleEndian(end, record + 16, 4);
    if (!file.seek(offset))
        return {};
    const QByteArray directory = file.read(std::min<qint64>(size, 16 * 1024 * 1024));
    QStringList names;
    qsizetype at = 0;
    for (quint32 i = 0; i < count && at + 46 <= directory.size(); ++i) {
        if (littleEndian(directory, at, 4) != 0x02014b50)
            break;
        const quint32 nameSize = littleEndian(directory, at + 28, 2);
        const quint32 skipped =
            littleEndian(directory, at + 30, 2) + littleEndian(directory, at + 32, 2);
        names << QString::fromUtf8(directory.mid(at + 46, nameSize));
        at += 46 + nameSize + skipped;
    }
    return names;
}

/// What most members of an archive are read as; a geodatabase's folder decides alone.
QString zipFormat(const QString &path)
{
    QHash<QString, int> votes;
    QString best;
    for (const QString &member : zipMembers(path)) {
        const QStringList folders = member.section('/', 0, -2).split('/', Qt::SkipEmptyParts);
        if (std::ranges::any_of(
                folders, [](const QString &folder) { return folder.toLower().endsWith(".gdb"); }))
            return "FILEGDB";
        if (member.endsWith('/'))
            continue;
        const QString format = guessFormatFromDataset(member.section('/', -1));
        if (!format.isEmpty() && ++votes[format] > votes.value(best))
            best = format;
    }
    return best;
}

/// The format that the content of a file tells, where its extension is shared by several; empty
/// where the name must decide.
QString formatOfContent(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    QString format;
    if (extension == "json")
        format = jsonFormat(fileStart(path));
    else if (extension == "xml")
        format = xmlFormat(fileStart(path, 4096));
    else if (extension == "sqlite" || extension == "db")
        format = sqliteFormat(fileStart(path, 100));
    else if (extension == "dgn")
        format = designFileFormat(fileStart(path, 16));
    else if (extension == "zip" && QFileInfo(path).isFile())
        format = zipFormat(path);
    return !format.isEmpty() && FormatUtil::instance()->isValidReaderFormat(format) ? format
                                                                                    : QString();
}

} // namespace

QString guessFormatOfDataset(const QString &path)
{
    // Of a web address, the name at the end of its path tells; the host and the query do not.
    if (path.contains("://")) {
        const QUrl url(path);
        const QString name =
            (url.isValid() ? url.path() : path.section('?', 0, 0)).section('/', -1);
        return guessFormatFromDataset(name);
    }
    if (const QString custom = customFormatFor(path); !custom.isEmpty())
        return custom;
    if (const QString byContent = formatOfContent(path); !byContent.isEmpty())
        return byContent;
    const QString byName = guessFormatFromDataset(path);
    if (!byName.isEmpty() || !QFileInfo::exists(path))
        return byName;
    return readerOfDriver(identifiedDriver(path));
}

bool isMultipleDatasets(const QString &dataset)
{
    return QVUXHasWildCards(dataset) || QVUXPathSplitter(dataset).size() > 1;
}

namespace {

/// The custom format made for a file of this name, the recent ones first. Built on a reader, a
/// custom format is guessed only for the files that it was made for, not for all of that reader's.
QString customFormatFor(const QString &path)
{
    const QString name = QFileInfo(QVUXDeQuotifyString(path)).fileName();
    if (name.isEmpty())
        return {};
    const FormatUtil *util = FormatUtil::instance();
    for (const QStringList &candidates :
         {getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), allFormats()}) {
        for (const QString &format : candidates) {
            if (!util->isUserVXS(format) || !util->isValidReaderFormat(format))
                continue;
            const QStringList patterns = QVUXFormatMetafile::instance(format)
                                             .property(kCustomFormatNamesKey)
                                             .split('|', Qt::SkipEmptyParts);
            for (const QString &pattern : patterns) {
                const QRegularExpression matches(
                    QRegularExpression::wildcardToRegularExpression(pattern),
                    QRegularExpression::CaseInsensitiveOption);
                if (matches.match(name).hasMatch())
                    return format;
            }
        }
    }
    return {};
}

} // namespace

QString guessFormatFromDataset(const QString &path)
{
    if (const QString custom = customFormatFor(path); !custom.isEmpty())
        return custom;
    QString extension = path;
    do {
        extension = extension.mid(extension.indexOf('.') + 1);
        if (!extension.contains('.') && QVUXIsZipFileName(path))
            break;
        const QString format = guessFormatsForDataset(extension).format;
        if (!format.isEmpty())
            return format;
    } while (extension.contains('.'));
    return {};
}

FormatGuess guessFormatsForDataset(QString extension)
{
    if (extension.isEmpty())
        return {};
    extension = extension.toLower().remove('"');
    // Some formats number their files, and list "*00" for "e00", "f00" and so on.
    const QString secondForm = extension.size() > 2 ? '*' + extension.mid(1, 2) : QString();

    for (const QStringList &candidates :
         {getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), likelyReaders(), allFormats()}) {
        const FormatGuess guess = readerFormatsForExtension(candidates, {}, extension, secondForm);
        if (!guess.format.isEmpty())
            return guess;
    }
    return {};
}

FormatGuess readerFormatsForExtension(const QStringList &candidates, const QStringList &excluded,
                                      const QString &extension, const QString &secondForm)
{
    const FormatUtil *util = FormatUtil::instance();
    FormatGuess guess;
    for (const QString &format : candidates) {
        if (excluded.contains(format) || !util->isValidReaderFormat(format)
            || util->isUserVXS(format))
            continue;
        const QSet<QString> extensions = util->formatExtensions(format);
        if (!extensions.contains(extension) && !extensions.contains(secondForm))
            continue;
        guess = {format, util->longName(format)};
        if (util->isPlatformSupported(format))
            break;
    }
    return guess;
}
