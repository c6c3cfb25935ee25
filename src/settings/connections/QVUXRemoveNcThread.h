#pragma once

#include <QList>
#include <QStringList>
#include <QThread>

/// Deletes named connections from the store away from the GUI thread. A connection that cannot be
/// deleted is logged and does not stop the others.
///
///     QVUXRemoveNcThread thread(names, owners);
///     thread.start();
///     ... wait for finished() ...
///     for (int index : thread.deleted()) ...
class QVUXRemoveNcThread : public QThread
{
    Q_OBJECT

public:
    /// @p owners runs parallel to @p names, empty for a public connection.
    QVUXRemoveNcThread(const QStringList &names, const QStringList &owners);
    ~QVUXRemoveNcThread() override;

    /// The indexes into the names of the connections deleted, in ascending order. Read it only
    /// once the thread has finished.
    QList<int> deleted() const { return deleted_; }

protected:
    void run() override;

private:
    const QStringList names_;
    const QStringList owners_;
    QList<int> deleted_;
};
