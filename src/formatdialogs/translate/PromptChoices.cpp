/*
 * Moves choices between format prompts and the requests that the engine generates from.
 * datasetList() is the common way to read a prompt's datasets; engineDatasets() builds on it,
 * generateSide() on that, and generateRequestFor() wraps the reader's side in a request whose
 * destination and output file the caller still has to fill in.
 */
#include "formatdialogs/translate/PromptChoices.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "util/FormatGuessing.h"
#include "util/QuotedLists.h"

#include <QDir>
#include <QFileInfo>

PromptChoice PromptChoice::of(const QVUXFormatPrompt &prompt)
{
    return {prompt.format(), datasetList(prompt), prompt.coordSys()};
}

void PromptChoice::applyTo(QVUXFormatPrompt &prompt) const
{
    // A format that the host has forced is the only one on offer.
    if (!format.isEmpty() && prompt.format().isEmpty())
        prompt.setFormat(format);
    // Datasets and coordinate system are set even when the format was left alone, so an empty
    // choice overwrites both with empty values.
    prompt.setDatasetWithMacros(QVUXJoinQuotedList(datasets));
    prompt.setCoordSys(coordSys);
}

QStringList datasetList(const QVUXFormatPrompt &prompt)
{
    // The name of a connection is no list, whatever blanks it holds.
    const QString all = prompt.datasets();
    // An empty value goes to the splitter, because QStringList(all) would make a list with one
    // empty entry of it.
    return !all.isEmpty() && all == prompt.dataset() ? QStringList(all) : QVUXPathSplitter(all);
}

QStringList absoluteDatasets(QStringList datasets)
{
    for (QString &dataset : datasets) {
        // An empty entry must be skipped, since absoluteFilePath() would turn it into the current
        // folder. With /home/work as that folder, "in/a.csv" becomes "/home/work/in/a.csv"; an
        // absolute path comes back unchanged.
        if (!dataset.isEmpty() && !dataset.contains("://") && !dataset.startsWith("$("))
            dataset = QDir::current().absoluteFilePath(dataset);
    }
    return datasets;
}

QStringList engineDatasets(const QVUXFormatPrompt &prompt)
{
    using namespace DatasetPage;
    // Other page types may hold names that are no paths, and joining those to a folder would spoil
    // them. A writer's datasets are passed on as entered.
    const bool readsPaths =
        prompt.isSource() && QStringList{kFile, kDir, kFileOrUrl}.contains(prompt.formatType());
    return readsPaths ? absoluteDatasets(datasetList(prompt)) : datasetList(prompt);
}

QString guessReaderFor(const QString &dataset)
{
    // The complete suffix starts after the first dot of the file name: "roads.tar.gz" is looked up
    // as "tar.gz", not "gz".
    return guessFormatsForDataset(QFileInfo(dataset).completeSuffix()).format;
}

QVUXGenerateRequest::Side generateSide(QVUXFormatPrompt &prompt)
{
    return {.format = prompt.metafile(),
            .datasets = engineDatasets(prompt),
            .metaMacros = QVUXSplitQuotedList(prompt.metaMacros()),
            .coordSys = {}};
}

QVUXGenerateRequest generateRequestFor(QVUXFormatPrompt &reader)
{
    QVUXGenerateRequest request;
    request.source = generateSide(reader);
    request.featureTypes = QVUXSplitQuotedList(reader.idList());
    request.mergeSchemas = reader.mergeSchema();
    return request;
}

void addRecentFormats(const QVUXFormatPrompt &reader, const QVUXFormatPrompt &writer)
{
    setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, reader.format());
    setVUXRecent(QVUXCore::kRecentDestFormatsRegKey, writer.format());
}

QString reserveTemporaryName(const QString &nameTemplate)
{
    // Only the name outlives this function. A failed open gives an empty string, which callers
    // have to test for.
    qvux::TemporaryFile file(nameTemplate);
    return file.open() ? file.fileName() : QString();
}
