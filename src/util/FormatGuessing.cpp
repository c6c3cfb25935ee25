#include "util/FormatGuessing.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/FormatUtil.h"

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

} // namespace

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

    const QStringList likely{"ACAD", "IGDS",  "MDB_ADO", "CSV2", "BRENNIC",
                             "GML",  "KML21", "SDF3",    "S57",  "LAS"};
    for (const QStringList &candidates :
         {getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), likely, allFormats()}) {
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
