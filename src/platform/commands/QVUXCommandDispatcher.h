#pragma once

#include "platform/commands/QVUXCommand.h"
#include "vuxplatform_export.h"

#include <QObject>
#include <QUuid>

#include <list>
#include <memory>

class QThread;

/// Runs commands in the background and keeps each alive until it has announced its outcome.
/// Commands still running when the application ends are aborted. Use it from the GUI thread.
///
///     const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create();
///     connect(command.data(), &QVUXCommand::finished, this, &Dialog::showTables);
///     QVUXCommandDispatcher::instance()->postCommand(command);
class VUXPLATFORM_EXPORT QVUXCommandDispatcher : public QObject
{
    Q_OBJECT

public:
    static QVUXCommandDispatcher *instance();

    /// No signal of the command arrives before this returns. Commands posted to the same non-null
    /// `queue` run one after another, all others at once.
    void postCommand(const QVUXCommandPtr &command, const QUuid &queue = {});

private:
    struct Job
    {
        QVUXCommandPtr command;
        QUuid queue;
        std::unique_ptr<QThread> thread;
    };
    using Jobs = std::list<Job>;

    QVUXCommandDispatcher();
    ~QVUXCommandDispatcher() override;

    Jobs::iterator firstJobOf(const QUuid &queue);
    void finish(const QUuid &commandId);
    static void shutDown();
    void abortAll();

    Jobs jobs_;
};
