/*
 * Reads mapping files into macros and directives, and derives from them the endpoints, feature
 * types and debug topics of a run. read() takes the lines in order and expands references with the
 * macros known at that point, so a macro must be defined before its use. An INCLUDE leads through
 * include() back into read(), with the macros, directives and counters shared by all files.
 * fromFile() sets the options' macros before reading and applies their directives after it, so
 * both win over the file.
 */
#include "vux/engine/mapping/MappingFile.h"

#include "platform/commands/DatasetResolver.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/Strings.h"
#include "platform/engine/ControlFiles.h"
#include "platform/formats/FormatProperties.h"
#include "vux/engine/EngineError.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vuxengine {
namespace {

// The first file has the depth 0, so includes may nest 32 deep and the next one fails.
constexpr int kMaximumIncludeDepth = 32;

const QRegularExpression &macroReference()
{
    // A name holds neither blanks nor parentheses. In $($(A)) only the inner $(A) is therefore a
    // reference.
    static const QRegularExpression reference(R"(\$\(([^()\s]+)\))");
    return reference;
}

/// The first word of \a text, and all that follows the blank after it.
std::pair<QString, QString> splitFirstWord(const QString &text)
{
    // Drops a single blank after the word, so further ones stay part of the value: "A  b" gives
    // "A" and " b".
    static const QRegularExpression parts(R"(^\s*(\S*)\s?(.*)$)");
    const auto match = parts.match(text);
    return {match.captured(1), match.captured(2)};
}

/// A dataset macro holds a list of paths when a prompt filled it, and one path, blanks and all,
/// when a command line did.
QStringList splitDatasets(const QString &value)
{
    const QStringList paths = QVUXPathSplitter(value);
    if (paths.isEmpty())
        return {};
    const QString &first = paths.first();
    // "/data/a b.csv" may split into /data/a and b.csv. Unless /data/a is a file, nothing marks
    // this as a list, as b.csv is not absolute, and the value stays one path. "/a.csv /b.csv" is a
    // list, both being absolute.
    const bool isList = value.contains('"') || QFileInfo(first).isFile() || first.contains("://")
                        || QVUXHasWildCards(first)
                        || std::ranges::all_of(paths, &QDir::isAbsolutePath);
    // A value that exists as a whole is one path, even if it looks like a list.
    return isList && !QFileInfo::exists(value) ? paths : QStringList(value);
}

} // namespace

MappingFile MappingFile::fromFile(const QString &path, const Options &options)
{
    MappingFile file;
    // Needed before the first defineMacro(), which leaves the macros named in the options alone.
    file.options_ = options;
    file.macros_ = options.macros;
    // Ends in a slash, so that a file name can follow the reference directly.
    file.defineMacro("VUX_MF_DIR", QFileInfo(path).absolutePath() + '/', {});
    file.include(path, 0, {});

    // Drops whatever the file gave for the directive. Values from options go in as they are,
    // without expanding macros.
    for (auto option = options.replaced.begin(); option != options.replaced.end(); ++option)
        file.directives_.insert(option.key(), {option.value()});
    // After the replacements, so that added values come last, where value() looks first.
    for (auto option = options.added.begin(); option != options.added.end(); ++option)
        file.directives_[option.key()] += option.value();
    return file;
}

MappingFile MappingFile::fromLines(const QStringList &lines)
{
    MappingFile file;
    // Without a path, errors name no place, and relative includes start from the current folder.
    file.read(lines, {}, 0);
    return file;
}

void MappingFile::fail(const Place &place, const QString &reason)
{
    if (place.file.isEmpty())
        throw EngineError(reason);
    throw EngineError(QString("In '%1', line %2: %3").arg(place.file).arg(place.line).arg(reason));
}

void MappingFile::include(const QString &path, int depth, const Place &from)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    // A file may include itself for a while, as the name in its INCLUDE can come from a macro that
    // changes. Past the limit, this only chooses the clearer message.
    if (depth > kMaximumIncludeDepth && including_.contains(file))
        fail(from, QString("The file '%1' includes itself.").arg(path));
    if (depth > kMaximumIncludeDepth) {
        fail(from, QString("Including '%1' would nest includes more than %2 deep, the most that "
                           "one run reads.")
                       .arg(path)
                       .arg(kMaximumIncludeDepth));
    }
    // The depth alone does not bound the work: files that each include two more could reach 2^32
    // at depth 32. The first file is not counted.
    if (depth > 0 && ++includes_ > kMaximumIncludes)
        fail(from, QString("More than %1 files are included, the most that one run reads.")
                       .arg(kMaximumIncludes));
    QString error;
    const auto lines = QVUXReadEngineFileLines(path, &error);
    if (!lines)
        fail(from, QString("Unable to read the file '%1'. %2").arg(path, error));
    // The chain of open files, not all that were read: a file that was left may be included again
    // without counting as a loop.
    including_.append(file);
    read(*lines, path, depth);
    including_.removeLast();
}

void MappingFile::read(const QStringList &lines, const QString &path, int depth)
{
    // Includes are relative to the file that names them, not to the current folder.
    const QDir folder = path.isEmpty() ? QDir() : QFileInfo(path).absoluteDir();
    int number = 0;
    for (const QString &line : lines) {
        ++number;
        const Place place{path, number};
        // Counts blank lines and comments too, over all included files.
        if (++lines_ > kMaximumLines)
            fail(place, QString("More than %1 lines are read, the most that one run reads.")
                            .arg(kMaximumLines));
        const auto [keyword, rest] = splitFirstWord(line);
        // GUI lines serve prompts and set nothing here.
        if (keyword.isEmpty() || keyword.startsWith('#') || keyword == "GUI")
            continue;

        const auto [name, value] = splitFirstWord(rest);
        // MACRO replaces an earlier value and stores its own as written. DEFAULT_MACRO gives way
        // to an earlier value and expands the references in its own first.
        if (keyword == "MACRO") {
            defineMacro(name, value, place);
        } else if (keyword == "DEFAULT_MACRO") {
            if (!macros_.contains(name))
                defineMacro(name, expanded(value, place), place);
        } else if (keyword == "INCLUDE") {
            const QString included = QVUXDeQuotifyString(expanded(rest.trimmed(), place));
            if (included.isEmpty())
                fail(place, "The file to include does not exist.");
            include(folder.filePath(included), depth + 1, place);
        } else {
            // Looks at the text before expansion, since a macro's value may itself hold "$(" as
            // part of a file's name. Only directives insist that their macros exist; DEFAULT_MACRO
            // and INCLUDE keep an unknown reference as text.
            checkMacros(rest);
            // Repeated directives pile up in order; whether all of them count or just the last is
            // up to the reader of each.
            directives_[keyword] << expanded(rest.trimmed(), place);
        }
    }
}

void MappingFile::defineMacro(const QString &name, const QString &value, const Place &place)
{
    if (value.size() > kMaximumMacroSize) {
        fail(place, QString("The macro '%1' would hold %2 characters, more than the %3 that a "
                            "macro may hold.")
                        .arg(name)
                        .arg(value.size())
                        .arg(kMaximumMacroSize));
    }
    // A macro from the options keeps its value whatever the file says. A pair of quotes alone
    // stands for an empty value.
    if (!options_.macros.contains(name))
        macros_.insert(name, value == R"("")" ? QString() : value);
}

void MappingFile::checkMacros(const QString &text) const
{
    for (auto matches = macroReference().globalMatch(text); matches.hasNext();) {
        if (const QString name = matches.next().captured(1); !macros_.contains(name))
            throw EngineError(QString("The macro '%1' has no value.").arg(name));
    }
}

/// Values are not searched for further references, and a reference to no macro stays as it is:
/// either may be part of a file's name.
QString MappingFile::expanded(const QString &text, const Place &place)
{
    QString result;
    // The end of the last reference. With X as 12, "a$(X)b" adds "a", "12" and then the rest, "b".
    int copied = 0;
    // What the macros put in counts, so that a few short lines cannot make gigabytes.
    const auto add = [&](QStringView part, bool isMacro) {
        if (result.size() + part.size() > kMaximumMacroSize) {
            fail(place, QString("Its macros would expand to more than %1 characters, the most "
                                "that a line or a macro may hold.")
                            .arg(kMaximumMacroSize));
        }
        // Adds up over the whole run and counts only what macros put in, while the check above
        // limits a single result.
        if (isMacro && (expandedSize_ += part.size()) > kMaximumExpandedSize) {
            fail(place, QString("The macros of the run would expand to more than %1 characters "
                                "in all, the most that one run may hold.")
                            .arg(kMaximumExpandedSize));
        }
        result += part;
    };
    for (auto matches = macroReference().globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        add(QStringView(text).mid(copied, match.capturedStart() - copied), false);
        const auto macro = macros_.constFind(match.captured(1));
        if (macro == macros_.constEnd())
            add(match.capturedView(), false);
        else
            add(*macro, true);
        copied = match.capturedEnd();
    }
    add(QStringView(text).mid(copied), false);
    return result;
}

QString MappingFile::value(const QString &name) const
{
    // The last value that is not empty wins: "CSV" followed by an empty one gives "CSV". Without
    // any, the index is -1 and the result is empty.
    QStringList values = directives_.value(name);
    values.removeAll(QString());
    return values.value(values.size() - 1);
}

QStringList MappingFile::settings(const QString &prefix) const
{
    QStringList pairs;
    for (auto directive = directives_.begin(); directive != directives_.end(); ++directive) {
        // The dataset is left out because endpoint() passes it separately. Unlike value(), this
        // takes the last value even if it is empty.
        if (directive.key().startsWith(prefix) && directive.key() != prefix + "DATASET")
            pairs << directive.key().mid(prefix.size()) << directive->last();
    }
    return pairs;
}

QStringList MappingFile::datasets(const QString &format, const QString &prefix) const
{
    const QString type = QVUXFormatDatasetType(format);
    // Only paths are split. A connection's text may hold blanks that do not separate datasets.
    const bool holdsPaths = type.startsWith("FILE") || type == "DIRONLY";

    QStringList found;
    for (const QString &value : directives_.value(prefix + "DATASET"))
        found += holdsPaths ? splitDatasets(value) : QStringList(QVUXDeQuotifyString(value));
    found.removeDuplicates();
    return found;
}

Endpoint MappingFile::endpoint(FormatDirection direction) const
{
    const bool isReader = direction == FormatDirection::Reader;
    const QString side = isReader ? QString("READER") : QString("WRITER");
    const QString format = value(side + "_TYPE").toUpper();
    if (format.isEmpty())
        throw EngineError(QString("The mapping file has no %1_TYPE.").arg(side));
    const QString keyword = value(side + "_KEYWORD");
    // READER_KEYWORD CSV_IN makes CSV_IN_DATASET the dataset's directive; without a keyword, the
    // type CSV makes it CSV_DATASET.
    const QString prefix = (keyword.isEmpty() ? format : keyword) + '_';

    // A reader gathers all its DATASET lines, a writer uses only the last that is not empty.
    const QStringList paths = isReader
                                  ? datasets(format, prefix)
                                  : QStringList(QVUXDeQuotifyString(value(prefix + "DATASET")));
    QStringList directives = settings(prefix);
    // settings() gave just the last IDs line, unsplit. It is replaced by one pair for each name
    // from all lines: "A B" and "C" become IDs A, IDs B and IDs C.
    QVUXRemoveDirectiveNameAndValue(directives, "IDs");
    for (const QString &id : QVUXSplitCommandLine(directives_.value(prefix + "IDs").join(' ')))
        directives << "IDs" << id;
    // The first path goes to resolveDatasetAccess() by itself, so only those after it are listed
    // here.
    directives << kExtraDatasetsMacro << QVUXListToString(paths.mid(1), ",");
    if (!debugTopics().isEmpty())
        directives << "+VUX_DEBUG" << debugTopics().join(' ');

    return {.access = resolveDatasetAccess(format, direction, paths.value(0), directives),
            .coordSys = QVUXDeQuotifyString(value(prefix + "COORDINATE_SYSTEM"))};
}

TranslationTask MappingFile::task() const
{
    TranslationTask task{.source = endpoint(FormatDirection::Reader),
                         .destination = endpoint(FormatDirection::Writer)};
    for (const QString &definition : directives_.value("FEATURE_TYPE")) {
        // The first word is the feature type and the others are its attributes, as
        // definitionLines() in the generator joins them.
        const QStringList words = QVUXSplitCommandLine(definition);
        task.definitions.insert(words.value(0), words.mid(1));
    }
    return task;
}

QStringList MappingFile::debugTopics() const
{
    // The topics of all VUX_DEBUG lines add up.
    return QVUXSplitCommandLine(directives_.value("VUX_DEBUG").join(' '));
}

bool MappingFile::launchesViewer() const
{
    // A macro and not a directive, so the macros of the options can decide it.
    return QVUXStringToBoolean(macros_.value("VUX_LAUNCH_VIEWER_APP"));
}

QStringList MappingFile::directiveLines() const
{
    QStringList lines;
    for (auto directive = directives_.begin(); directive != directives_.end(); ++directive) {
        // Macros are already expanded in these values, so the line would show the password itself.
        // The name stays, to tell that one was set.
        const bool isSecret = directive.key().endsWith("PASSWORD");
        for (const QString &value : *directive)
            lines << directive.key() + ' ' + (isSecret ? QString("********") : value);
    }
    return lines;
}

} // namespace vuxengine
