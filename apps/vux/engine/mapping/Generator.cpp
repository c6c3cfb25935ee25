/*
 * Makes the lines of a mapping file or workspace from the arguments of a Generate command.
 * generateMapping() writes the reader's part and, unless the destination is the custom format, the
 * writer's. It then parses its own lines with MappingFile, to check that the values survive and to
 * find the source just as a run would. For a workspace whose schema is not dynamic, it also opens
 * the data and adds a FEATURE_TYPE line for each layer. Failures throw, but one while reading the
 * destination's own definitions becomes a warning.
 */
#include "vux/engine/mapping/Generator.h"

#include "platform/core/Lists.h"
#include "platform/engine/ControlFiles.h"
#include "platform/formats/FormatUtil.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/mapping/EndpointLines.h"
#include "vux/engine/mapping/MappingFile.h"
#include "vux/gdal/DatasetPaths.h"
#include "vux/gdal/GdalLog.h"
#include "vux/gdal/SourceDataset.h"

#include <QFileInfo>

#include <ogrsf_frmts.h>

using ui::param::model::FormatUtil;

namespace vuxengine {
namespace {

// A destination of this format is neither checked nor given any writer lines.
constexpr char kCustomFormat[] = "VXS";

using Definitions = QMap<QString, QStringList>;

void checkFormat(const QString &format, FormatDirection direction)
{
    // All the messages go into one exception, so the user sees every reason at once.
    const QStringList errors = FormatUtil::instance()->errorMessages(format, direction).values();
    if (!errors.isEmpty()) {
        throw EngineError(
            QString("Unable to use the format '%1'. %2").arg(format, errors.join(' ')));
    }
}

EndpointDescription readerOf(const Generation &generation)
{
    const Options &options = generation.options;
    // The order of the datasets counts: MappingFile::endpoint() opens the first as the main one
    // and passes the rest as extra datasets.
    return {.direction = FormatDirection::Reader,
            .format = generation.sourceFormat,
            .sharesFormat = generation.sourceFormat == generation.destFormat,
            .datasets = QStringList(generation.sourceDataset) + options.added["DATASET"],
            .featureTypes = options.added["ID"],
            .coordSys = options.value("SOURCE_COORDSYS"),
            .metaMacros = options.macros};
}

EndpointDescription writerOf(const Generation &generation)
{
    const Options &options = generation.options;
    // The meta macros of both sides go along, as EndpointWriter picks its own by the prefix Source
    // or Dest.
    return {.direction = FormatDirection::Writer,
            .format = generation.destFormat,
            .sharesFormat = generation.sourceFormat == generation.destFormat,
            .datasets = {options.value("DEST_DATASET")},
            .featureTypes = {},
            .coordSys = options.value("DEST_COORDSYS"),
            .metaMacros = options.macros};
}

// Layers of the same name in several datasets become one feature type: with the fields id and name
// in one and id and size in the next, it has id, name and size.
Definitions readDefinitions(const DatasetAccess &access, const QStringList &datasets)
{
    Definitions definitions;
    for (const QString &name : datasets) {
        // The layers belong to the open dataset, so their names must be copied before it closes at
        // the end of the round.
        const vuxgdal::SourceDataset dataset(access, name);
        for (OGRLayer *layer : dataset.layers()) {
            // Creates the entry even for a layer without fields, which still gets its line.
            QStringList &attributes = definitions[QString::fromUtf8(layer->GetName())];
            const OGRFeatureDefn *fields = layer->GetLayerDefn();
            for (int i = 0; i < fields->GetFieldCount(); ++i)
                attributes << QString::fromUtf8(fields->GetFieldDefn(i)->GetNameRef());
            attributes.removeDuplicates();
        }
    }
    return definitions;
}

/// The feature types that the destination has already. None when it does not exist yet.
Definitions importDefinitions(const Generation &generation, vuxgdal::GdalLog &log)
{
    // Describes the destination as if it were a source, so that the code for readers can open it.
    // The macros are cleared first, since those of the real source must not apply here; then
    // DestHOST, for example, comes back as SourceHOST.
    EndpointDescription reader = writerOf(generation);
    reader.direction = FormatDirection::Reader;
    reader.metaMacros.clear();
    const QString prefix = "Dest";
    const auto &macros = generation.options.macros;
    for (auto macro = macros.begin(); macro != macros.end(); ++macro) {
        if (macro.key().startsWith(prefix))
            reader.metaMacros.insert("Source" + macro.key().mid(prefix.size()), macro.value());
    }

    try {
        const DatasetAccess access =
            MappingFile::fromLines(endpointLines(reader)).endpoint(reader.direction).access;
        // The log learns the secrets before the dataset is opened, as opening it may log its
        // connection.
        log.hide(access.secrets);
        return readDefinitions(access, vuxgdal::sourceDatasets(access));
    } catch (const std::runtime_error &error) {
        log.warning("No feature type definitions were imported. "
                    + QString::fromUtf8(error.what()));
        return {};
    }
}

QStringList definitionLines(const Generation &generation, const DatasetAccess &source,
                            const QStringList &datasets, vuxgdal::GdalLog &log)
{
    const Options &options = generation.options;
    // Without MERGE_SCHEMAS the first dataset speaks for all: of three, only one is opened here.
    const int count = options.isOn("MERGE_SCHEMAS") ? datasets.size() : 1;
    Definitions definitions = readDefinitions(source, datasets.mid(0, count));
    // For a feature type that both sides have, the destination's attributes replace the source's;
    // they are not merged.
    if (options.isOn("IMPORT_DEFINITIONS"))
        definitions.insert(importDefinitions(generation, log));

    // The empty string sets these lines apart from the writer's part.
    QStringList lines{QString()};
    for (auto type = definitions.cbegin(); type != definitions.cend(); ++type) {
        // MappingFile::task() splits this line into words again. A name such as $(x) would make
        // MappingFile reject the file if x is no macro, and would be replaced if it is one.
        const QString line = "FEATURE_TYPE " + QVUXJoinCommandLine(QStringList(type.key()) + *type);
        // These names come from the data. One that would not be read back as it is leaves its
        // feature type to follow the source.
        if (!QVUXHasLineBreak({line}) && !line.contains("$("))
            lines << line;
    }
    return lines;
}

/// Every value reads back from \a lines as it was given, or the generation fails: a value that a
/// saved file would read as something else would make its runs read or write other data. A
/// reference to a macro that the file or the engine defines is refused so; one to no macro stays
/// as it is, as a file's name may hold it.
void checkReadingBack(const QStringList &lines, const WrittenValues &written)
{
    // Parsed without options, so each DEFAULT_MACRO takes the value that its line gives.
    const MappingFile file = MappingFile::fromLines(lines);
    const auto check = [&](const QString &name, const QString &given, const QString &read) {
        // MappingFile::fromLines() does not define this macro, so the comparison alone would find
        // the value unchanged. MappingFile::fromFile() does define it, and a saved file would read
        // as something else.
        const bool namesEngineMacro = given.contains("$(VUX_MF_DIR)");
        if (read == given && !namesEngineMacro)
            return;
        const QString reason = given.contains("$(")
                                   ? QString("\"$(\" would there begin a reference to a macro")
                                   : QString("it would be read back as '%1'").arg(read);
        throw EngineError(
            QString("The value '%1' of '%2' cannot be written into the file as it is: %3.")
                .arg(given, name, reason));
    };
    // A setting given as $(SourceDataset) is read back as the path of the source, since that macro
    // is defined earlier, and so it is refused.
    for (auto macro = written.macros.cbegin(); macro != written.macros.cend(); ++macro)
        check(macro.key(), macro.value(), file.macro(macro.key()));
    // The line holds the value in quoted form while the record is unquoted, hence the unquoting
    // before they are compared.
    for (auto directive = written.directives.cbegin(); directive != written.directives.cend();
         ++directive)
        check(directive.key(), directive.value(),
              QVUXDeQuotifyString(file.directiveValue(directive.key())));
}

void checkOutputFile(const QString &outputFile, const QStringList &datasets)
{
    for (const QString &dataset : datasets) {
        // Compares the files and not the spelling, so a relative and an absolute path to one file
        // match. An output that does not exist yet cannot be a source.
        if (QFileInfo::exists(outputFile) && QFileInfo(dataset) == QFileInfo(outputFile))
            throw EngineError(QString("'%1' is a source and is not overwritten.").arg(outputFile));
    }
}

} // namespace

QStringList generateMapping(const Generation &generation, vuxgdal::GdalLog &log)
{
    const bool isCustomFormat = generation.destFormat == kCustomFormat;
    checkFormat(generation.sourceFormat, FormatDirection::Reader);
    const EndpointDescription reader = readerOf(generation);
    WrittenValues written;
    // The reader comes first, and its macros are thus defined when the writer's lines are read.
    QStringList lines = endpointLines(reader, &written);
    if (!isCustomFormat) {
        checkFormat(generation.destFormat, FormatDirection::Writer);
        lines << QString() << endpointLines(writerOf(generation), &written);
    }
    // Has to be checked apart from the reading back: fromLines() takes each string as one line,
    // while a saved file would be split at the break.
    if (QVUXHasLineBreak(lines))
        throw EngineError("A dataset or a setting holds a line break.");
    checkReadingBack(lines, written);

    const DatasetAccess source = MappingFile::fromLines(lines).endpoint(reader.direction).access;
    log.hide(source.secrets);
    const QStringList datasets = vuxgdal::sourceDatasets(source);
    // Checked against the datasets that were found, so a file that a wildcard or a folder brought
    // in can count as a source too.
    checkOutputFile(generation.outputFile, datasets);

    const bool isWorkspace = generation.outputFile.endsWith(".vxw", Qt::CaseInsensitive);
    // With a dynamic schema, or for a plain mapping file, no feature types are written down.
    if (isWorkspace && !generation.options.isOn("DYNAMIC_SCHEMA"))
        lines += definitionLines(generation, source, datasets, log);
    return lines;
}

} // namespace vuxengine
