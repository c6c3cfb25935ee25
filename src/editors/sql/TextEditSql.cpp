/*
 * Edits an SQL parameter and equips its code dialog with a table panel, query snippets, help links
 * and, where a format prompt supplies a format, a Run button. getAccordionItems chooses where the
 * table panel gets its tables and keeps it in tablePanel_, which the run path relies on. A click
 * on Run checks the query, asks about data loss and then executes it against that panel's source.
 * Dialogs and directive resolution can outlast the widget, so createPanelFromPrompt and execute
 * hold guarded pointers and test them before going on.
 */
#include "editors/sql/TextEditSql.h"

#include "editors/sql/QVUXSqlConstraintsReader.h"
#include "editors/sql/SqlQueryAccordionItem.h"
#include "editors/sql/SqlTableAccordionItem.h"
#include "editors/sql/SqlText.h"
#include "editors/sql/ViewerLaunch.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTextStream>

using namespace ui::param;

namespace {

// Registers the widget under both type names as a side effect of initialising this constant;
// nothing else refers to it.
const QVUXParameterRegistration<TextEditSql> registration{"TEXT_EDIT_SQL", "TEXT_EDIT_SQL_CFG"};

// A dataset with this text counts as not set when the table panel is chosen.
constexpr char kUnusedDataset[] = "<Unused>";
constexpr char kFunctionFolder[] = "transformers/config/sql/";
constexpr char kHelpFolder[] = "transformers/config/sql/help_contexts/";
constexpr char kHelpSuffix[] = "_HELP.txt";
constexpr char kSeparator[] = "separator";
constexpr char kInclude[] = "#include";
// The keyword and the one character that follows it.
constexpr int kIncludePrefixLength = 9;
/// Where the warnings that the user asked not to see again are remembered.
constexpr char kSavedContextGroup[] = "Saved Contexts/";

bool warningSuppressed(const QString &context)
{
    return QVUXSettingsMgr::GetSettingBool(kSavedContextGroup + context, false);
}

/// Asks before something that cannot be undone, unless the user has said not to ask again. An
/// empty context asks always, and offers no way to stop asking.
bool confirmWarning(QWidget *parent, const QString &title, const QString &text,
                    const QString &informativeText, const QString &context)
{
    // A remembered opt-out counts as consent, so the caller goes ahead without any dialog.
    if (!context.isEmpty() && warningSuppressed(context))
        return true;
    bool dontAskAgain = false;
    const QVUXMessageBox::Options options{
        .icon = QMessageBox::Warning,
        .title = title,
        .text = text,
        .informativeText = informativeText,
        .checkBoxText = context.isEmpty()
                            ? QString()
                            : QCoreApplication::translate("TextEditSql", "Do not show this again"),
        .buttons = QMessageBox::Ok | QMessageBox::Cancel};
    // Cancel returns before the check box is looked at, so ticking it and then cancelling does not
    // silence later warnings.
    if (QVUXMessageBox::showMessageBox(parent, options, &dontAskAgain) != QMessageBox::Ok)
        return false;
    if (dontAskAgain)
        QVUXSettingsMgr::setValue(kSavedContextGroup + context, true);
    return true;
}

} // namespace

TextEditSql::TextEditSql(model::Parameter &parameter, QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent, false)
{
    // Once a process: the viewers' secrets files that a host which died could not remove.
    [[maybe_unused]] static const bool swept = (removeSecretsOfEndedHosts(), true);
    QVUXParameter::setupUi();
    updateFromParameterConfig();
    configureLineEdit();
    // This sentence is both the text of the warning and the settings key under which the opt-out
    // is stored. Changing the wording changes the key, and an earlier opt-out then no longer
    // applies.
    dataLossSentence_ = tr("By executing this SQL query, data may be modified or deleted.");
    runLabel_ = tr("&Run");
    runLabelWithEllipsis_ = tr("&Run...");
}

// Once set, the override wins in getFormat even when it is empty, because the test there is
// whether a value exists and not whether it has text.
void TextEditSql::setFormat(const QString &format)
{
    formatOverride_ = format;
}

void TextEditSql::setTableDefs(const QMap<QString, QStringList> &tableDefs)
{
    tableDefs_ = tableDefs;
}

void TextEditSql::hideFilter(bool hide)
{
    hideFilter_ = hide;
}

TextEditSql::Source TextEditSql::sqlSettings() const
{
    return textSettings().editorSettingsAs<Source>();
}

QString TextEditSql::getFormat() const
{
    return formatOverride_ ? *formatOverride_ : sqlSettings().format;
}

// A WHERE clause is no complete statement to run, so that mode has no button. Otherwise a format
// prompt with a format is required. The result also serves as the table panel's run mode, which
// unlocks the scripts that change data.
bool TextEditSql::editorHasRunButton() const
{
    if (sqlSettings().mode == Source::Mode::WhereClause)
        return false;
    const QVUXFormatPrompt *prompt = findFormatPrompt();
    return prompt && !prompt->format().isEmpty();
}

void TextEditSql::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    const QString text = sqlSettings().mode == Source::Mode::WhereClause
                             ? tr("Open WHERE Clause Builder...")
                             : tr("Open SQL Editor...");
    menu->addAction(icon(Icon::TextEditor), text, this, [this] { doEditDialog(nullptr); });
}

QList<QAbstractButton *> TextEditSql::customEditorButtons() const
{
    if (!editorHasRunButton())
        return {};
    runButton_ = new QPushButton(runLabel_);
    runButton_->setObjectName("runButton");
    // In a dialog, Qt lets Enter press an auto-default button; without this line a key press could
    // start the query.
    runButton_->setAutoDefault(false);
    setRunButtonLabel();
    connect(runButton_, &QPushButton::clicked, this, &TextEditSql::onRunButtonClicked);
    return {runButton_.data()};
}

// The ellipsis announces that a question follows, so it goes once the general warning is turned
// off. Does nothing while there is no button.
void TextEditSql::setRunButtonLabel() const
{
    if (runButton_)
        runButton_->setText(warningSuppressed(dataLossSentence_) ? runLabel_
                                                                 : runLabelWithEllipsis_);
}

// Tries the sources of the table panel in order: the parameter's own settings, tables handed over
// by setTableDefs, and last the format prompt. The first two exclude each other through the test
// on tableDefs_. The panel is prepended at the end so that it stands above the query sections,
// whichever source it came from.
void TextEditSql::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    tablePanel_ = nullptr;
    const Source settings = sqlSettings();
    const QString format = getFormat();

    // A format alone is not enough to reach a database; a real dataset or at least one connection
    // parameter must come with it. With the dataset "<Unused>" and no parameters, this step makes
    // no panel and the prompt is tried below.
    if (tableDefs_.isEmpty() && !format.isEmpty()) {
        const bool hasDataset = !settings.dataset.isEmpty() && settings.dataset != kUnusedDataset;
        if (hasDataset || !settings.parameters.isEmpty())
            tablePanel_ =
                new SqlTableAccordionItem(settings, {}, hideFilter_, this, editorHasRunButton());
    }
    if (!tableDefs_.isEmpty())
        tablePanel_ = new SqlTableAccordionItem(settings, tableDefs_, hideFilter_, this);
    if (!format.isEmpty())
        createSqlQueryAccordionItems(items, format);
    if (!tablePanel_) {
        tablePanel_ = createPanelFromPrompt();
        // With a format of its own the widget has already added the query sections above. Only
        // without one are they added here, for the prompt's format, so they never appear twice.
        if (tablePanel_ && format.isEmpty())
            createSqlQueryAccordionItems(items, tablePanel_->source().format);
    }
    if (tablePanel_)
        items.prepend(tablePanel_);
}

// Builds the database form of the panel from what the format prompt currently holds. Returns null
// when there is no prompt, when it has no format, or when this widget is gone after the directives
// were resolved.
SqlTableAccordionItem *TextEditSql::createPanelFromPrompt()
{
    QVUXFormatPrompt *prompt = findFormatPrompt();
    if (!prompt || prompt->format().isEmpty())
        return nullptr;

    const model::Form *form = parameter()->query();
    const auto unpacked = [form](const QString &value) {
        return form ? form->unpackValue(value) : value;
    };
    QString dataset = unpacked(prompt->dataset());
    QStringList macros;
    QStringList ids;
    // In this case ids stays empty, which makes the panel list all tables.
    if (prompt->isShowConnectionSettingsOnly()) {
        macros = prompt->databaseConnectionMacros(true);
    } else {
        macros = QVUXSdfStringToList(unpacked(prompt->runtimeMacros()), ",");
        ids = QVUXSdfStringToList(unpacked(prompt->idList()), ",");
    }

    // After a cancel the panel makes do with what there is.
    QStringList metaMacros;
    const QPointer self(this);
    // Works on the local dataset and macros, which are read back below to fill the source. It may
    // ask the user for values, so the widget can be gone when it returns.
    prompt->resolveDirectives(
        dataset, macros, metaMacros,
        tr("To get database table information, please provide values for following parameters"),
        tr("Getting database table information"), this);
    if (!self)
        return nullptr;

    Source source;
    source.format = prompt->format();
    source.dataset = dataset;
    source.parameters = QVUXNameValuePairStringListToDict(macros);
    return new SqlTableAccordionItem(source, ids, hideFilter_, this, editorHasRunButton());
}

// Each subfolder that holds a file named after the format becomes one section. For the format
// "MYSQL" a subfolder counts only if it contains "MYSQL.txt"; the others are passed over. Sections
// follow the folder names, ignoring case.
void TextEditSql::createSqlQueryAccordionItems(QList<QVUXAccordionItem *> &items,
                                               const QString &format)
{
    const QDir base(QVUXVuxHome() + kFunctionFolder);
    for (const QFileInfo &folder :
         base.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        QFile file(folder.filePath() + '/' + format + ".txt");
        if (file.exists()) {
            items.append(new SqlQueryAccordionItem(QDir(folder.filePath()), file,
                                                   parameter()->supportsLocalization(), this));
        }
    }
}

void TextEditSql::getHelpLinks(HelpLinks &links)
{
    // The list guards against circular includes within one pass. Left over from an earlier call,
    // it would make the same help file be refused the next time.
    helpFiles_.clear();
    QString format = getFormat();
    if (format.isEmpty() && findFormatPrompt())
        format = findFormatPrompt()->format();
    if (format.isEmpty())
        return;
    const QDir folder(QVUXVuxHome() + kHelpFolder);
    QFile file(folder.path() + '/' + format + kHelpSuffix);
    if (file.exists())
        populateHelpLinks(folder, file, links);
}

// Reads one help file and follows its includes recursively, appending to links as it goes. Returns
// false for a file that cannot be opened or that closes a circle of includes. The including files
// then stop as well, but links appended up to that point remain.
bool TextEditSql::populateHelpLinks(const QDir &folder, QFile &file, HelpLinks &links)
{
    const QString name = QFileInfo(file).fileName().toLower();
    // A file is listed once it includes another. If a.txt includes b.txt and b.txt includes a.txt,
    // both are listed by the time a.txt comes up again, and the recursion ends here.
    if (helpIncluded_ && helpFiles_.contains(name))
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.startsWith(QLatin1String(kInclude))) {
            helpIncluded_ = true;
            helpFiles_ << name;
            QFile included(folder.path() + '/' + line.mid(kIncludePrefixLength));
            if (!populateHelpLinks(folder, included, links))
                return false;
        } else if (line.startsWith(QLatin1String("http"))) {
            // An address takes two lines: the link itself and, on the next line, its title.
            // Reading the title here also keeps it from being parsed as an entry. At the end of
            // the file the title is empty.
            links.append({line.trimmed(), stream.readLine().trimmed()});
        } else if (line.startsWith(QLatin1String(kSeparator))) {
            links.append({QString(kSeparator), QString(kSeparator)});
        }
    }
    return true;
}

void TextEditSql::onRunButtonClicked()
{
    const auto *dialog = findChild<QVUXCodeDialog *>();
    if (!dialog || !tablePanel_)
        return;
    const QString query = dialog->codeEditor()->text().trimmed();
    if (!passesRunChecks(query) || !confirmDataLoss(query))
        return;
    // The user may just have turned the warning off, in which case the label loses its ellipsis.
    setRunButtonLabel();
    execute(query);
}

// Reports the first obstacle and stops there. The caller must have made sure that tablePanel_
// exists, since it is used without a test.
bool TextEditSql::passesRunChecks(const QString &query) const
{
    auto *self = const_cast<TextEditSql *>(this);
    const Source &source = tablePanel_->source();
    if (query.isEmpty()) {
        QVUXMessageBox::showInformation(self, tr("SQL Query Empty"),
                                        tr("Please specify an SQL query."), tr("SQL Query Empty"));
        return false;
    }
    if (source.format.isEmpty() || source.dataset.isEmpty()) {
        QVUXMessageBox::showInformation(
            self, tr("Format and Dataset unspecified."),
            tr("Please specify the format and data set required for the query."),
            tr("Database Not Specified"));
        return false;
    }
    if (model::ExpressionLexer::stringContainsFunctionOrPublishedParameter(query)) {
        QVUXMessageBox::showInformation(
            self, tr("Cannot Test SQL"),
            tr("The SQL query contains an expression or a global parameter so cannot be "
               "evaluated without a feature. Please run translation instead."),
            tr("Warning"));
        return false;
    }
    return true;
}

// Returns whether to go on. With the general warning on, it is shown for every query, and the
// findings merely extend its text. With "DROP TABLE t; ATTACH 'x' AS y" it names DROP and ATTACH;
// once it is turned off, only ATTACH is still asked about.
bool TextEditSql::confirmDataLoss(const QString &query)
{
    const QString format = tablePanel_ ? tablePanel_->source().format : QString();
    const QStringList findings =
        QVUXSqlDataLossFindings(query, QVUXSqlReadsBackslashEscapes(format));
    QString text = dataLossSentence_;
    if (!findings.isEmpty())
        text.prepend(tr("Your SQL query contains: %1.<br/><br/>").arg(findings.join(", ")));
    // What reaches outside the dataset is asked about even once the general warning is off.
    const QStringList outside = QVUXSqlOutsideFindings(findings);
    if (!outside.isEmpty() && warningSuppressed(dataLossSentence_)) {
        // The empty context at the end makes this question appear each time, without a check box
        // to silence it.
        return confirmWarning(
            this, tr("Warning"), tr("The Query Reaches Outside the Dataset"),
            tr("Your SQL query contains: %1. It may change another database file or run code "
               "that the database loads.")
                .arg(outside.join(", ")),
            {});
    }
    return confirmWarning(this, tr("Warning"), tr("Data Loss Possible"), text, dataLossSentence_);
}

// Runs the query behind a modal progress dialog, refreshes the table panel and reports the
// outcome. The log and the reader live on the stack, so they last until the error dialog, which
// shows the log's path, has closed.
void TextEditSql::execute(const QString &query)
{
    qvux::TemporaryFile log("vux_XXXXXX.log");
    log.open();
    const QString logPath = log.fileName();
    log.close();
    QVUXSqlConstraintsReader reader(logPath);

    const QPointer self(this);
    const QPointer panel(tablePanel_);
    const QPointer progress =
        new QVUXProgressDialog(tr("Executing SQL Query"), tr("One moment please..."), this);
    // Completion closes the dialog as accepted whether or not the query worked; cancelling aborts
    // the reader instead.
    connect(&reader, &QVUXSqlConstraintsReader::done, progress, &QDialog::accept);
    connect(progress, &QVUXProgressDialog::canceled, &reader, &QVUXSqlConstraintsReader::abort);

    const Source &source = panel->source();
    const QStringList settings{"RUNTIME_MACROS", QVUXListToSdfString(panel->parameterList(), ",")};
    reader.read(source.format, source.dataset, settings, query, panel->ids());
    const int result = progress->exec();
    // If this widget was destroyed during the wait, its child dialog went with it. The guarded
    // pointer is then null, and deleting null does nothing.
    delete progress;
    if (!self)
        return;

    // Comes before the result is examined, because a cancelled or failed script may already have
    // changed some tables.
    if (panel)
        panel->refreshTables();
    if (result != QDialog::Accepted)
        return;
    // An accepted dialog says only that the reader finished, so success has to be asked of the
    // reader itself.
    if (reader.succeeded()) {
        QVUXMessageBox::showInformation(this, tr("SQL Execution was SUCCESSFUL"), {},
                                        tr("Success"));
        return;
    }
    // The parent may delete this dialog while it is open; the guarded pointer keeps the delete
    // below from freeing it a second time.
    const QPointer logDialog = new QVUXLogDialog(logPath, this);
    logDialog->setErrorMessage(tr("Failed to execute the SQL Query."), {},
                               tr("No error messages were found in the log.<p>Please see the "
                                  "log for possible causes."));
    logDialog->setWindowTitle(tr("SQL Query Error"));
    logDialog->exec();
    delete logDialog;
}
