/*
 * Moves the keywords meant for the prompt itself out of a flat list of names and values into
 * PromptKeywords, so that the rest can go on to the format. takeFrom() may run on several lists in
 * turn, with later values building on earlier ones.
 */
#include "formatdialogs/prompt/logic/PromptKeywords.h"

#include "formatdialogs/prompt/logic/SettingNames.h"
#include "platform/core/Directives.h"

#include <optional>

namespace {

std::optional<QString> take(QStringList &directives, const QString &name)
{
    // The shrunken size tells a keyword with an empty value from one that is absent.
    const int size = directives.size();
    const QString value = QVUXRemoveDirectiveNameAndValue(directives, name);
    return directives.size() < size ? std::optional(value) : std::nullopt;
}

// Only the value found is put in upper case, so the one to compare with has to be in upper case
// already.
bool takeIs(QStringList &directives, const QString &name, const QString &value)
{
    return QVUXRemoveDirectiveNameAndValue(directives, name).toUpper() == value;
}

void takeCorvaleHost(QStringList &directives, PromptKeywords &keywords)
{
    const std::optional<QString> instance = take(directives, "CORVALE_RUNNING_INSTANCE");
    if (!instance)
        return;
    keywords.coordSysHost = PromptKeywords::CoordSysHost::Corvale;
    keywords.corvaleRunningInstance = *instance;

    // With an earlier flag of 0, "1abc" gives flag 1 and dialog "abc", while "abc" leaves the flag
    // at 0.
    if (std::optional<QString> dialog = take(directives, "USE_CORVALE_COORDSYS_DLG")) {
        if (dialog->startsWith(u'0') || dialog->startsWith(u'1')) {
            keywords.corvaleCoordSysFlag = dialog->left(1);
            dialog->remove(0, 1);
        }
        keywords.corvaleCoordSysDialog = *dialog;
    }
}

/// One of its values gives a whole envelope, the others being empty.
void takeSearchEnvelope(QStringList &directives, QHash<QString, QString> &envelope)
{
    const QStringList names{"SEARCH_ENVELOPE_MINX", "SEARCH_ENVELOPE_MINY", "SEARCH_ENVELOPE_MAXX",
                            "SEARCH_ENVELOPE_MAXY", "BBOX_COORDINATE_SYSTEM"};
    QHash<QString, QString> values;
    bool given = false;
    for (const QString &name : names) {
        const std::optional<QString> value = take(directives, name);
        values.insert(name, value.value_or(envelope.value(name)));
        given |= value.has_value();
    }
    if (given)
        envelope = values;
}

} // namespace

void PromptKeywords::takeFrom(QStringList &directives)
{
    // The order decides between hosts: Corvale replaces Vorn, and ENABLE_COORDSYS_DLG with NO
    // overrules both.
    if (takeIs(directives, "USE_VORN_COORDSYS_DLG", "YES"))
        coordSysHost = CoordSysHost::Vorn;
    takeCorvaleHost(directives, *this);
    // The |= does not short-circuit, so the keyword is removed even if the flag is already set. A
    // later NO does not reset it.
    corvaleQtPrompt |= takeIs(directives, "CORVALE_QT_PROMPT", "YES");
    if (takeIs(directives, "ENABLE_COORDSYS_DLG", "NO"))
        coordSysHost = CoordSysHost::None;

    extraDatasets = take(directives, kExtraDatasetsMacro).value_or(extraDatasets);
    showZipButton |= takeIs(directives, "SHOW_ZIP_BUTTON", "YES");
    automatedTranslation |= takeIs(directives, "AUTOMATED_TRANSLATION", "YES");
    takeSearchEnvelope(directives, searchEnvelope);
    networkAuthentication =
        take(directives, SettingName::kNetworkAuthentication).value_or(networkAuthentication);
    QVUXRemoveDirectiveNameAndValue(directives, SettingName::kMergeSchemas);
}
