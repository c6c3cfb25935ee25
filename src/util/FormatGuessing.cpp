#include "util/FormatGuessing.h"

#include "platform/commands/WorkerProtocol.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/engine/Programs.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatMetafile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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
    const QString byName = guessFormatFromDataset(path);
    if (!byName.isEmpty() || !QFileInfo::exists(path))
        return byName;
    return readerOfDriver(identifiedDriver(path));
}

bool isMultipleDatasets(const QString &dataset)
{
    return QVUXHasWildCards(dataset) || QVUXPathSplitter(dataset).size() > 1;
}

QString guessFormatFromDataset(const QString &path)
{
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
        if (excluded.contains(format) || !util->isValidReaderFormat(format))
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
