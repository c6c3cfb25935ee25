/*
 * Builds the description of a custom format from its definition file, a workspace with extra VXS_
 * lines. The definition gives the name, the datasets and the preset values; the source format that
 * it names, looked up among the formats passed in, supplies the rest. That map must therefore hold
 * the source format before a custom format is read.
 */
#include "platform/formats/CustomFormats.h"

#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/RegularFile.h"
#include "platform/engine/ControlFiles.h"
#include "platform/paramdef/Parser.h"

#include <QFile>
#include <QFileInfo>

namespace def = ui::param::def;

namespace {

using Section = QVUXFormatMetafile::Section;

QStringList linesOf(const QByteArray &definition)
{
    // Carriage returns stay at the line ends; valueOf trims them off.
    return QString::fromLocal8Bit(definition).split('\n');
}

/// What follows \a keyword on the last line that begins with it.
QString valueOf(const QStringList &lines, const QString &keyword)
{
    QString value;
    for (const QString &line : lines) {
        // The added space keeps a keyword from matching a longer one: "DEFAULT_MACRO A_IN_X" does
        // not find the line of "DEFAULT_MACRO A_IN_XY".
        if (line.startsWith(keyword + ' '))
            value = line.mid(keyword.size()).trimmed();
    }
    return value;
}

bool isPlainGroup(const def::Parameter &parameter)
{
    const auto *group = parameter.settingsIf<def::GroupSettings>();
    return group && group->style == def::GroupSettings::Style::Plain;
}

/// The source's settings with the workspace's values. Those not exposed keep their types, which
/// say how their values are encoded, and lose their widgets.
QStringList customSettings(const QVUXFormatMetafile &source, const QStringList &workspace)
{
    // Without such a line this list holds one empty string, which equals no macro, so nothing
    // counts as exposed.
    const QStringList exposed = valueOf(workspace, "#! SOURCE_PARAMETER AUTO_PUBLISH").split(' ');
    QStringList lines;
    for (def::Parameter parameter :
         def::parseForm(source.lines(Section::ReaderSettings)).parameters) {
        if (isPlainGroup(parameter))
            continue;
        const QString macro = source.format() + "_IN_" + parameter.name;
        // An empty value counts as none, and the source's default takes its place.
        QString value = valueOf(workspace, "DEFAULT_MACRO " + macro);
        if (value.isEmpty())
            value = parameter.defaultValue.value_or(QString());
        // A field without a widget cannot be filled in, so it must not be required either.
        // Database connections keep their widget even when they are not exposed.
        if (!exposed.contains(macro) && !parameter.choiceSettings.is<def::DbConnectionSettings>())
            parameter.flags |= def::guitype::Flag::NoWidget | def::guitype::Flag::Optional;

        if (!value.isEmpty())
            lines << "DEFAULT_VALUE " + parameter.name + ' ' + value;
        lines << parameter.toGuiLine();
    }
    return lines;
}

void inherit(QVUXFormatMetafile &custom, const QVUXFormatMetafile &source)
{
    for (const QString &key :
         QStringList{"DATASET_TYPE", "FILE_EXTENSIONS", "COORD_SYSTEM_AWARE", "HAS_SIDECARS",
                     "FORMAT_FAMILY", "FORMAT_TYPE", "FEATURE_TYPE_NAME", "PLATFORMS"}) {
        // A property that the source lacks is not set at all, rather than set to an empty text.
        if (!source.property(key).isEmpty())
            custom.setProperty(key, source.property(key));
    }
    // ReaderSettings is missing on purpose: customSettings rewrites that section with the
    // workspace's values.
    for (const Section section : {Section::AttributeTypes, Section::Connection, Section::Reader,
                                  Section::ReaderAttributes, Section::ReaderFeatureTypeSettings})
        custom.setLines(section, source.lines(section));
}

} // namespace

QDir getFormatsDir()
{
    QDir folder(QVUXUserAppDataDirectory() + "/formats");
    // Creates the folder, and any missing parents, on first use.
    folder.mkpath(".");
    return folder;
}

QString customFormatName(const QByteArray &definition)
{
    return valueOf(linesOf(definition), "VXS_FORMATNAME").toUpper();
}

QVUXFormatMetafile readCustomFormat(const QString &path,
                                    const QMap<QString, QVUXFormatMetafile> &formats)
{
    // A file that yields no bytes is treated as an empty definition and so ends in the warning
    // about the missing name.
    const QByteArray definition =
        qvux::readRegularFile(path, kMaximumEngineFileSize).bytes.value_or(QByteArray());
    const QStringList workspace = linesOf(definition);

    QVUXFormatMetafile custom(customFormatName(definition));
    if (custom.isEmpty()) {
        QVUXLogManager::instance()->logWarning(
            QString("The custom format '%1' was skipped: it gives no VXS_FORMATNAME.").arg(path));
        return {};
    }
    const QString longName = valueOf(workspace, "VXS_LONGNAME");
    const QString sourceName = valueOf(workspace, "READER_TYPE").toUpper();
    custom.setProperty("FORMAT_LONG_NAME", longName.isEmpty() ? custom.format() : longName);
    custom.setProperty(kCustomFormatFileKey, path);
    custom.setProperty(kCustomFormatSourceKey, sourceName);
    QStringList names;
    for (const QString &dataset :
         QVUXPathSplitter(valueOf(workspace, "DEFAULT_MACRO SourceDataset")))
        names << QFileInfo(dataset).fileName();
    // A path that ends in a slash has no file name and leaves an empty entry. "/d/a.csv" and
    // "/d/b.csv" become "a.csv|b.csv".
    names.removeAll(QString());
    custom.setProperty(kCustomFormatNamesKey, names.join('|'));

    // For an unknown source this is a default metafile. The custom format is still returned, with
    // its own name and datasets.
    const QVUXFormatMetafile source = formats.value(sourceName);
    inherit(custom, source);
    custom.setLines(Section::ReaderSettings, customSettings(source, workspace));
    return custom;
}
