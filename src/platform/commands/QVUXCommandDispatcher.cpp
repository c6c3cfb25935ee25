#include "platform/commands/QVUXCommandDispatcher.h"

#include "platform/connections/network/NetworkModule.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

QVUXCommandDispatcher *QVUXCommandDispatcher::instance()
{
    static QVUXCommandDispatcher dispatcher;
    return &dispatcher;
}

QVUXCommandDispatcher::QVUXCommandDispatcher()
{
    // Post routines run last added first. Qt SQL adds one on its first use, which closes every
    // database connection, those that commands use on their threads too. The network module, which
    // holds Qt SQL, uses it as it is loaded; ours then comes again after, so the commands have
    // ended before that routine runs.
    qAddPostRoutine(&QVUXCommandDispatcher::shutDown);
    network::afterLoading([] {
        qRemovePostRoutine(&QVUXCommandDispatcher::shutDown);
        qAddPostRoutine(&QVUXCommandDispatcher::shutDown);
    });
}

QVUXCommandDispatcher::~QVUXCommandDispatcher()
{
    qRemovePostRoutine(&QVUXCommandDispatcher::shutDown);
    abortAll();
}

void QVUXCommandDispatcher::postCommand(const QVUXCommandPtr &command, const QUuid &queue)
{
    // The thread gets no share of the command, which is thus always destroyed on this one.
    std::unique_ptr<QThread> thread(QThread::create(&QVUXCommand::execute, command.data()));
    connect(thread.get(), &QThread::finished, this, [this, id = command->id()] { finish(id); });
    // Ends the event loop in which the command waits, as for a web service, and any later one.
    connect(command.data(), &QVUXCommand::abortRequested, thread.get(), &QThread::quit);
    if (firstJobOf(queue) == jobs_.end())
        thread->start();
    jobs_.push_back({command, queue, std::move(thread)});
}

QVUXCommandDispatcher::Jobs::iterator QVUXCommandDispatcher::firstJobOf(const QUuid &queue)
{
    return queue.isNull() ? jobs_.end() : std::ranges::find(jobs_, queue, &Job::queue);
}

void QVUXCommandDispatcher::finish(const QUuid &commandId)
{
    const auto found =
        std::ranges::find(jobs_, commandId, [](const Job &job) { return job.command->id(); });
    if (found == jobs_.end())
        return;

    // The books are closed first: a receiver may run a dialog, and that may post more commands.
    const Job job = std::move(*found);
    jobs_.erase(found);
    job.thread->wait();
    if (const auto next = firstJobOf(job.queue); next != jobs_.end())
        next->thread->start();
    job.command->notify();
}

void QVUXCommandDispatcher::shutDown()
{
    instance()->abortAll();
}

void QVUXCommandDispatcher::abortAll()
{
    for (const Job &job : jobs_)
        job.command->abort();
    for (const Job &job : jobs_)
        job.thread->wait();
    jobs_.clear();
}
