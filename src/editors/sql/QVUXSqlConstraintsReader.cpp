/*
 * Runs one script at a time as a posted SqlExecuteCommand and holds that command until it finishes
 * or is aborted. A new read() first aborts the run before it, and the destructor does the same.
 */
#include "editors/sql/QVUXSqlConstraintsReader.h"

#include "editors/sql/SqlExecuteCommand.h"
#include "editors/sql/SqlText.h"
#include "platform/commands/QVUXCommandDispatcher.h"

QVUXSqlConstraintsReader::QVUXSqlConstraintsReader(const QString &logPath, QObject *parent)
    : QObject(parent)
    , logPath_(logPath)
{}

QVUXSqlConstraintsReader::~QVUXSqlConstraintsReader()
{
    abort();
}

void QVUXSqlConstraintsReader::read(const QString &format, const QString &dataset,
                                    const QStringList &settings, const QString &script,
                                    const QStringList &ids)
{
    abort();
    succeeded_ = false;

    // Two ids "a" and "b" become the list IDs, a, IDs, b.
    QStringList parameters;
    for (const QString &id : ids)
        parameters << "IDs" << id;

    command_ = QSharedPointer<SqlExecuteCommand>::create(
        QVUXSplitSqlStatements(script, QVUXSqlReadsBackslashEscapes(format)));
    command_->setFormat(format);
    command_->setDataset(dataset);
    command_->setDirectives(settings);
    command_->setParameters(parameters);
    command_->setLogFileName(logPath_);
    connect(command_.data(), &QVUXCommand::finished, this, &QVUXSqlConstraintsReader::finish);
    QVUXCommandDispatcher::instance()->postCommand(command_);
}

void QVUXSqlConstraintsReader::abort()
{
    if (!command_)
        return;
    // Disconnected before the abort, so that a finished signal from the abort cannot reach
    // finish() and emit done().
    command_->disconnect(this);
    command_->abort();
    command_.reset();
}

void QVUXSqlConstraintsReader::finish()
{
    succeeded_ = command_->status() == kStatusSuccess;
    command_.reset();
    // Comes last, so that a slot may read succeeded() or start another read() without its new
    // command being reset here.
    emit done();
}
