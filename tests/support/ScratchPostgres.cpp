/*
 * Sets up a private PostgreSQL cluster in a temporary folder, starts a server on it and runs SQL
 * through psql. Each program is a Tool, which gives up root rights where the test has them. The
 * steps depend on their order: the folder must belong to the server's account before initdb writes
 * to it, and startServer() must set port_ before run() can connect. run() uses the socket in the
 * folder, while clients on the TCP port have to give the password.
 */
#include "ScratchPostgres.h"

#include "LoopbackHttpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vuxtest {
namespace {

constexpr int kTimeoutMs = 120'000;
constexpr int kPollMs = 20;
constexpr int kStartAttempts = 5;
// On SIGQUIT the server stops at once without a clean shutdown, which is enough for data that is
// thrown away.
constexpr int kImmediateShutdown = SIGQUIT;

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error("scratch PostgreSQL: " + what.toStdString());
}

struct Account
{
    uid_t user;
    gid_t group;
};

/// PostgreSQL refuses to run as root.
Account serverAccount()
{
    if (geteuid() != 0)
        return {geteuid(), getegid()};
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        fail("there is no unprivileged account to run it as");
    return {nobody->pw_uid, nobody->pw_gid};
}

QString findTool(const QString &name)
{
    // Folder names are sorted backwards, so with 15 and 16 installed the tool comes from 16. When
    // there are no such folders the list is empty, and findExecutable() searches PATH instead.
    const QDir versions("/usr/lib/postgresql");
    QStringList folders;
    for (const QString &version :
         versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        folders << versions.filePath(version + "/bin");
    const QString path = QStandardPaths::findExecutable(name, folders);
    if (path.isEmpty())
        fail(name + " is not installed");
    return path;
}

/// One of PostgreSQL's programs, run under the server's account and never outliving the test.
class Tool : public QProcess
{
public:
    Tool(const QString &name, const QStringList &arguments, const QString &folder)
    {
        setProgram(findTool(name));
        setArguments(arguments);
        setWorkingDirectory(folder);
        // Starts out empty, so no PG variables of the caller reach the program. The C locale also
        // keeps the log in English, which startServer() relies on when it looks for the ready
        // message.
        QProcessEnvironment environment;
        environment.insert("HOME", folder);
        environment.insert("LC_ALL", "C");
        setProcessEnvironment(environment);
    }

    QString run(const QString &input = {})
    {
        start();
        write(input.toUtf8());
        // psql reads statements up to the end of its input, so it would wait on without this.
        closeWriteChannel();
        if (!waitForFinished(kTimeoutMs) || exitStatus() != NormalExit || exitCode() != 0)
            fail(program() + " failed: " + QString::fromUtf8(readAllStandardError()));
        return QString::fromUtf8(readAllStandardOutput()).trimmed();
    }

protected:
    void setupChildProcess() override
    {
        // Runs in the child before the program starts. The groups go first, because after setuid()
        // the process has no right left to change them.
        if (geteuid() == 0
            && (setgroups(0, nullptr) != 0 || setgid(account_.group) != 0
                || setuid(account_.user) != 0))
            _exit(EXIT_FAILURE);
        // Changing the user clears this, so it comes last.
        prctl(PR_SET_PDEATHSIG, kImmediateShutdown);
    }

private:
    // Looked up when the object is made, so that the child does not have to search the account
    // database after the fork.
    const Account account_ = serverAccount();
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The test's own temporary folder is closed to the server's account, and too long a path for a
// socket.
ScratchPostgres::ScratchPostgres()
    : folder_("/tmp/vux-postgres-XXXXXX")
{
    createCluster();
    // Another process may take the port between our finding it free and the server's binding it.
    for (int attempt = 1; !startServer(); ++attempt) {
        // Counts failed starts: the fifth failure throws, so the server is started at most five
        // times.
        if (attempt == kStartAttempts)
            fail("the server did not start: "
                 + QString::fromUtf8(contents(folder_.filePath("log"))));
    }
    // Dollar quoting takes the quotes and the backslash of the password literally. This works
    // before any password is set because the socket asks for none.
    run(QString("ALTER ROLE %1 PASSWORD $$%2$$").arg(kUser, kPassword));
}

ScratchPostgres::~ScratchPostgres()
{
    if (server_->state() == QProcess::Running)
        kill(pid_t(server_->processId()), kImmediateShutdown);
    // The server must have ended before folder_, which is destroyed after this body, removes its
    // files.
    server_->waitForFinished(kTimeoutMs);
}

QString ScratchPostgres::run(const QString &sql) const
{
    // The options skip the user's psqlrc and print bare rows. ON_ERROR_STOP turns a failing
    // statement into an exit code that Tool::run() throws on. A host that starts with a slash is
    // taken as the folder of the socket.
    const QStringList arguments{"-XqAt",        "-v",     "ON_ERROR_STOP=1",      "-h",
                                folder_.path(), "-p",     QString::number(port_), "-U",
                                kUser,          kDatabase};
    return Tool("psql", arguments, folder_.path()).run(sql);
}

void ScratchPostgres::createCluster()
{
    const Account account = serverAccount();
    // As root, the new folder belongs to root while initdb runs as the unprivileged account, so it
    // is handed over first.
    if (!folder_.isValid()
        || chown(QFile::encodeName(folder_.path()).constData(), account.user, account.group) != 0)
        fail("no scratch folder");
    Tool("initdb",
         {"-D", "data", "-U", kUser, "-E", "UTF8", "--no-sync", "--auth-local=trust",
          "--auth-host=scram-sha-256"},
         folder_.path())
        .run();
}

bool ScratchPostgres::startServer()
{
    port_ = unusedLoopbackPort();
    const QStringList arguments{"-D",
                                "data",
                                "-F",
                                "-h",
                                kHost,
                                "-p",
                                QString::number(port_),
                                "-k",
                                folder_.path(),
                                "--shared_buffers=16MB",
                                "--dynamic_shared_memory_type=mmap"};
    server_ = std::make_unique<Tool>("postgres", arguments, folder_.path());
    server_->setProcessChannelMode(QProcess::MergedChannels);
    // Starting truncates the file, so a ready message from an earlier attempt cannot count for
    // this one.
    server_->setStandardOutputFile(folder_.filePath("log"));
    server_->start();

    const QDeadlineTimer deadline(kTimeoutMs);
    while (!contents(folder_.filePath("log")).contains("ready to accept connections")) {
        // The wait is also the pause between two looks at the log. It returns false for a process
        // that is not running any more too, hence the check of the state.
        if (server_->waitForFinished(kPollMs) || server_->state() == QProcess::NotRunning
            || deadline.hasExpired())
            return false;
    }
    return true;
}

} // namespace vuxtest
