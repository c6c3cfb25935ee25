#pragma once

#include "platform/commands/Status.h"
#include "vuxplatform_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QUuid>

#include <atomic>

class QDataStream;

/// A piece of work that QVUXCommandDispatcher runs in the background, once.
///
/// Configure it, connect to its signals and post it; leave it alone until `finished`, except to
/// abort it. executeImp() runs on a thread of its own and notify() afterwards on the GUI thread.
class VUXPLATFORM_EXPORT QVUXCommand : public QObject
{
    Q_OBJECT

public:
    QVUXCommand();

    virtual QString name() const = 0;
    QUuid id() const { return id_; }
    VUX_Status status() const { return status_; }
    /// The first error that the command logged, without its "ERROR: " mark; empty when none.
    /// Read it once the command has finished.
    QString firstError() const { return firstError_; }
    bool isAborted() const { return aborted_; }

    /// The file to which the command appends its log. Without one the application's log gets it.
    QString logFileName() const { return logFileName_; }
    void setLogFileName(const QString &fileName) { logFileName_ = fileName; }

    /// What the command is to do, and what came of it, in a form that another instance can load.
    virtual void saveConfiguration(QDataStream &stream) const;
    virtual void loadConfiguration(QDataStream &stream);
    void saveState(QDataStream &stream) const { saveStateImp(stream); }
    void loadState(QDataStream &stream) { loadStateImp(stream); }

    /// Does the work on the calling thread.
    VUX_Status execute();

    /// Announces the outcome. An override emits its results first and then calls this.
    virtual void notify();

public slots:
    /// Returns at once; `finished` follows with kStatusAborted.
    void abort();

signals:
    void finished(VUX_Status status, const QUuid &id);
    void abortRequested();

protected:
    virtual VUX_Status executeImp() = 0;
    virtual void saveStateImp(QDataStream &stream) const;
    virtual void loadStateImp(QDataStream &stream);

    void log(const QString &line) const;

private:
    const QUuid id_ = QUuid::createUuid();
    QString logFileName_;
    mutable QString firstError_;
    std::atomic<VUX_Status> status_ = kStatusSuccess;
    std::atomic<bool> aborted_ = false;
};

using QVUXCommandPtr = QSharedPointer<QVUXCommand>;
