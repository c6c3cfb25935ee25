#include "platform/commands/ReaderSession.h"

#include "platform/commands/QVUXCommand.h"
#include "platform/commands/WorkerProtocol.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

/// How often a waiting read looks whether its command was aborted.
constexpr int kAbortCheckMs = 50;
/// How long a closed worker may take to end before it is killed.
constexpr int kEndGraceMs = 2000;

struct Registry
{
    QMutex mutex;
    QHash<QUuid, std::shared_ptr<ReaderSession>> sessions;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

void closeDescriptor(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

/// Whether the child \a pid ends within \a milliseconds; it is left to be reaped.
bool endsWithin(pid_t pid, int milliseconds)
{
    // The C library's own wrapper lacks C linkage in some versions.
    const int handle = int(syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
        pollfd ended{handle, POLLIN, 0};
        int ready = 0;
        while ((ready = poll(&ended, 1, milliseconds)) < 0 && errno == EINTR) {
        }
        ::close(handle);
        return ready > 0;
    }
    for (int waited = 0; waited < milliseconds; waited += kAbortCheckMs) {
        siginfo_t info{};
        if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        poll(nullptr, 0, kAbortCheckMs);
    }
    return false;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("ReaderSession", text);
}

} // namespace

std::shared_ptr<ReaderSession> ReaderSession::open(const DatasetAccess &access)
{
    std::shared_ptr<ReaderSession> session(new ReaderSession(access));
    if (session->pid_ < 0)
        throw std::runtime_error("Unable to start the worker process: "
                                 + qt_error_string().toStdString());
    const QMutexLocker locker(&registry().mutex);
    registry().sessions.insert(session->id(), session);
    return session;
}

std::shared_ptr<ReaderSession> ReaderSession::find(const QUuid &id)
{
    const QMutexLocker locker(&registry().mutex);
    return registry().sessions.value(id);
}

void ReaderSession::close(const QUuid &id)
{
    std::shared_ptr<ReaderSession> session;
    {
        const QMutexLocker locker(&registry().mutex);
        session = registry().sessions.take(id);
    }
    // The last holder ends the worker: this caller, or a read that still runs.
}

ReaderSession::ReaderSession(const DatasetAccess &access)
    : access_(access)
{
    start();
}

void ReaderSession::start()
{
    int in[2], out[2], err[2];
    // Close-on-exec, so that no other child keeps the worker's input open past the host's end.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const QByteArray program = QFile::encodeName(QVUXVuxHome() + "vuxworker");
    char *const argv[] = {const_cast<char *>(program.constData()),
                          const_cast<char *>(vuxworker::kSessionArgument), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
    if (failed != 0) {
        errno = failed;
        closeDescriptor(input_);
        closeDescriptor(output_);
        closeDescriptor(errors_);
        return;
    }
    pid_ = pid;
}

ReaderSession::~ReaderSession()
{
    stop();
}

void ReaderSession::stop()
{
    closeDescriptor(input_);
    closeDescriptor(output_);
    closeDescriptor(errors_);
    if (pid_ < 0)
        return;
    // A worker still busy with an abandoned read would finish it for nobody, however long the
    // dataset makes it; a reader keeps nothing that ending it could lose. An idle one ends with
    // its input.
    if (answerPending_ || !endsWithin(pid_, kEndGraceMs))
        kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool ReaderSession::lock(const QVUXCommand &command)
{
    while (!mutex_.tryLock(kAbortCheckMs)) {
        if (command.isAborted())
            return false;
    }
    return true;
}

VUX_Status ReaderSession::run(const vuxworker::Request &request, const QVUXCommand &command,
                              const RecordSink &takeRecord, const LogSink &log)
{
    if (!lock(command))
        return kStatusAborted;
    const auto unlock = qScopeGuard([this] { mutex_.unlock(); });

    bool complete = false;
    if (answerPending_ && !dead_) {
        if (!readAnswer(
                command, [](const QJsonObject &) {}, [](const QString &) {}, &complete))
            return command.isAborted() && !dead_ ? kStatusAborted : kStatusFailure;
        answerPending_ = false;
    }
    // The read that met the worker's end failed with it; this one gets a worker of its own, which
    // opens the dataset with the reader's settings again.
    if (dead_) {
        stop();
        pendingOutput_.clear();
        pendingLog_.clear();
        answerPending_ = false;
        dead_ = false;
        start();
        if (pid_ < 0) {
            dead_ = true;
            log(tr("ERROR: Unable to start the worker process: %1").arg(qt_error_string()));
            return kStatusFailure;
        }
    }

    const QByteArray bytes = vuxworker::encodeRequest(request);
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(quint32(bytes.size()), frame.data());
    if (!writeAll(frame + bytes)) {
        dead_ = true;
        log(tr("ERROR: The worker process ended unexpectedly."));
        return kStatusFailure;
    }
    answerPending_ = true;
    if (!readAnswer(command, takeRecord, log, &complete)) {
        if (dead_) {
            log(tr("ERROR: The worker process ended unexpectedly."));
            return kStatusFailure;
        }
        return kStatusAborted;
    }
    answerPending_ = false;
    return complete ? kStatusSuccess : kStatusFailure;
}

// A worker that has died leaves a pipe without a reader, and writing to it raises SIGPIPE, which
// would end the host. The signal is held back on this thread for the write, and taken if raised.
bool ReaderSession::writeAll(const QByteArray &bytes)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    sigset_t blockedBefore;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &blockedBefore);

    bool wrote = true;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(input_, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            wrote = false;
            break;
        }
        written += n;
    }

    if (!wrote && errno == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &blockedBefore, nullptr);
    return wrote;
}

bool ReaderSession::readAnswer(const QVUXCommand &command, const RecordSink &takeRecord,
                               const LogSink &log, bool *complete)
{
    char buffer[65536];
    for (;;) {
        while (true) {
            const int newline = int(pendingOutput_.indexOf('\n'));
            if (newline < 0)
                break;
            const QByteArray line = pendingOutput_.left(newline);
            pendingOutput_.remove(0, newline + 1);
            const QJsonDocument record = QJsonDocument::fromJson(line);
            if (!record.isObject()) {
                log(tr("ERROR: The answer of the worker process is damaged."));
                continue;
            }
            const QJsonObject object = record.object();
            if (object.contains(vuxworker::kEnd)) {
                // The worker logs before it ends an answer, so the log is in the pipe by now.
                readLog(log, true);
                *complete = object[vuxworker::kEnd].toBool();
                return true;
            }
            takeRecord(object);
        }
        if (command.isAborted())
            return false;
        pollfd fds[] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
        if (poll(fds, 2, kAbortCheckMs) < 0 && errno != EINTR) {
            dead_ = true;
            return false;
        }
        if (fds[1].revents & POLLIN)
            readLog(log, false);
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                readLog(log, true);
                dead_ = true;
                return false;
            }
            pendingOutput_.append(buffer, int(n));
        }
    }
}

void ReaderSession::readLog(const LogSink &log, bool all)
{
    char buffer[16384];
    for (;;) {
        pollfd fd{errors_, POLLIN, 0};
        if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN))
            break;
        const ssize_t n = ::read(errors_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        pendingLog_.append(buffer, int(n));
        if (!all)
            break;
    }
    QByteArrayList lines = pendingLog_.split('\n');
    pendingLog_ = lines.takeLast();
    for (const QByteArray &line : qAsConst(lines))
        log(QString::fromUtf8(line));
}
