/*
 * Parses format files into metafiles and answers queries on the result. fromFile expands the
 * includes, stores the lines of the format section as properties and collects the others by
 * section; queries for one direction then choose between the reader's and the writer's section.
 * instance() returns a copy from the database with the caller's parameters, which are used to
 * expand setting references. Errors in parsing travel as exceptions up to fromFile, which logs
 * them and returns an empty metafile.
 */
#include "platform/formats/QVUXFormatMetafile.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/SettingReferences.h"
#include "platform/paramdef/Parser.h"
#include "platform/schema/VUXObjFormat.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

using Section = QVUXFormatMetafile::Section;

// The format file itself has depth 0, so includes may nest four deep and the fifth level fails.
// This also stops a file that includes itself.
constexpr int kMaximumIncludeDepth = 4;

[[noreturn]] void fail(const QString &reason)
{
    // toStdString gives UTF-8, which fromFile decodes again for the log.
    throw std::runtime_error(reason.toStdString());
}

/// The lines of a file without comments and empty lines, and with its includes in place.
QStringList readLines(const QString &path, int depth = 0)
{
    if (depth > kMaximumIncludeDepth)
        fail("its includes are nested too deeply");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QString("%1: %2").arg(path, file.errorString()));

    QStringList lines;
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split('\n')) {
        // Trimming also removes the carriage return that is left when a file with Windows line
        // ends is split at line feeds. A "#" marks a comment only at the start of a line; further
        // on it is part of the text.
        const QString line = rawLine.trimmed();
        if (line.startsWith("INCLUDE ")) {
            // Only the last part of the name is kept, so "INCLUDE a/b" reads b.inc from the common
            // folder. The included lines go in at this point, and a section heading among them
            // stays in force for the lines that follow the include.
            const QString name = QFileInfo(line.section(' ', 1).trimmed()).fileName();
            lines += readLines(QVUXVuxHome() + "formats/common/" + name + ".inc", depth + 1);
        } else if (!line.isEmpty() && !line.startsWith('#')) {
            lines << line;
        }
    }
    return lines;
}

Section sectionOf(const QString &heading)
{
    static const QHash<QString, Section> sections{
        {"[format]", Section::Format},
        {"[attribute types]", Section::AttributeTypes},
        {"[attribute arguments]", Section::AttributeArguments},
        {"[geometry types]", Section::GeometryTypes},
        {"[connection]", Section::Connection},
        {"[reader]", Section::Reader},
        {"[reader settings]", Section::ReaderSettings},
        {"[reader attributes]", Section::ReaderAttributes},
        {"[reader feature type settings]", Section::ReaderFeatureTypeSettings},
        {"[writer]", Section::Writer},
        {"[writer settings]", Section::WriterSettings},
        {"[writer attributes]", Section::WriterAttributes},
        {"[writer feature type settings]", Section::WriterFeatureTypeSettings},
    };
    // An unknown heading rejects the whole file, so a misspelt one cannot send its lines to the
    // wrong section. The match is exact, including case and inner spaces.
    if (!sections.contains(heading))
        fail(QString("there is no section %1").arg(heading));
    return sections.value(heading);
}

/// The first word and the rest of each line, in turn.
QStringList keysAndValues(const QStringList &lines)
{
    // Each line adds exactly two entries, even when it is a single word: "A some text" and "B"
    // give "A", "some text", "B", "". Callers rely on this alternation.
    QStringList pairs;
    for (const QString &line : lines)
        pairs << line.section(' ', 0, 0) << line.section(' ', 1).trimmed();
    return pairs;
}

Section either(FormatDirection direction, Section reader, Section writer)
{
    return direction == FormatDirection::Reader ? reader : writer;
}

} // namespace

QVUXFormatMetafile QVUXFormatMetafile::instance(const QString &format,
                                                const QStringList &parameters)
{
    QVUXFormatMetafile metafile = ui::param::model::FormatUtil::instance()->metafile(format);
    // The parameters are set on the copy alone, so the database and other callers do not see them.
    metafile.parameters_ = QVUXNameValuePairStringListToDict(parameters);
    return metafile;
}

QVUXFormatMetafile QVUXFormatMetafile::fromFile(const QString &path)
{
    try {
        // The file name without its last suffix becomes the short name, in upper case:
        // "my.csv.vxf" defines MY.CSV.
        QVUXFormatMetafile metafile(QFileInfo(path).completeBaseName());
        // Lines before the first heading count as part of the format section.
        Section section = Section::Format;
        for (const QString &line : readLines(path)) {
            // A leading "[" always means a heading, so no content line can begin with one. A
            // section that appears twice gathers the lines of both places.
            if (line.startsWith('['))
                section = sectionOf(line);
            else if (section == Section::Format)
                metafile.setProperty(line.section(' ', 0, 0), line.section(' ', 1).trimmed());
            else
                metafile.sections_[int(section)] << line;
        }
        // The long name is required, and it counts only in the format section, since lines of
        // other sections do not become properties.
        if (metafile.property("FORMAT_LONG_NAME").isEmpty())
            fail("it gives no FORMAT_LONG_NAME");
        return metafile;
    } catch (const std::runtime_error &error) {
        QVUXLogManager::instance()->logWarning(QString("The format file '%1' was skipped: %2.")
                                                   .arg(path, QString::fromUtf8(error.what())));
        return {};
    }
}

// The properties are initialized from format_, so format_ must be declared before properties_ in
// the class. A VISIBLE line in the file replaces the default set here.
QVUXFormatMetafile::QVUXFormatMetafile(const QString &format)
    : format_(format.toUpper())
    , properties_{{VUXObjFormat::kNameKey, format_}, {"VISIBLE", "YES"}}
{}

bool QVUXFormatMetafile::supports(FormatDirection direction) const
{
    // A direction is supported when its section has at least one line; a heading with nothing
    // below it is not enough.
    return !driverRules(direction).isEmpty();
}

QStringList QVUXFormatMetafile::lines(Section section) const
{
    return sections_.value(int(section));
}

void QVUXFormatMetafile::setLines(Section section, const QStringList &lines)
{
    sections_.insert(int(section), lines);
}

QString QVUXFormatMetafile::property(const QString &key, const QString &fallback) const
{
    return properties_.value(key, fallback);
}

void QVUXFormatMetafile::setProperty(const QString &key, const QString &value)
{
    properties_.insert(key, value);
}

QString QVUXFormatMetafile::parameter(const QString &key, FormatDirection direction) const
{
    // A line in the direction's own section overrides the property of the same key, so a reader
    // and a writer can differ while sharing a common default. References are expanded last, in
    // whichever value was chosen.
    const auto own = QVUXNameValuePairStringListToDict(keysAndValues(driverRules(direction)));
    return expandSettingReferences(own.value(key, property(key)), parameters_);
}

QStringList QVUXFormatMetafile::driverRules(FormatDirection direction) const
{
    return lines(either(direction, Section::Reader, Section::Writer));
}

QStringList QVUXFormatMetafile::settingsLines(FormatDirection direction) const
{
    return lines(either(direction, Section::ReaderSettings, Section::WriterSettings));
}

QStringList QVUXFormatMetafile::formatAttributes(FormatDirection direction) const
{
    return keysAndValues(
        lines(either(direction, Section::ReaderAttributes, Section::WriterAttributes)));
}

QStringList QVUXFormatMetafile::deflineParameters(FormatDirection direction) const
{
    const ui::param::def::Form form = ui::param::def::parseForm(lines(
        either(direction, Section::ReaderFeatureTypeSettings, Section::WriterFeatureTypeSettings)));
    QStringList pairs;
    for (const ui::param::def::Parameter &parameter : form.parameters) {
        // A setting without a default still adds an empty second entry, which keeps lines and
        // defaults in pairs.
        pairs << parameter.toGuiLine()
              << expandSettingReferences(parameter.defaultValue.value_or(QString()), parameters_);
    }
    return pairs;
}

QHash<QString, QString> QVUXFormatMetafile::formatMetafileInfo() const
{
    // Without this exit an unknown format would give a hash full of empty lists, and callers could
    // not tell it from a real one.
    if (isEmpty())
        return {};
    // The lists are added to a copy of the properties, and a list replaces a property that has the
    // same key.
    QHash<QString, QString> info = properties_;
    const auto addList = [&](const QString &key, Section section) {
        info.insert(key, QVUXListToString(keysAndValues(lines(section)), ","));
    };
    addList(VUXObjFormat::kTypeMapKey, Section::AttributeTypes);
    addList(VUXObjFormat::kGeometryMapKey, Section::GeometryTypes);
    // Arguments are joined as whole lines; splitting them into key and value, as addList does,
    // would change the number of entries.
    info.insert(VUXObjFormat::kArgumentsKey,
                QVUXListToString(lines(Section::AttributeArguments), ","));
    addList(VUXObjFormat::kReaderAttributesKey, Section::ReaderAttributes);
    addList(VUXObjFormat::kWriterAttributesKey, Section::WriterAttributes);
    addList(VUXObjFormat::kReaderRulesKey, Section::Reader);
    addList(VUXObjFormat::kWriterRulesKey, Section::Writer);
    // These go through deflineParameters rather than addList because form lines have to be parsed,
    // and their defaults expanded, before they can be paired.
    info.insert(VUXObjFormat::kReaderDeflineKey,
                QVUXListToString(deflineParameters(FormatDirection::Reader), ","));
    info.insert(VUXObjFormat::kWriterDeflineKey,
                QVUXListToString(deflineParameters(FormatDirection::Writer), ","));
    return info;
}
