/*
 * Ties each schema choice to its mode word and texts in one table, and works out which choices a
 * writer offers and which one is selected first. WriterSchemaTraits queries the format once, on
 * construction, and later answers from the stored results. writerModeName() turns a choice into
 * its word, and choiceForMode() turns a word back into a choice.
 */
#include "formatdialogs/readerwriter/WriterSchemaChoices.h"

#include "formatdialogs/readerwriter/QVUXFormatDialog.h"
#include "platform/formats/FormatProperties.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Choice = WriterSchemaChoice;

struct Entry
{
    Choice choice;
    const char *mode;
    const char *text;
    const char *explanation;
};

// The order of the rows is the order in which offeredChoices() lists them. Each enumerator needs a
// row, since entryOf() dereferences its search result unchecked. The macros only mark the texts
// for extraction; translated() looks them up at each call. Explanations start with a blank because
// the tool tip puts them straight after a colon.
constexpr Entry kEntries[] = {
    {Choice::Automatic, QVUXFormatDialog::kSchemaChoiceAutomatic,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Automatic..."),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", " Allow Loomhall to automatically define attributes and "
                                           "update them based on which readers are connected")},
    {Choice::Manual, QVUXFormatDialog::kSchemaChoiceManual,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Manual..."),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", " Manually define the schema")},
    {Choice::CopyFromReader, QVUXFormatDialog::kSchemaChoiceCopyFromReader,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Copy from Reader..."),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt",
                       " Copy the current schema definitions from an existing reader")},
    {Choice::Import, QVUXFormatDialog::kSchemaChoiceImport,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Import from Dataset..."),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt",
                       " Import schema definitions from an external data source")},
    {Choice::Dynamic, QVUXFormatDialog::kSchemaChoiceDynamic,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Dynamic (Advanced)"),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt",
                       " Determine at run-time based on dynamic writer parameters")},
    {Choice::WriterProvidesSchema, QVUXFormatDialog::kSchemaChoiceWriterProvidesSchema,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "Writer supplies starting schema..."),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", " Writer provides a fixed list of schema definitions")},
    {Choice::None, QVUXFormatDialog::kSchemaChoiceNone,
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", "None (Advanced)"),
     QT_TRANSLATE_NOOP("QVUXFormatPrompt", " Ignore schema, and do not add feature type")},
};

const Entry &entryOf(Choice choice)
{
    return *std::ranges::find(kEntries, choice, &Entry::choice);
}

// The context must match the one in the table's macros, or the lookup fails and returns the source
// text.
QString translated(const char *text)
{
    return QCoreApplication::translate("QVUXFormatPrompt", text);
}

// Case matters in the comparison. An empty or unknown word gives Automatic, as does the word for
// CopyFromReader without reader feature types, so the result alone does not tell a match from a
// fallback.
Choice choiceForMode(const QString &mode, bool readerFeatureTypes)
{
    for (const Entry &entry : kEntries) {
        if (mode == QLatin1String(entry.mode)
            && (readerFeatureTypes || entry.choice != Choice::CopyFromReader))
            return entry.choice;
    }
    return Choice::Automatic;
}

QString writerParameter(const QString &format, const QString &key, const QStringList &parameters)
{
    return QVUXFormatMetafileParameter(format, key, FormatDirection::Writer, parameters);
}

} // namespace

QString writerModeName(WriterSchemaChoice choice)
{
    return QLatin1String(entryOf(choice).mode);
}

QString writerSchemaText(WriterSchemaChoice choice)
{
    return translated(entryOf(choice).text);
}

QString writerSchemaToolTip(const QList<WriterSchemaChoice> &choices)
{
    QString paragraphs;
    for (const Choice choice : choices) {
        // Passing both texts to one arg() call fills them in a single pass, so a "%2" inside the
        // first would stay as it is.
        paragraphs += QString(R"(<p><span style="font-weight:600;">%1</span>:%2</p>)")
                          .arg(writerSchemaText(choice), translated(entryOf(choice).explanation));
    }
    return "<html><head/><body>" + paragraphs + "</body></html>";
}

// For WRITER_USES_DEF, any answer but "no" in whatever case counts as yes, an empty one included.
WriterSchemaTraits::WriterSchemaTraits(const QString &format, const QStringList &parameters)
    : hasCannedSchema_(!QVUXFormatCannedSchema(format).isEmpty())
    , usesDefinitions_(writerParameter(format, "WRITER_USES_DEF", parameters).toLower() != "no")
    , supportsDynamicSchema_(QVUXFormatSupportsDynamicSchema(format))
    , defaultMode_(writerParameter(format, "WRITER_ADD_FEATURE_TYPE_DEFAULT", parameters))
{}

// Starts from all rows and strikes out what does not apply. Without reader feature types, dynamic
// support and a starting schema, Automatic, Manual, Import and None remain.
QList<WriterSchemaChoice> WriterSchemaTraits::offeredChoices(bool readerFeatureTypes) const
{
    QList<Choice> choices;
    for (const Entry &entry : kEntries)
        choices.append(entry.choice);
    if (!readerFeatureTypes)
        choices.removeOne(Choice::CopyFromReader);
    if (!supportsDynamicSchema_)
        choices.removeOne(Choice::Dynamic);
    if (!suppliesStartingSchema())
        choices.removeOne(Choice::WriterProvidesSchema);
    return choices;
}

WriterSchemaChoice WriterSchemaTraits::initialChoice(const QString &lastMode,
                                                     bool readerFeatureTypes) const
{
    // A default that names no known mode still ends the search here, with Automatic; lastMode is
    // then not looked at.
    if (!defaultMode_.isEmpty())
        return choiceForMode(defaultMode_, readerFeatureTypes);

    // An empty lastMode also maps to Automatic, which is always offered. Without the isEmpty()
    // test the fallbacks below would never be reached.
    const Choice last = choiceForMode(lastMode, readerFeatureTypes);
    if (!lastMode.isEmpty() && offeredChoices(readerFeatureTypes).contains(last))
        return last;
    if (suppliesStartingSchema())
        return Choice::WriterProvidesSchema;
    return readerFeatureTypes ? Choice::CopyFromReader : Choice::Automatic;
}
