// The directives and macros in which a choice leaves the prompt and comes back.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/FormatDefaults.h"
#include "formatdialogs/prompt/logic/LegacyMacroNames.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/dataset/QVUXInputDatasetParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "util/QuotedLists.h"

using namespace ui::param;
using SettingName::kTableList;

// Turns the prompt's current choice into a flat list of alternating names and values, and takes
// such a list back in. Outward, the runtime macros carry the settings, further datasets and the
// saved connection, while the meta macros repeat the settings under a prefix for the side; both
// travel as quoted lists inside the outer list. Inward, setDirectives stores the values as pending
// and passes them to the settings form if one exists. The code steps through these lists in twos,
// so whatever is added must come as a name with its value.
QStringList QVUXFormatPrompt::directives()
{
    return withCommonDirectives(runtimeMacros()) << "IDLIST" << idList();
}

// Shares the frame of directives() but packs the narrower macros of databaseConnectionMacros, and
// adds no id list.
QStringList QVUXFormatPrompt::databaseConnectionDirectives(bool unpack)
{
    return withCommonDirectives(QVUXListToSdfString(databaseConnectionMacros(unpack), ","));
}

QStringList QVUXFormatPrompt::withCommonDirectives(const QString &runtimeMacros)
{
    QStringList directives{"RUNTIME_MACROS", runtimeMacros, "META_MACROS",
                           metaMacros(),     "METAFILE",    metafile()};
    if (isCoordSysPickerEnabled())
        directives << "COORDSYS" << coordSys();
    return directives;
}

QStringList QVUXFormatPrompt::getMacros() const
{
    QStringList macros = settingsForm_ ? settingsForm_->toStringList() : QStringList();
    // The dataset is no macro here; resolveDirectives, for one, hands it over on its own.
    QVUXRemoveDirectiveNameAndValue(macros, SettingName::kDataset);
    return macros;
}

QString QVUXFormatPrompt::runtimeMacros()
{
    // Must come before getMacros: building the view turns hidden settings into literals, which
    // changes what the form reports.
    instantiateSettingsBox();
    QStringList macros = getMacros();
    // The first dataset is left out because it counts as the main one: a, b and c put b and c in
    // the macro, and a single dataset adds nothing.
    if (const QStringList extra = splitDatasets(datasets()).mid(1); !extra.isEmpty())
        macros << kExtraDatasetsMacro << QVUXJoinQuotedList(extra);
    nameSavedConnection(macros, {});
    if (isSource_)
        macros << SettingName::kMergeSchemas << (mergeSchema() ? QString("YES") : QString("NO"));
    return QVUXJoinQuotedList(macros);
}

QString QVUXFormatPrompt::metaMacros()
{
    // Asking for the meta macros has a side effect: with session defaults on, the current settings
    // are remembered as starting values for this format.
    if (const Form *settings = settingsBoxQuery(); settings && useSessionDefaults_)
        FormatDefaults(format(), isSource_)
            .rememberForSession(QVUXNameValuePairStringListToDict(settings->toStringList()));

    QStringList macros = getMacros();
    QVUXRemoveDirectiveNameAndValue(macros, kTableList);
    // Names sit at even positions, so for a source the pair X, 1 becomes SourceX, 1 and the value
    // stays as it is.
    for (int i = 0; i < macros.size(); i += 2)
        macros[i].prepend(metaMacroPrefix());
    // Runs after the prefixing, since it searches for the connection's name with the prefix
    // already on it.
    nameSavedConnection(macros, metaMacroPrefix());
    return QVUXJoinQuotedList(macros);
}

QString QVUXFormatPrompt::metaMacroPrefix() const
{
    return isSource_ ? QString("Source") : QString("Dest");
}

void QVUXFormatPrompt::nameSavedConnection(QStringList &macros, const QString &prefix) const
{
    if (!isOnSavedConnection())
        return;
    const QString name = prefix + connectionName_;
    const int position = macros.indexOf(name);
    // A name found with a value after it gets that value overwritten, which avoids a second pair;
    // otherwise the pair is appended.
    if (position >= 0 && position + 1 < macros.size())
        macros[position + 1] = datasets();
    else
        macros << name << datasets();
}

QString QVUXFormatPrompt::metafile() const
{
    const QString metafile = QVUXGetDirectiveValue(getMacros(), "METAFILE");
    return metafile.isEmpty() ? format() : metafile;
}

QString QVUXFormatPrompt::idList() const
{
    const Parameter *tables = setting(kTableList);
    // Ids set explicitly win. Otherwise the table list stands in, split at spaces, unless that
    // setting is hidden from the user.
    if (idList_.isEmpty() && tables && !settingsToHide_.contains(kTableList))
        return QVUXJoinQuotedList(
            QVUXStringToList(tables->value(), " ", QVUXSplitOption::SkipEmptyItems));
    return QVUXJoinQuotedList(idList_);
}

QStringList QVUXFormatPrompt::databaseConnectionMacros(bool unpack)
{
    if (!setting(kTableList))
        return {};
    // The view lives on the stack and owns the widget looked up next, so neither the widget nor
    // its reader settings may be kept beyond this method.
    const QVUXQueryView view(*settingsForm_, this, this);
    auto *tables = qobject_cast<QVUXInputDatasetParameter *>(view.parameterNamed(kTableList));
    const auto *reader =
        tables ? tables->definition().choiceSettings.getIf<def::ReaderValueSettings>() : nullptr;
    if (!reader)
        return {};

    QVUXInputDatasetParameter::ResolveOptions options;
    options.setFlag(QVUXInputDatasetParameter::ResolveOption::Unpack, unpack);
    QStringList datasetAndMacros;
    QString sourceName;
    tables->resolveConnectionString(*reader, datasetAndMacros, sourceName, options);

    // The first entry is the dataset itself, so the macros start at the second.
    QStringList macros = datasetAndMacros.mid(1);
    if (isOnSavedConnection())
        macros << "NAMED_CONNECTION" << datasets();
    for (const Parameter *parameter : settingsForm_->parameters()) {
        if (parameter->definition().isHidden() && parameter->definition().is<def::TextSettings>())
            macros << parameter->name() << parameter->outputValue();
    }
    return macros;
}

void QVUXFormatPrompt::parseOutDirectives(const QString &format, QStringList directives)
{
    // The list came by value, so what these two calls change in it does not reach the caller's
    // list.
    keywords_.takeFrom(directives);
    fixMacroNames(format, isSource_, directives);
    pendingSettings_ = QVUXNameValuePairStringListToDict(directives);
}

void QVUXFormatPrompt::setDirectives(const QStringList &directives)
{
    if (directives.isEmpty())
        return;
    parseOutDirectives(format(), directives);

    const Values values = QVUXNameValuePairStringListToDict(directives);
    followConnectionDirective(values);
    // Without a form the values wait in pendingSettings_, which setFormat remembers for the
    // session when session defaults are on.
    if (settingsForm_) {
        settingsForm_->setValues(values);
        invalidateSettingsBox();
    }
}
