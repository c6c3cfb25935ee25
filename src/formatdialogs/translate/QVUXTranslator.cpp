/*
 * Starts engine processes and turns the end of each into a done signal. Every process has a Job in
 * jobs_, entered by createProcess() and taken out by deleteProcess(), so isRunning() and abort()
 * need nothing else. A generation starts its process directly, while a run first writes a control
 * file that includes the mapping file. Both ends and failed starts arrive in onProcessEnded(),
 * which reports the result or, for a translation with a run ahead, passes the job through
 * runGeneratedFile() to startRun(). The log watchers share one thread, which the destructor stops.
 */
#include "formatdialogs/translate/QVUXTranslator.h"

#include "formatdialogs/batch/TranslationScript.h"
#include "platform/core/AddressPasswords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "platform/engine/QVUXLogWatcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QThread>

namespace {

using Level = QVUXLogLevel;

constexpr int kShortestGenerateCommand = 5;

// Hosts queue the done signals or spy on them, which needs the type known by name.
[[maybe_unused]] const int resultTypeId = qRegisterMetaType<QVUXTranslator::Result>();

void logLine(Level level, const QString &text)
{
    QVUXLogManager::instance()->log(level, text);
}

/// For the log only: processes get their arguments as a list.
QString commandLine(const QStringList &arguments)
{
    return QVUXJoinCommandLine(QStringList(QVUXEnginePath()) + arguments);
}

} // namespace

QVUXTranslator::QVUXTranslator(QObject *parent)
    : QObject(parent)
{}

QVUXTranslator::~QVUXTranslator()
{
    // keys() is a copy, which the loop needs because deleteProcess() takes entries out of jobs_.
    // Disconnecting comes before the kill, so that no end is reported from an object under
    // destruction.
    for (QProcess *process : jobs_.keys()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
        deleteProcess(process);
    }
    if (logWatchingThread_) {
        // Destroying a QThread that still runs is fatal, and this one is a child of the
        // translator. The watchers handed to deleteLater() above are deleted as the thread
        // finishes.
        logWatchingThread_->quit();
        logWatchingThread_->wait();
    }
}

namespace {
// newControlFile() names files with this prefix and startProcess() clears leftovers by it, so both
// have to use the same one.
constexpr char kControlFilePrefix[] = "vux-control-";
} // namespace

bool QVUXTranslator::debugLoggingEnabled() const
{
    return QVUXSettingsMgr::GetLogDebugInformation();
}

bool QVUXTranslator::timestampLoggingEnabled() const
{
    return QVUXSettingsMgr::GetLogTimestampInformation();
}

void QVUXTranslator::generate(const GenerateParameters &parameters)
{
    startGeneration({Job::Kind::Generate, {.generate = parameters}});
}

void QVUXTranslator::translate(const TranslateParameters &parameters)
{
    // The run parameters travel in the job until the generation has succeeded.
    startGeneration({Job::Kind::Translate, parameters});
}

void QVUXTranslator::startGeneration(const Job &job)
{
    const GenerateParameters &parameters = job.parameters.generate;
    logGenerateParameters(parameters);
    QProcess *process = createProcess(job, parameters.workingDirectory);
    connect(process, &QProcess::started, this, &QVUXTranslator::generationStarted);
    // The job is listed by now, so a host may answer this signal with abort(). startProcess() then
    // sees the flag and starts nothing.
    emit generationAboutToStart();
    startProcess(process, generateArguments(parameters));
}

void QVUXTranslator::logGenerateParameters(const GenerateParameters &parameters) const
{
    if (!saveTempFiles_)
        return;
    const QString file = tr("Parameter file: %1").arg(parameters.parameterFile);
    logLine(Level::Message, file);
    logLine(Level::Message,
            tr("Command line is: %1").arg(commandLine(generateArguments(parameters))));
    logLine(Level::Status, file);
}

QStringList QVUXTranslator::generateArguments(const GenerateParameters &parameters) const
{
    QStringList arguments{"PARAMETER_FILE", parameters.parameterFile};
    if (timestampLoggingEnabled())
        arguments += {"LOG_TIMINGS", "yes"};
    return arguments;
}

void QVUXTranslator::run(const RunParameters &parameters)
{
    startRun({Job::Kind::Run, {.run = parameters}});
}

void QVUXTranslator::runScript(const QString &script, const QString &workingDirectory)
{
    const RunParameters run{.mappingFile = script, .workingDirectory = workingDirectory};
    // The QFile is never opened and only carries the name; unlike a temporary file, it leaves the
    // script on disk when it is deleted. The path is made absolute because the engine may run in
    // another working directory.
    runFileInProcess(new QFile(QFileInfo(script).absoluteFilePath()),
                     {Job::Kind::Run, {.run = run}});
}

void QVUXTranslator::startRun(const Job &job)
{
    const RunParameters &parameters = job.parameters.run;
    const QStringList lines = controlFileLines(parameters);
    // The control file holds one directive a line, so a line break within a value would turn its
    // rest into a directive of its own. The failure is reported before the caller gets control
    // back, without a translationAboutToStart.
    if (QVUXHasLineBreak(lines)) {
        logLine(Level::Error, tr("Failed to run the file '%1': A value holds a line break")
                                  .arg(parameters.mappingFile));
        emit translationDone(Result::Failure);
        return;
    }

    QTemporaryFile *file = newControlFile(".tmp");
    if (writeControlFile(*file, lines.join('\n') + '\n', parameters.mappingFile))
        runFileInProcess(file, job);
}

QTemporaryFile *QVUXTranslator::newControlFile(const QString &suffix)
{
    // XXXXXX becomes a unique part. A file that is to be saved gets no tag, as the tag marks a
    // file for removal once its process is gone.
    const QString owner = saveTempFiles_ ? QString() : QVUXRunTag() + '-';
    return new qvux::TemporaryFile(kControlFilePrefix + owner + "XXXXXX" + suffix, this);
}

bool QVUXTranslator::writeControlFile(QTemporaryFile &file, const QString &text,
                                      const QString &fileToRun)
{
    file.setAutoRemove(!saveTempFiles_);
    // The file stays open here while the engine reads it by name, so the text has to be flushed. A
    // full disk may show only at that point, hence the check of flush() too.
    if (file.open() && file.write(text.toUtf8()) >= 0 && file.flush())
        return true;

    // A temporary file has no name until it has been opened, so the template then says where it
    // was to go.
    const QString name = file.fileName().isEmpty() ? file.fileTemplate() : file.fileName();
    logLine(Level::Notice,
            tr("Failed to run the file '%1': Unable to create the temporary file '%2'")
                .arg(fileToRun, name));
    emit fileError(FileError::ControlFile, name);
    emit translationDone(Result::Failure);
    return false;
}

QStringList QVUXTranslator::controlFileLines(const RunParameters &parameters) const
{
    QStringList lines;
    const QStringList macros = QVUXProtectPasswordMacros(parameters.macros);
    // Takes names and values in pairs and skips a last name without a value: A, 1, B gives only
    // "MACRO A 1".
    for (int i = 1; i < macros.size(); i += 2)
        lines << "MACRO " + macros[i - 1] + ' ' + macros[i];

    const QFileInfo mappingFile(parameters.mappingFile);
    // The mapping file has to exist by now, as canonicalFilePath() is empty for a missing one. The
    // extra lines may place the include themselves with the placeholder; otherwise it follows
    // them.
    const QString include = "INCLUDE " + mappingFile.canonicalFilePath();
    for (const QString &line : QVUXProtectAddressPasswords(parameters.extraLines))
        lines << (line == kIncludeMappingFilePlaceHolder ? include : line);
    lines << "MACRO VUX_MF_DIR " + mappingFile.absolutePath() + '/';
    if (!parameters.extraLines.contains(kIncludeMappingFilePlaceHolder))
        lines << include;
    if (debugLoggingEnabled()) {
        lines << "VUX_DEBUG MAPPING_FILE BADNEWS UNGROUPED UNCORRELATED DUMP_SCHEMA HTTP_DEBUG "
                 "FTP_DEBUG";
    }
    return lines;
}

void QVUXTranslator::runFileInProcess(QFile *file, const Job &job)
{
    QProcess *process = createProcess(job, job.parameters.run.workingDirectory);
    connect(process, &QProcess::started, this, &QVUXTranslator::translationStarted);
    // Moves ownership from the translator to the process, so the control file lasts as long as the
    // engine may read it and goes with deleteProcess().
    file->setParent(process);

    QStringList arguments{file->fileName(), "LOG_STANDARDOUT", "YES"};
    if (timestampLoggingEnabled())
        arguments += {"LOG_TIMINGS", "YES"};
    if (launchViewer_)
        arguments += {"--VUX_LAUNCH_VIEWER_APP", "YES"};

    emit translationAboutToStart();
    const QString reading =
        saveTempFiles_ ? tr("Reading file: %1").arg(file->fileName()) : tr("Reading file");
    logLine(Level::Message, reading);
    if (saveTempFiles_)
        logLine(Level::Message, tr("Command Line is: %1").arg(commandLine(arguments)));
    logLine(Level::Status, reading);
    startProcess(process, arguments);
}

QProcess *QVUXTranslator::createProcess(Job job, const QString &workingDirectory)
{
    auto *process = new QProcess(this);
    process->setWorkingDirectory(workingDirectory);
    job.logWatcher = new QVUXLogWatcher(*process);
    // A QObject with a parent cannot change threads, so the watcher has to stay without one, and
    // deleteProcess() deletes it.
    job.logWatcher->moveToThread(logWatchingThread());
    jobs_.insert(process, job);

    // Copied only after logWatchingThread(), whose first call sets VUX_LOG_ENCODING in this
    // process. Taken earlier, the copy for the first engine would lack it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kEngineHostVariable, QString::number(QCoreApplication::applicationPid()));
    process->setProcessEnvironment(environment);

    // Queued, so that a host hears of the end after the last line of the log.
    connect(
        process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        [this, process](int exitCode, QProcess::ExitStatus status) {
            // A process killed by abort() also counts as crashed, so the flag keeps that from
            // being logged as an error.
            if (status == QProcess::CrashExit && !jobs_[process].aborted)
                logLine(Level::Error, tr("The engine ended unexpectedly"));
            onProcessEnded(process, status == QProcess::NormalExit && exitCode == 0);
        },
        Qt::QueuedConnection);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // The other errors either leave the process running or are followed by finished(). Only a
        // failed start has no finished(), so handling more here could report one end twice.
        if (error != QProcess::FailedToStart)
            return;
        logLine(Level::Error, tr("Unable to start the engine '%1': %2")
                                  .arg(process->program(), process->errorString()));
        failLater(process);
    });
    return process;
}

void QVUXTranslator::startProcess(QProcess *process, const QStringList &arguments)
{
    QVUXRemoveTracesOfEndedRuns(QVUXTempDir(), kControlFilePrefix);
    // abort() cannot kill a process that has not started, and no finished() will come from it, so
    // its end is reported from here.
    if (jobs_[process].aborted)
        return failLater(process);
    process->start(QVUXEnginePath(), arguments);
    // The engine gets no input: a read from its standard input meets the end at once instead of
    // waiting.
    process->closeWriteChannel();
}

void QVUXTranslator::failLater(QProcess *process)
{
    // A start can fail while start() is still on the stack. Queuing lets generate() or run()
    // return before the done signal, and Qt drops the call if the translator is deleted first.
    QMetaObject::invokeMethod(
        this, [this, process] { onProcessEnded(process, false); }, Qt::QueuedConnection);
}

void QVUXTranslator::deleteProcess(QProcess *process)
{
    // Callers that still need the job copy it first, as this removes it. Both objects are deleted
    // later: the process may be the sender of the signal being handled, and the watcher belongs to
    // another thread.
    jobs_.take(process).logWatcher->deleteLater();
    process->deleteLater();
}

QThread *QVUXTranslator::logWatchingThread()
{
    if (!logWatchingThread_) {
        qputenv("VUX_LOG_ENCODING", "UTF-8");
        logWatchingThread_ = new QThread(this);
        logWatchingThread_->setObjectName("QVUXTranslator::logWatchingThread_");
        logWatchingThread_->start();
    }
    return logWatchingThread_;
}

void QVUXTranslator::abort()
{
    for (auto job = jobs_.begin(); job != jobs_.end(); ++job) {
        // The flag is set before the kill, because the handlers of the end read it. Nothing leaves
        // jobs_ in this loop, as those ends arrive queued.
        job->aborted = true;
        job.key()->kill();
    }
}

void QVUXTranslator::onProcessEnded(QProcess *process, bool succeeded)
{
    const Job job = jobs_[process];
    // True while a translation still has its second step to come. Without a mapping file the
    // engine has done everything in one process, so its end is the end of the translation.
    const bool hasRunAhead =
        job.kind == Job::Kind::Translate && !job.parameters.run.mappingFile.isEmpty();
    if (succeeded && hasRunAhead && !job.aborted)
        return runGeneratedFile(process);

    // Removed before the signal, so that a slot no longer counts this job in isRunning(). A
    // success with a run ahead gets this far only if it was aborted, and is reported as such.
    deleteProcess(process);
    // An abort that came too late does not undo what was written.
    if (!succeeded || hasRunAhead)
        reportFailure(job);
    else
        reportSuccess(job);
}

void QVUXTranslator::runGeneratedFile(QProcess *process)
{
    const TranslateParameters parameters = jobs_[process].parameters;
    const QString &mappingFile = parameters.run.mappingFile;
    // A name that was merely reserved is there as an empty file.
    if (QFileInfo(mappingFile).size() == 0) {
        // A missing file ends here as well, since QFileInfo::size() is 0 for it.
        deleteProcess(process);
        logLine(Level::Error,
                tr("Translation failed: Mapping file '%1' was not generated").arg(mappingFile));
        emit generationDone(Result::Failure);
        return;
    }

    logLine(Level::Result, tr("Mapping file '%1' generated for '%2'")
                               .arg(mappingFile, parameters.generate.parameterFile));
    // The job stays listed meanwhile, as the host may answer the signal with abort().
    const QPointer self(this);
    emit generationDone(Result::Success);
    // A slot may have deleted the translator, after which no member may be touched.
    if (!self)
        return;
    // Read again rather than reused, as a slot may have set the aborted flag. With the kind Run,
    // whatever happens from here on is reported by translationDone, the generation having had its
    // own signal.
    Job next = jobs_[process];
    next.kind = Job::Kind::Run;
    deleteProcess(process);
    if (next.aborted)
        reportFailure(next);
    else
        startRun(next);
}

void QVUXTranslator::reportSuccess(const Job &job)
{
    logLine(Level::Result,
            job.kind == Job::Kind::Run
                ? tr("Translation finished")
                : tr("Translation finished for '%1'").arg(job.parameters.generate.parameterFile));
    // A job of the kind Translate gets here only without a run ahead, so the whole translation is
    // done and translationDone is the signal for it.
    if (job.kind == Job::Kind::Generate)
        emit generationDone(Result::Success);
    else
        emit translationDone(Result::Success);
}

void QVUXTranslator::reportFailure(const Job &job)
{
    const bool isRun = job.kind == Job::Kind::Run;
    if (job.aborted) {
        logLine(Level::Notice, tr("Translation aborted"));
    } else if (isRun) {
        logLine(Level::Error,
                tr("Failed to run the mapping file '%1'").arg(job.parameters.run.mappingFile));
    } else {
        logLine(Level::Error, tr("Failed to generate with the parameter file '%1'")
                                  .arg(job.parameters.generate.parameterFile));
    }

    const Result result = job.aborted ? Result::Aborted : Result::Failure;
    // A translation that fails in its generation still has the kind Translate, so generationDone
    // reports it and no translationDone follows.
    if (isRun)
        emit translationDone(result);
    else
        emit generationDone(result);
}

bool QVUXTranslator::createBatchScript(QTextStream &stream, const QStringList &runtimeMacros,
                                       const QStringList &extraLines,
                                       const QStringList &sourceDatasets,
                                       const QString &destDataset, TranslationMode mode,
                                       bool newMappingFilePerSource, const QString &parameterFile,
                                       const QString &logFile) const
{
    // An unreadable file and an empty one both come down to an empty first line, and so to the
    // error below. This check and the next precede the first write, so a refused script leaves the
    // stream untouched.
    const QStringList command =
        QVUXSplitCommandLine(QVUXReadEngineFile(parameterFile).value_or(QStringList()).value(0));
    if (command.size() < kShortestGenerateCommand) {
        logLine(Level::Error, tr("Unable to read the parameter file '%1'").arg(parameterFile));
        return false;
    }
    if (QVUXHasLineBreak(runtimeMacros + extraLines + sourceDatasets + QStringList(logFile))) {
        logLine(Level::Error, tr("Unable to write the batch script: A value holds a line break"));
        return false;
    }

    stream.setCodec("UTF-8");
    stream << translationScript({.generateCommand = command,
                                 .runtimeMacros = runtimeMacros,
                                 .extraLines = extraLines,
                                 .sourceDatasets = sourceDatasets,
                                 .destDataset = destDataset,
                                 .mode = mode,
                                 .newMappingFilePerSource = newMappingFilePerSource,
                                 .logFile = logFile,
                                 .logsTimings = timestampLoggingEnabled(),
                                 .logsDebugLines = debugLoggingEnabled()});
    // QTextStream buffers its output, so without this the caller could find the script incomplete
    // on the device.
    stream.flush();
    return true;
}
