#include "platform/commands/QVUXReaderCommand.h"

#include "platform/commands/DatasetResolver.h"
#include "platform/commands/WorkerProcess.h"
#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>

VUX_Status QVUXReaderCommand::executeImp()
{
    // A name without a value at the end of the directives must not pair up with a parameter.
    const QStringList settings = directives_.mid(0, directives_.size() / 2 * 2) + parameters_;
    vuxworker::Request request;
    request.source = resolveDatasetAccess(format_, FormatDirection::Reader, dataset_, settings);
    completeRequest(request);

    WorkerProcess worker;
    connect(&worker, &WorkerProcess::recordRead, this, &QVUXReaderCommand::takeRecord,
            Qt::DirectConnection);
    connect(&worker, &WorkerProcess::lineLogged, this, &QVUXReaderCommand::log,
            Qt::DirectConnection);
    return worker.run(request, *this);
}

void QVUXReaderCommand::notify()
{
    emit readFinished();
    QVUXCommand::notify();
}
