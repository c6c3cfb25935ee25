#include "vux/engine/writing/DatabaseWriteLock.h"

#include "vux/engine/EngineError.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <utility>

namespace vuxengine {
namespace {

std::optional<ino_t> fileNumber(const QString &file)
{
    struct stat status = {};
    if (stat(QFile::encodeName(file).constData(), &status) != 0)
        return std::nullopt;
    return status.st_ino;
}

} // namespace

DatabaseWriteLock::DatabaseWriteLock(const QString &file, std::chrono::milliseconds wait)
    : file_(file)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        const std::optional<ino_t> opened = fileNumber(file);
        const int opening = sqlite3_open_v2(QFile::encodeName(file).constData(), &database_,
                                            SQLITE_OPEN_READWRITE, nullptr);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (opening == SQLITE_OK)
            sqlite3_busy_timeout(database_, int(std::max<qint64>(left.count(), 0)));
        if (opening != SQLITE_OK
            || sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString reason = QString::fromUtf8(sqlite3_errmsg(database_));
            sqlite3_close(std::exchange(database_, nullptr));
            throw EngineError(QString("Unable to write '%1': %2").arg(file, reason));
        }
        // A run before this one may have put its copy in the file's place while this one waited
        // for the lock on the file it replaced.
        if (opened && opened == fileNumber(file))
            return;
        sqlite3_close(std::exchange(database_, nullptr));
        if (Clock::now() >= deadline)
            throw EngineError(QString("Unable to write '%1': database is locked").arg(file));
    }
}

DatabaseWriteLock::~DatabaseWriteLock()
{
    if (database_) {
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database_);
    }
}

void DatabaseWriteLock::copyTo(const QString &copy) const
{
    // SQLite copies the pages itself, through a reader of its own beside the writer that holds the
    // lock: SQLite knows that both are one process's, whose locks a copy by the file would end as
    // it closed the file.
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    bool isCopied = sqlite3_open_v2(QFile::encodeName(file_).constData(), &source,
                                    SQLITE_OPEN_READONLY, nullptr)
                        == SQLITE_OK
                    && sqlite3_open_v2(QFile::encodeName(copy).constData(), &target,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                           == SQLITE_OK;
    QString reason;
    if (sqlite3_backup *backup =
            isCopied ? sqlite3_backup_init(target, "main", source, "main") : nullptr) {
        isCopied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        isCopied = sqlite3_backup_finish(backup) == SQLITE_OK && isCopied;
    } else {
        isCopied = false;
    }
    if (!isCopied)
        reason = QString::fromUtf8(sqlite3_errmsg(target ? target : source));
    sqlite3_close(target);
    sqlite3_close(source);
    if (!isCopied)
        throw EngineError(QString("Unable to copy '%1': %2").arg(file_, reason));
}

} // namespace vuxengine
