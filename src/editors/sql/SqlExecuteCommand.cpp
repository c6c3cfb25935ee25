/*
 * Adds the statements and the ExecuteSql operation to a reader command's request.
 */
#include "editors/sql/SqlExecuteCommand.h"

#include "platform/commands/WorkerProtocol.h"

SqlExecuteCommand::SqlExecuteCommand(const QStringList &statements)
    : statements_(statements)
{}

QString SqlExecuteCommand::name() const
{
    return tr("Execute SQL Command");
}

void SqlExecuteCommand::completeRequest(vuxworker::Request &request) const
{
    request.operation = vuxworker::Request::Operation::ExecuteSql;
    request.statements = statements_;
}

// Records are dropped, so what a caller learns from a run is its status.
void SqlExecuteCommand::takeRecord(const QJsonObject &) {}
