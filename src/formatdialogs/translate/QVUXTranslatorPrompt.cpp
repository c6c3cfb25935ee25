/*
 * Shows a TranslatePrompt modally, announces its outcome and turns an accepted one into work for
 * the engine. translateWithPrompt() picks one of three ways: a batch file with its script on disk,
 * a generation job that leads to a merged run, or a script that is run from a temporary control
 * file. runParameters() reads the prompt into macros, extra lines and a working folder for these.
 * The prompt's own temporary files belong to a shared PromptFiles, whose last holder removes them.
 */
#include "formatdialogs/batch/ScriptFiles.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/translate/PromptChoices.h"
#include "formatdialogs/translate/QVUXTranslator.h"
#include "formatdialogs/translate/TranslatePrompt.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/engine/Programs.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>

namespace {

/// Empty when that is no folder that exists, as for a database or a pattern of folders.
QString sourceFolder(const TranslatePrompt &prompt)
{
    // For "/data/in/roads.csv" this is "/data/in", with symbolic links resolved. A relative
    // dataset is taken from the current folder of the process.
    return QFileInfo(prompt.sourcePrompt()->dataset()).absoluteDir().canonicalPath();
}

// Call it after the prompt was accepted: controlFile() is empty until accept() has reserved the
// name.
QVUXTranslator::RunParameters runParameters(TranslatePrompt &prompt)
{
    QVUXTranslator::RunParameters parameters{.mappingFile = prompt.controlFile(),
                                             .workingDirectory = sourceFolder(prompt)};
    prompt.getRuntimeMacros(parameters.macros);
    prompt.getExtraLines(parameters.extraLines);
    return parameters;
}

} // namespace

/// Removes the parameter file of an accepted prompt, and the mapping file made from it, when it
/// goes.
class QVUXTranslator::PromptFiles
{
public:
    // Copies the paths, so the files can still be removed after the prompt is deleted, as when a
    // job holds this longer than translateWithPrompt() runs.
    explicit PromptFiles(const TranslatePrompt &prompt)
        : paths_{prompt.parameterFile(), prompt.controlFile()}
    {}
    ~PromptFiles()
    {
        for (const QString &path : paths_) {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    }
    // A copy would remove the files while another holder still needs them; share it through the
    // shared_ptr.
    Q_DISABLE_COPY(PromptFiles)

private:
    const QStringList paths_;
};

// exec() runs an event loop and the signals run slots of others, so either may delete this
// translator or the prompt. Both are held in a QPointer and tested again before they are used
// after such a step.
void QVUXTranslator::translateWithPrompt(TranslationPromptMode mode, bool showSource,
                                         const QString &sourceFormat, const QString &sourceDataset,
                                         const QStringList &directives, const QString &forceFormat,
                                         const QString &title, QWidget *parent,
                                         const QHash<QString, QStringList> &listOptions,
                                         const QHash<QString, QString> &options)
{
    qRegisterMetaType<TranslatePrompt *>("TranslatePrompt *");
    const QPointer self(this);
    const QPointer prompt(new TranslatePrompt(mode, sourceDataset, sourceFormat, parent, directives,
                                              forceFormat, title, listOptions, options));
    prompt->setSourceVisible(showSource);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    if (self && prompt)
        emit accepted ? promptAccepted(prompt) : promptRejected(prompt);
    if (!prompt)
        return;

    // A plain prompt takes the last branch although its translation mode is Merge, the default
    // that nothing changes there.
    if (self && accepted) {
        // Null when the temporary files are to be kept. A merge hands its share to the job; in the
        // other branches the files go at the end of this block.
        const auto files = saveTempFiles_ ? nullptr : std::make_shared<const PromptFiles>(*prompt);
        if (mode == TranslationPromptMode::BatchScript)
            createBatchFile(prompt);
        else if (mode != TranslationPromptMode::Plain
                 && prompt->translationMode() == TranslationMode::Merge)
            translateWithMerge(prompt, files);
        else
            translateWithoutMerge(prompt);
    }
    if (prompt)
        prompt->deleteLater();
}

void QVUXTranslator::translateWithMerge(TranslatePrompt *prompt,
                                        std::shared_ptr<const PromptFiles> files)
{
    const RunParameters run = runParameters(*prompt);
    // One job with two steps: the parameter file has the engine write the mapping file, which
    // run.mappingFile then names.
    startGeneration({.kind = Job::Kind::Translate,
                     .parameters = {{prompt->parameterFile(), run.workingDirectory}, run},
                     .promptFiles = std::move(files)});
}

void QVUXTranslator::translateWithoutMerge(TranslatePrompt *prompt)
{
    const std::optional<QString> script = batchScriptFor(prompt);
    if (!script) {
        emit translationDone(Result::Failure);
        return;
    }

    QTemporaryFile *file = newControlFile(".tcl");
    if (!writeControlFile(*file, *script, prompt->parameterFile()))
        return;
    // Macros and extra lines are left out, since batchScriptFor() has already put them into the
    // making of the script.
    const RunParameters run{.mappingFile = file->fileName(),
                            .workingDirectory = sourceFolder(*prompt)};
    runFileInProcess(file, {Job::Kind::Run, {.run = run}});
}

// Each path ends with one batchFileCreationDone. Where a file is the problem, a log entry and
// fileError come before it.
void QVUXTranslator::createBatchFile(TranslatePrompt *prompt)
{
    const QString batchPath = prompt->batchScriptFile();
    const QString scriptPath = scriptPathForBatchFile(batchPath);
    const auto failToWrite = [this](const QString &path) {
        QVUXLogManager::instance()->logError(tr("Unable to write the file '%1'").arg(path));
        emit fileError(FileError::BatchFile, path);
        emit batchFileCreationDone(Result::Failure);
    };

    const std::optional<QString> script = batchScriptFor(prompt);
    if (!script) {
        emit batchFileCreationDone(Result::Failure);
    } else if (QFileInfo(batchPath).absoluteFilePath() == scriptPath) {
        // The batch file would replace the script of the same name, so neither is written.
        QVUXLogManager::instance()->logError(
            tr("The batch file '%1' has the name that its script needs").arg(batchPath));
        failToWrite(batchPath);
    } else if (!writeScriptFile(scriptPath, *script)) {
        // The script goes first, so that no batch file is left that runs nothing.
        failToWrite(scriptPath);
    } else if (!writeBatchFile(batchPath, QVUXEnginePath())) {
        failToWrite(batchPath);
    } else {
        QVUXLogManager::instance()->logMessage(tr("Batch File '%1' Created").arg(scriptPath));
        emit batchFileCreationDone(Result::Success);
    }
}

// nullopt keeps a failure apart from an empty script. The stream appends straight to the string,
// so nothing has to be flushed before the return.
std::optional<QString> QVUXTranslator::batchScriptFor(TranslatePrompt *prompt) const
{
    const RunParameters run = runParameters(*prompt);
    const QVUXFormatPrompt *source = prompt->sourcePrompt();
    QString script;
    QTextStream stream(&script);
    if (!createBatchScript(stream, run.macros, run.extraLines, engineDatasets(*source),
                           prompt->destPrompt()->dataset(), prompt->translationMode(),
                           source->mergeSchema(), prompt->parameterFile()))
        return std::nullopt;
    return script;
}
