/*
 * Builds the mapping file lines that describe one reader or writer. EndpointWriter takes the
 * parameters from the format's metafile, names a macro for each, and records every macro and
 * coordinate system value in WrittenValues while it writes. endpointLines() then protects the
 * passwords in addresses over the finished lines. As this can change what a macro line holds, it
 * takes the macro values for the caller from the lines again.
 */
#include "vux/engine/mapping/EndpointLines.h"

#include "platform/core/AddressPasswords.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/paramdef/Parser.h"

#include <QRegularExpression>
#include <QSet>

namespace def = ui::param::def;

namespace vuxengine {
namespace {

constexpr char kTableList[] = "TABLELIST";

// Groups of other styles count as settings and get lines of their own.
bool isPlainGroup(const def::Parameter &parameter)
{
    const auto *group = parameter.settingsIf<def::GroupSettings>();
    return group && group->style == def::GroupSettings::Style::Plain;
}

class EndpointWriter
{
public:
    // The members are initialised in the order of their declaration, so isReader_ must stay before
    // the names that depend on it, and longKeyword_ before keyword_. For a reader of format CSV
    // whose writer is CSV too, both keywords are CSV_IN; otherwise keyword_ is plain CSV.
    explicit EndpointWriter(const EndpointDescription &endpoint)
        : endpoint_(endpoint)
        , isReader_(endpoint.direction == FormatDirection::Reader)
        , metafile_(QVUXFormatMetafile::instance(endpoint.format))
        , metaPrefix_(isReader_ ? QString("Source") : QString("Dest"))
        , longKeyword_(endpoint.format + (isReader_ ? QString("_IN") : QString("_OUT")))
        , keyword_(endpoint.sharesFormat ? longKeyword_ : endpoint.format)
    {}

    QStringList lines(WrittenValues &written) const
    {
        // Must come first, as datasetLines() already records its value through this pointer.
        written_ = &written;
        const QString side = isReader_ ? QString("READER") : QString("WRITER");
        QStringList lines{side + "_TYPE " + endpoint_.format, side + "_KEYWORD " + keyword_};
        lines += datasetLines();
        if (!endpoint_.coordSys.isEmpty()) {
            const QString directive = keyword_ + "_COORDINATE_SYSTEM";
            lines << directive + ' ' + QVUXQuotifyString(endpoint_.coordSys);
            written_->directives.insert(directive, endpoint_.coordSys);
        }

        // Collected before any line is written, because an ACTIVE setting may refer to settings
        // that come after it.
        const QList<def::Parameter> all = settings();
        bool hasTableList = false;
        for (const def::Parameter &setting : all) {
            hasTableList |= setting.name == kTableList;
            lines += setting.name == kTableList ? tableListLines(setting.prompt)
                                                : settingLines(setting, all);
        }
        // A form without a table list would otherwise lose the feature types that the command
        // named.
        if (!hasTableList && !endpoint_.featureTypes.isEmpty())
            lines += tableListLines("Feature Types to Read:");
        return lines;
    }

private:
    QString macroName(const QString &setting) const { return longKeyword_ + '_' + setting; }

    QStringList published(const def::guitype::Type &type, const QString &value,
                          const QString &directive) const
    {
        // DEFAULT_MACRO yields to a value that the macro has already, so an option of the run wins
        // over the one written here. With the keyword CSV, a setting DELIM becomes the macro
        // CSV_DELIM if longKeyword_ were the same; as it is CSV_IN, the directive reads CSV_DELIM
        // $(CSV_IN_DELIM).
        written_->macros.insert(type.getName(), value);
        return {"DEFAULT_MACRO " + type.getName() + ' ' + value, type.toGuiLine(),
                QString("%1_%2 $(%3)").arg(keyword_, directive, type.getName())};
    }

    QStringList datasetLines() const
    {
        const QString datasetType = metafile_.property("DATASET_TYPE");
        if (datasetType == "NONE")
            return {};

        def::guitype::Type type("TEXT", {}, metaPrefix_ + "Dataset");
        const QString side = isReader_ ? QString("Source") : QString("Destination");
        type.setDescription(side + ' ' + metafile_.property("FORMAT_LONG_NAME") + " Dataset:");
        QString value = QVUXPathJoiner(endpoint_.datasets);
        // FILEDIR is a folder for a writer only; a reader of it falls through to the next branch
        // and picks files.
        if (datasetType == "DIRONLY" || (datasetType == "FILEDIR" && !isReader_)) {
            type.setType(isReader_ ? QString("DIRNAME_SRC") : QString("DIRNAME"));
        } else if (datasetType.startsWith("FILE")) {
            type.setType(isReader_ ? QString("MULTIFILE") : QString("FILENAME"));
            type.setConfig(metafile_.property("FILE_EXTENSIONS").replace(' ', '_'));
        } else {
            // What is no path is not joined as a list of paths: the first dataset goes in as it
            // was given.
            value = endpoint_.datasets.value(0);
            // The connection names the database, and has a parameter of its own.
            if (datasetType == "DATABASE")
                type.setFlags(def::guitype::Flag::Optional);
        }
        return published(type, value, "DATASET");
    }

    /// Those of the settings form, then the parameters of a connection that is embedded.
    QList<def::Parameter> settings() const
    {
        QList<def::Parameter> found;
        // DATASET counts as taken from the start, since datasetLines() writes it.
        QSet<QString> names{"DATASET"};
        const auto add = [&](const def::Parameter &setting) {
            if (!isPlainGroup(setting) && !names.contains(setting.name))
                found << setting;
            // A plain group's name is noted too, so a later parameter of that name is left out, as
            // is any repeated one.
            names << setting.name;
        };
        for (const auto &setting :
             def::parseForm(metafile_.settingsLines(endpoint_.direction)).parameters)
            add(setting);
        for (const auto &setting : def::parseForm(metafile_.connectionLines()).parameters) {
            // A connection parameter gets a line only if the command gave it: HOST of a reader
            // needs the meta macro SourceHOST.
            if (endpoint_.metaMacros.contains(metaPrefix_ + setting.name))
                add(setting);
        }
        return found;
    }

    QStringList settingLines(const def::Parameter &setting, const QList<def::Parameter> &all) const
    {
        def::guitype::Type type = setting.guiType();
        type.setName(macroName(setting.name));
        if (setting.type.startsWith("ACTIVE")) {
            QString config = type.getConfig();
            for (const def::Parameter &other : all) {
                // An underscore is part of a word, so FORMAT is not found within CSV_IN_FORMAT,
                // and a name already replaced is not given its prefix twice.
                const QString word = R"(\b)" + QRegularExpression::escape(other.name) + R"(\b)";
                config.replace(QRegularExpression(word), macroName(other.name));
            }
            type.setConfig(config);
        }

        QString value = endpoint_.metaMacros.value(metaPrefix_ + setting.name,
                                                   setting.defaultValue.value_or(QString()));
        // A value that is protected already must not be protected again, and the inactive marker
        // must stay recognisable.
        if (setting.is<def::PasswordSettings>() && !QVUXIsProtectedPassword(value)
            && value != QVUXCore::kInactiveString)
            value = QVUXProtectPassword(value);
        return published(type, value, setting.name);
    }

    /// As text, since a workspace's prompt has no reader that could list the tables.
    QStringList tableListLines(const QString &prompt) const
    {
        const def::guitype::Type type("TEXT", def::guitype::Flag::Optional, macroName(kTableList),
                                      {}, prompt);
        // MappingFile::endpoint() looks for feature types under IDs, so the directive does not
        // take the macro's name.
        return published(type, QVUXListToString(endpoint_.featureTypes, " "), "IDs");
    }

    // Only a reference: the description must outlive the writer.
    const EndpointDescription &endpoint_;
    const bool isReader_;
    const QVUXFormatMetafile metafile_;
    const QString metaPrefix_;
    const QString longKeyword_;
    const QString keyword_;
    mutable WrittenValues *written_ = nullptr;
};

} // namespace

QStringList endpointLines(const EndpointDescription &endpoint, WrittenValues *written)
{
    WrittenValues values;
    // The writer records into a local object, so the caller's stays untouched if this throws.
    const QStringList lines = QVUXProtectAddressPasswords(EndpointWriter(endpoint).lines(values));
    if (!written)
        return lines;
    // A macro's value as the lines hold it, its passwords protected.
    static const QString kDefault = "DEFAULT_MACRO ";
    for (const QString &line : lines) {
        if (!line.startsWith(kDefault))
            continue;
        const QString name = line.mid(kDefault.size()).section(' ', 0, 0);
        // For "DEFAULT_MACRO SourceDataset /a b.csv" the value begins at 14 + 13 + 1 = 28 and
        // keeps its blanks.
        if (values.macros.contains(name))
            written->macros.insert(name, line.mid(kDefault.size() + name.size() + 1));
    }
    // Adds to what is there, so one WrittenValues can gather the reader and then the writer.
    written->directives.insert(values.directives);
    return lines;
}

} // namespace vuxengine
