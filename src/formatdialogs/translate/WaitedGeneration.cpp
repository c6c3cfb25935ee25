/*
 * Starts a program on a parameter file and holds the user at a progress dialog until the process
 * ends, is cancelled or runs out of time. The dialog's event loop delivers the timer and the end
 * of the process; the exit state and the error lines logged meanwhile make up the outcome.
 */
#include "formatdialogs/translate/WaitedGeneration.h"

#include "platform/core/QVUXLogManager.h"
#include "platform/engine/QVUXLogWatcher.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(WaitedGeneration)
};

} // namespace

GenerationOutcome generateAndWait(const QString &program, const QString &parameterFile,
                                  QWidget *parent,
                                  std::optional<std::chrono::milliseconds> timeLimit)
{
    using Result = GenerationOutcome::Result;

    // Declared before the process, the context of the connection below, so that the list outlives
    // the lambda's last call.
    QStringList errors;
    QProcess process;
    const QVUXLogWatcher watcher(process);
    QObject::connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, &process,
                     [&errors](QVUXLogLevel level, const QString &line) {
                         if (level >= QVUXLogLevel::Error)
                             errors << line;
                     });

    process.start(program, {"PARAMETER_FILE", parameterFile});
    if (!process.waitForStarted())
        return {Result::Failed,
                Texts::tr("Unable to start '%1': %2").arg(program, process.errorString())};
    // A killed process counts as crashed, so a timeout is reported as Failed, not as Cancelled.
    if (timeLimit)
        QTimer::singleShot(*timeLimit, &process, &QProcess::kill);

    const QPointer progress = new QVUXProgressDialog(
        parent->window()->windowTitle(), Texts::tr("Reading the source data..."), parent);
    QObject::connect(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), progress,
                     &QDialog::accept);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished) {
        process.kill();
        // The process has to be gone before its object is destroyed.
        process.waitForFinished();
        return {Result::Cancelled, {}};
    }

    const bool succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return {succeeded ? Result::Succeeded : Result::Failed, errors.join('\n')};
}
