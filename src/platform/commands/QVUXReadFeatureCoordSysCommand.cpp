/*
 * Asks the worker for a dataset's coordinate system, keeps the text from its record and reports it
 * on the way to the base class's signals.
 */
#include "platform/commands/QVUXReadFeatureCoordSysCommand.h"

#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>

QString QVUXReadFeatureCoordSysCommand::name() const
{
    return tr("Read Coordinate System Command");
}

void QVUXReadFeatureCoordSysCommand::completeRequest(vuxworker::Request &request) const
{
    request.operation = vuxworker::Request::Operation::ReadCoordSys;
}

void QVUXReadFeatureCoordSysCommand::takeRecord(const QJsonObject &record)
{
    // Should several records come, the last one holds.
    coordSys_ = record[vuxworker::kCoordSys].toString();
}

void QVUXReadFeatureCoordSysCommand::notify()
{
    // After a failure or an abort this signal is left out, but readFinished still follows.
    if (status() == kStatusSuccess)
        emit coordSysRead(coordSys_, {});
    QVUXReaderCommand::notify();
}
