/*
 * Runs the dialogs that choose format, dataset, coordinate system and settings for a reader, a
 * writer or both, and hands the choice back through the caller's strings. The entry points for one
 * side wrap those strings and go through showFormatsDialog(), which runs the dialog, fills the
 * outputs and records an accepted choice. The translate dialog puts two prompts into one window
 * instead, and a TranslationSide moves the strings of each. Both ways update the lists of recent
 * formats, while lastChoices() is fed by the dialog for one side only.
 */
#include "api/FormatDialogs.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/QVUXXlatePromptHelper.h"
#include "formatdialogs/readerwriter/LastChoices.h"
#include "formatdialogs/readerwriter/QVUXFormatDialog.h"
#include "formatdialogs/readerwriter/WriterSchemaChoices.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXStatisticsTracker.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "util/FormatGuessing.h"
#include "util/QuotedLists.h"

#include <QCoreApplication>
#include <QGridLayout>

namespace {

QString text(const IVUXString &string)
{
    return QVUXString(string).toQString();
}

void write(IVUXString &out, const QString &value)
{
    QVUXString(value).toIVUXString(out);
}

/// Stands in for a host's string, and writes it back at the end of the call, changed or not.
class InOut
{
    // A copy would write the host's string a second time when it is destroyed.
    Q_DISABLE_COPY_MOVE(InOut)

public:
    // The text is read here, so the called function starts from what the host passed in.
    explicit InOut(IVUXString &string)
        : string_(string)
        , value_(text(string))
    {}
    // A temporary in an argument list lives until the full expression ends, so this write comes
    // after the called function has returned.
    ~InOut() { write(string_, value_); }

    // Lets a temporary InOut stand where a QString reference is expected, to which a temporary
    // QString could not bind.
    operator QString &() { return value_; }

private:
    IVUXString &string_;
    QString value_;
};

QString titleOr(const IVUXString &title, const QString &fallback)
{
    return title.length() > 0 ? text(title) : fallback;
}

void addToRecentFormats(const QVUXFormatPrompt &prompt)
{
    setVUXRecent(prompt.isSource() ? QString(QVUXCore::kRecentSrcFormatsRegKey)
                                   : QString(QVUXCore::kRecentDestFormatsRegKey),
                 prompt.format());
}

// Gives a dialog code in each case: the bool of a mere check turns into 0 or 1, which are the
// values of QDialog::Rejected and QDialog::Accepted, so the caller can test them alike.
int runFormatDialog(QVUXFormatDialog &dialog, bool validateOnly, bool skipIfValid)
{
    QVUXFormatPrompt *prompt = dialog.formatPrompt();
    const auto hasValidSettings = [prompt] {
        return !prompt->format().isEmpty() && prompt->isSettingsBoxValid();
    };
    // On this path the format dialog itself does not run. The settings box gets the dialog's
    // parent as its own, since the dialog is not on screen.
    if (prompt->showSettingsBoxOnly())
        return validateOnly ? hasValidSettings() : prompt->showSettingsBox(dialog.parentWidget());
    // Skipping takes both a chosen format and valid settings; if either is lacking, the dialog
    // runs. validateOnly plays no part here.
    return skipIfValid && hasValidSettings() ? QDialog::Accepted : dialog.exec();
}

/// What the feature type options say that the host is to do next.
QStringList optionDirectives(const QVUXFormatDialog &dialog)
{
    QStringList directives;
    if (dialog.dynamicSchema())
        directives << "DYNAMIC_WORKFLOW"
                   << "yes";
    // This entry says yes or no whenever the update mode is on, whereas DYNAMIC_WORKFLOW is left
    // out when it does not apply.
    if (dialog.updateDatasetMode())
        directives << "UPDATE_FEATURE_TYPES"
                   << (dialog.updateFeatureTypes() ? QString("yes") : QString("no"));
    // The schema choice concerns writers alone. A reader with a dynamic schema and no update mode
    // ends with DYNAMIC_WORKFLOW,yes.
    if (dialog.formatPrompt()->isSource())
        return directives;

    const WriterSchemaChoice choice = dialog.addFeatureTypeOption();
    directives << QVUXFormatDialog::kSchemaChoiceParameter << writerModeName(choice);
    // Needed only when the format could supply a starting schema and the user chose another way.
    if (WriterSchemaTraits(dialog.formatPrompt()->format()).suppliesStartingSchema()
        && choice != WriterSchemaChoice::WriterProvidesSchema)
        directives << QVUXFormatDialog::kSchemaChoiceIgnoreCannedSchema << "yes";
    return directives;
}

// Changes the separator of the TABLELIST value from a space to a comma: the tables roads and
// rivers come back as roads,rivers.
QString tableListAsIds(const QString &directives)
{
    const QString tables = QVUXGetDirectiveValue(QVUXSdfStringToList(directives, ","), "TABLELIST");
    return QVUXListToSdfString(QVUXSdfStringToList(tables, " "), ",");
}

void recordChoice(const QVUXFormatDialog &dialog)
{
    const QVUXFormatPrompt *prompt = dialog.formatPrompt();
    const QString format = prompt->format();
    const QString coordSys = prompt->coordSys();
    // Replaces the whole record of this side, so that no dataset or coordinate system of an
    // earlier format stays behind.
    lastChoices().of(prompt->isSource()) = {format, prompt->datasets(), coordSys};

    auto *statistics = QVUXStatisticsTracker::statisticsTracker();
    if (prompt->isSource()) {
        lastChoices().lastSourceDynamic = dialog.dynamicSchema();
        statistics->logReaderWriterStats(format, {}, "Source", coordSys, {});
    } else {
        statistics->logReaderWriterStats({}, format, "Destination", {}, coordSys);
    }
}

/// The host's strings for the reader, or for the writer, of a translation.
struct TranslationSide
{
    // Read once, when the prompt is made. The format and dataset are taken as local 8-bit text,
    // the forced format as Latin-1.
    const char *initialFormat;
    const char *initialDataset;
    const char *forceFormat;
    // References, so the const methods can still write to them, and a TranslationSide must not
    // outlive the call that built it. The metafile, coordinate system and directives are read as
    // well as written; the other three are only written.
    IVUXString &format;
    IVUXString &dataset;
    IVUXString &metafile;
    IVUXString &coordSys;
    IVUXString &directives;
    IVUXString &metaMacros;

    QVUXFormatPrompt *createPrompt(bool isSource, QWidget *dialog) const
    {
        QStringList given = QVUXSplitQuotedList(text(directives));
        // Settings go in pairs. With the three entries A, 1, B an empty value is added for B;
        // without it, the METAFILE appended next would be read as the value of B.
        if (given.size() % 2 != 0)
            given.append(QString());
        // Alone, an empty one would count as settings that name no connection.
        if (metafile.length() > 0)
            given += {"METAFILE", text(metafile)};
        auto *prompt = new QVUXFormatPrompt(QString::fromLocal8Bit(initialFormat), given,
                                            QString::fromLatin1(forceFormat), isSource, {}, dialog);
        prompt->setDatasetWithMacros(QString::fromLocal8Bit(initialDataset));
        prompt->setCoordSys(text(coordSys));
        return prompt;
    }

    // To be called only after the user accepted, because it overwrites the strings from which
    // createPrompt() took its presets.
    void takeChoice(QVUXFormatPrompt &prompt) const
    {
        addToRecentFormats(prompt);
        write(format, prompt.format());
        write(metafile, prompt.metafile());
        write(dataset, prompt.dataset());
        write(coordSys, prompt.coordSys());
        write(directives, prompt.runtimeMacros());
        write(metaMacros, prompt.metaMacros());
    }
};

void layOutTranslateDialog(QDialog &dialog, QVUXFormatPrompt *source, QVUXFormatPrompt *destination)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *layout = new QGridLayout(&dialog);
    layout->addWidget(source, 0, 0);
    layout->addWidget(destination, 1, 0);
    layout->addWidget(buttons, 2, 0);
    // The height is fixed at what the layout asks for. The width stays free and starts at
    // kStartWidth, or at the hint if that is wider.
    dialog.setFixedHeight(dialog.sizeHint().height());
    dialog.resize(dialog.sizeHint().expandedTo({QVUXFormatDialog::kStartWidth, 0}));

    // The OK button goes to the helper and not straight to accept(), so that both prompts can be
    // checked first; Cancel needs no check.
    auto *helper = new QVUXXlatePromptHelper(source, destination, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, helper,
                     &QVUXXlatePromptHelper::acceptIfValid);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}

} // namespace

int showFormatsDialog(const QString &format, const QString &dataset, const QString &title,
                      QString &formatOut, QString &metafileOut, QString &datasetOut,
                      QString &coordSys, QString &directives, QString &metaMacrosOut,
                      QString &idListOut, const char *forceFormat, quint64 parent, int destination,
                      bool validateOnly)
{
    // A copy, because directives is overwritten further down while the TABLELIST fallback still
    // needs the host's text.
    const QString given = directives;
    // A case-sensitive search for exactly this text, so a lower-case "yes" does not count.
    const bool skipIfValid = given.contains("SKIP_PROMPT_IF_VALID,YES");

    const QVUXNativeWidget owner(parent);
    // Passed to the dialog's constructor and read after the run, when it decides whether the
    // option directives are added.
    bool showsOptions = false;
    const ScopedDialog<QVUXFormatDialog> dialog(destination == 0, format, dataset, title, coordSys,
                                                given, forceFormat, showsOptions, owner.widget());
    const int result = runFormatDialog(*dialog.get(), validateOnly, skipIfValid);
    // The dialog can be gone after the run if its owner was destroyed meanwhile, and the prompt
    // with it, so nothing may be read from it.
    if (!dialog.get())
        return QDialog::Rejected;
    // A cancel leaves before the first output is touched. With validateOnly a rejected result goes
    // on, so that the caller gets the completed settings even when they are not valid.
    if (result == QDialog::Rejected && !validateOnly)
        return result;

    QVUXFormatPrompt *prompt = dialog->formatPrompt();
    addToRecentFormats(*prompt);
    formatOut = prompt->format();
    metafileOut = prompt->metafile();
    datasetOut = prompt->dataset();
    coordSys = prompt->coordSys();
    directives = prompt->runtimeMacros();
    if (showsOptions) {
        // The two lists are merged as lists and joined once, so that the quoting is done anew for
        // all values.
        directives =
            QVUXJoinQuotedList(QVUXSplitQuotedList(directives) + optionDirectives(*dialog.get()));
        if (destination != 0)
            lastChoices().lastWriterMode = writerModeName(dialog->addFeatureTypeOption());
    }
    metaMacrosOut = prompt->metaMacros();
    idListOut = prompt->idList();
    // The id list may come back empty when the skip keyword was given, so the tables that the host
    // named take its place.
    if (skipIfValid && idListOut.isEmpty())
        idListOut = tableListAsIds(given);

    // With validateOnly a rejected result gets this far too, and must not be recorded as a choice.
    if (result == QDialog::Accepted)
        recordChoice(*dialog.get());
    return result;
}

int showSourceDialog(const IVUXString &format, const IVUXString &dataset, const IVUXString &title,
                     IVUXString &formatOut, IVUXString &metafileOut, IVUXString &datasetOut,
                     IVUXString &coordSys, IVUXString &directives, IVUXString &metaMacrosOut,
                     IVUXString &idListOut, const char *forceFormat, quint64 parent)
{
    // The 0 asks for a reader, the false for an ordinary prompt. After a cancel each InOut puts
    // back the text it had read.
    return showFormatsDialog(
        text(format), text(dataset),
        titleOr(title, QCoreApplication::translate("VUXPrompter", "Specify Data Source")),
        InOut(formatOut), InOut(metafileOut), InOut(datasetOut), InOut(coordSys), InOut(directives),
        InOut(metaMacrosOut), InOut(idListOut), forceFormat, parent, 0, false);
}

int showDestDialog(const IVUXString &format, const IVUXString &dataset, const IVUXString &title,
                   IVUXString &formatOut, IVUXString &metafileOut, IVUXString &datasetOut,
                   IVUXString &coordSys, IVUXString &directives, IVUXString &metaMacrosOut,
                   const char *forceFormat, quint64 parent)
{
    // This signature has no id list to return, so a local takes it and is dropped.
    QString idList;
    return showFormatsDialog(
        text(format), text(dataset),
        titleOr(title, QCoreApplication::translate("VUXPrompter", "Specify Data Destination")),
        InOut(formatOut), InOut(metafileOut), InOut(datasetOut), InOut(coordSys), InOut(directives),
        InOut(metaMacrosOut), idList, forceFormat, parent, 1, false);
}

bool validateSettingsBox(const IVUXString &format, IVUXString &dataset, IVUXString &directives,
                         const char *forceFormat, bool source, quint64 parent)
{
    // Results that the caller does not get. The coordinate system is an input too, and starts out
    // empty here.
    QString formatOut;
    QString metafile;
    QString coordSys;
    QString metaMacros;
    QString idList;
    // The dataset is both input and output. text() and InOut() only read it while the arguments
    // are built, so their order does not matter; the write follows after the return.
    return showFormatsDialog(text(format), text(dataset), {}, formatOut, metafile, InOut(dataset),
                             coordSys, InOut(directives), metaMacros, idList, forceFormat, parent,
                             source ? 0 : 1, true)
           != 0;
}

int showTranslateDialog(const char *sourceFormat, const char *sourceDataset, const char *destFormat,
                        const char *destDataset, const char *title, const char *sourceForceFormat,
                        const char *destForceFormat, IVUXString &sourceFormatOut,
                        IVUXString &sourceDatasetOut, IVUXString &sourceMetafile,
                        IVUXString &sourceCoordSys, IVUXString &sourceDirectives,
                        IVUXString &sourceMetaMacrosOut, IVUXString &sourceIdListOut,
                        IVUXString &destFormatOut, IVUXString &destDatasetOut,
                        IVUXString &destMetafile, IVUXString &destCoordSys,
                        IVUXString &destDirectives, IVUXString &destMetaMacrosOut, quint64 parent)
{
    // Filled by position, with runs of the same type: two strings swapped here would still compile
    // and end up in the wrong output.
    const TranslationSide reader{sourceFormat,    sourceDataset,    sourceForceFormat,
                                 sourceFormatOut, sourceDatasetOut, sourceMetafile,
                                 sourceCoordSys,  sourceDirectives, sourceMetaMacrosOut};
    const TranslationSide writer{destFormat,    destDataset,    destForceFormat,
                                 destFormatOut, destDatasetOut, destMetafile,
                                 destCoordSys,  destDirectives, destMetaMacrosOut};

    const QVUXNativeWidget owner(parent);
    const ScopedDialog<QVUXDialog> dialog(owner.widget());
    dialog->setWindowTitle(QString::fromLatin1(title));
    QVUXFormatPrompt *source = reader.createPrompt(true, dialog.get());
    QVUXFormatPrompt *destination = writer.createPrompt(false, dialog.get());
    layOutTranslateDialog(*dialog.get(), source, destination);
    // The focus goes to the first thing missing on the reader's side, the format before the
    // dataset. If both are given, it is left alone.
    if (source->format().isEmpty())
        source->formatPicker()->setFocus();
    else if (source->datasets().isEmpty())
        source->datasetStack()->currentParameter()->setFocus();
    // The outputs are written only past this point, so a cancel leaves all of the host's strings
    // as they were.
    if (!dialog.accepted())
        return 0;

    reader.takeChoice(*source);
    write(sourceIdListOut, source->idList());
    writer.takeChoice(*destination);
    QVUXStatisticsTracker::statisticsTracker()->logReaderWriterStats(
        source->format(), destination->format(), "Translate", source->coordSys(),
        destination->coordSys());
    return 1;
}

int guessFormat(const IVUXString &dataset, IVUXString &format)
{
    const QString guess = guessFormatOfDataset(text(dataset));
    if (guess.isEmpty())
        return 0;
    write(format, guess);
    return 1;
}
