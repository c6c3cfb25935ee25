#pragma once

#include "formatdialogs/translate/TranslationModes.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <optional>

class QFile;
class QTemporaryFile;
class QTextStream;
class QThread;
class QVUXLogWatcher;
class QWidget;
class TranslatePrompt;

/// Starts the engine for a host and reports how each run ends. The engine's log goes to the log
/// manager meanwhile. Every step that is asked for ends in exactly one done signal.
///
///     connect(&translator, &QVUXTranslator::translationDone, this, &Host::showResult);
///     translator.run({.mappingFile = workspace, .macros = {"DestDataset", "/tmp/out.gpkg"}});
class VUXPROMPTER_EXPORT QVUXTranslator : public QObject
{
    Q_OBJECT

public:
    enum class Result { Success = 0, Failure = 1, Aborted = 2 };
    Q_ENUM(Result)
    enum class FileError { BatchFile = 0, ControlFile = 1 };
    Q_ENUM(FileError)

    struct GenerateParameters
    {
        QString parameterFile = {};
        QString workingDirectory = {};
    };
    struct RunParameters
    {
        QString mappingFile = {};
        QStringList macros = {}; ///< alternating names and values
        QStringList extraLines = {};
        QString workingDirectory = {};
    };
    struct TranslateParameters
    {
        GenerateParameters generate = {};
        /// Without a mapping file, the parameter file has the engine do the whole translation.
        RunParameters run = {};
    };

    explicit QVUXTranslator(QObject *parent = nullptr);
    /// Ends the processes that still run, without a signal.
    ~QVUXTranslator() override;

    // These three return at once.
    void generate(const GenerateParameters &parameters);
    void run(const RunParameters &parameters);
    /// Generates and, if that succeeds, runs.
    void translate(const TranslateParameters &parameters);
    /// Runs a Tcl script, such as the batch deploy wizard writes.
    void runScript(const QString &script, const QString &workingDirectory = {});

    /// Shows the translate prompt, then starts the translation or writes the batch file.
    void translateWithPrompt(TranslationPromptMode mode, bool showSource = true,
                             const QString &sourceFormat = {}, const QString &sourceDataset = {},
                             const QStringList &directives = {}, const QString &forceFormat = {},
                             const QString &title = {}, QWidget *parent = nullptr,
                             const QHash<QString, QStringList> &listOptions = {},
                             const QHash<QString, QString> &options = {});

    /// Kills every running process. Each then reports Result::Aborted.
    void abort();
    bool isRunning() const { return !jobs_.isEmpty(); }

    /// Writes the Tcl script that translates \a sourceDatasets as \a parameterFile describes. For
    /// separate destinations \a destDataset is a template: "/out/<basename>.gml". When no script
    /// can be made, nothing is written, the log says why and the answer is false.
    bool createBatchScript(QTextStream &stream, const QStringList &runtimeMacros,
                           const QStringList &extraLines, const QStringList &sourceDatasets,
                           const QString &destDataset, TranslationMode mode,
                           bool newMappingFilePerSource, const QString &parameterFile,
                           const QString &logFile = {}) const;

    bool debugLoggingEnabled() const;
    bool timestampLoggingEnabled() const;
    bool launchViewerEnabled() const { return launchViewer_; }
    void setLaunchViewerEnabled(bool enabled) { launchViewer_ = enabled; }
    /// Keeping the temporary files also has the log name them.
    bool saveTempFilesEnabled() const { return saveTempFiles_; }
    void setSaveTempFilesEnabled(bool enabled) { saveTempFiles_ = enabled; }

signals:
    void promptAccepted(TranslatePrompt *prompt);
    void promptRejected(TranslatePrompt *prompt);
    void generationAboutToStart();
    void generationStarted();
    void generationDone(QVUXTranslator::Result result);
    void translationAboutToStart();
    void translationStarted();
    void translationDone(QVUXTranslator::Result result);
    void batchFileCreationDone(QVUXTranslator::Result result);
    void fileError(QVUXTranslator::FileError error, const QString &filepath);

private:
    /// A new control file of a run, in the temporary folder. One that is not saved bears this
    /// process's tag, so that a later run removes it if this one is killed.
    QTemporaryFile *newControlFile(const QString &suffix);
    class PromptFiles;

    /// What one process is doing.
    struct Job
    {
        enum class Kind { Translate, Generate, Run };

        Kind kind = Kind::Run;
        TranslateParameters parameters = {};
        /// Handed on from step to step, and removed with the last.
        std::shared_ptr<const PromptFiles> promptFiles = {};
        QVUXLogWatcher *logWatcher = nullptr;
        bool aborted = false;
    };

    void startGeneration(const Job &job);
    void startRun(const Job &job);
    void logGenerateParameters(const GenerateParameters &parameters) const;
    QStringList generateArguments(const GenerateParameters &parameters) const;
    QStringList controlFileLines(const RunParameters &parameters) const;
    /// Reports the failure of the run when it answers false.
    bool writeControlFile(QTemporaryFile &file, const QString &text, const QString &fileToRun);
    /// \a file goes when the process does.
    void runFileInProcess(QFile *file, const Job &job);

    QProcess *createProcess(Job job, const QString &workingDirectory);
    void startProcess(QProcess *process, const QStringList &arguments);
    void failLater(QProcess *process);
    void deleteProcess(QProcess *process);
    QThread *logWatchingThread();

    void onProcessEnded(QProcess *process, bool succeeded);
    void runGeneratedFile(QProcess *process);
    void reportSuccess(const Job &job);
    void reportFailure(const Job &job);

    void translateWithMerge(TranslatePrompt *prompt, std::shared_ptr<const PromptFiles> files);
    void translateWithoutMerge(TranslatePrompt *prompt);
    void createBatchFile(TranslatePrompt *prompt);
    std::optional<QString> batchScriptFor(TranslatePrompt *prompt) const;

    QHash<QProcess *, Job> jobs_;
    QThread *logWatchingThread_ = nullptr;
    bool saveTempFiles_ = false;
    bool launchViewer_ = false;
};
