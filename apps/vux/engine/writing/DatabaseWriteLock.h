#pragma once

#include <QString>

#include <chrono>

struct sqlite3;

namespace vuxengine {

/// SQLite's write lock on a database file, held in a transaction of its own that writes nothing,
/// so that no other program changes the file while a copy of it is changed and then takes its
/// place. Failures throw EngineError.
class DatabaseWriteLock
{
    Q_DISABLE_COPY_MOVE(DatabaseWriteLock)

public:
    /// Waits at most \a wait for another program's transaction to end. A journal that a killed
    /// program of the user's left is rolled back first, as any writer of the file would.
    DatabaseWriteLock(const QString &file, std::chrono::milliseconds wait);
    ~DatabaseWriteLock();

    /// Writes a copy of the database as it is now into \a copy.
    void copyTo(const QString &copy) const;

private:
    QString file_;
    sqlite3 *database_ = nullptr;
};

} // namespace vuxengine
