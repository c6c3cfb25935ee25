/*
 * Runs one read of a dataset in a worker process and feeds the records to the subclass.
 * executeImp() first settles the source, from an open session or from the format, dataset and
 * settings, then lays the constraints over it and lets completeRequest() say what to read. A
 * session serves the request when one is named or is to stay open, otherwise a worker started for
 * this read alone.
 */
#include "platform/commands/QVUXReaderCommand.h"

#include "platform/commands/DatasetResolver.h"
#include "platform/commands/ReaderSession.h"
#include "platform/commands/WorkerProcess.h"
#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>

namespace {

constexpr char kSearchType[] = "vux_search_type";
constexpr char kFeatureType[] = "vux_feature_type";

} // namespace

void QVUXReaderCommand::setConstraints(const QHash<QString, QString> &constraints,
                                       const QHash<QString, QStringList> &lists)
{
    constraints_ = constraints;
    listConstraints_ = lists;
}

void QVUXReaderCommand::applyConstraints(DatasetAccess &access) const
{
    for (auto it = constraints_.begin(); it != constraints_.end(); ++it) {
        // Left out because it chooses what is run and is no setting of the format.
        if (it.key() != kSearchType)
            access.settings.insert(it.key(), it.value());
    }
    // Without this list the feature types already in the access stand.
    if (listConstraints_.contains(kFeatureType))
        access.featureTypes = listConstraints_.value(kFeatureType);
}

VUX_Status QVUXReaderCommand::executeImp()
{
    const auto take = [this](const QJsonObject &record) { takeRecord(record); };
    const auto logLine = [this](const QString &line) { log(line); };

    vuxworker::Request request;
    std::shared_ptr<ReaderSession> session;
    if (!readerId_.isNull()) {
        session = ReaderSession::find(readerId_);
        if (!session) {
            log(tr("ERROR: The reader is no longer open."));
            return kStatusFailure;
        }
        // The constraints go into this copy, so they hold for this read and not for the session.
        request.source = session->access();
    } else {
        // A name without a value at the end of the directives must not pair up with a parameter.
        const QStringList settings = directives_.mid(0, directives_.size() / 2 * 2) + parameters_;
        request.source = resolveDatasetAccess(format_, FormatDirection::Reader, dataset_, settings);
        if (keepsReaderOpen_) {
            // Opened before the constraints are applied, so later commands on this reader do not
            // inherit them.
            session = ReaderSession::open(request.source);
            readerId_ = session->id();
        }
    }
    applyConstraints(request.source);
    completeRequest(request);

    if (session) {
        const VUX_Status status = session->run(request, *this, take, logLine);
        // A reader that was only borrowed by its id stays open after a failure. One that this
        // command was to keep is closed, and its id cleared so that readerId() does not name it.
        if (status != kStatusSuccess && keepsReaderOpen_) {
            ReaderSession::close(readerId_);
            readerId_ = QUuid();
        }
        return status;
    }

    WorkerProcess worker;
    // Direct, so that records and log lines are handled on this thread while run() is going on,
    // not queued to the thread that this object belongs to.
    connect(&worker, &WorkerProcess::recordRead, this, take, Qt::DirectConnection);
    connect(&worker, &WorkerProcess::lineLogged, this, logLine, Qt::DirectConnection);
    return worker.run(request, *this);
}

void QVUXReaderCommand::notify()
{
    emit readFinished();
    QVUXCommand::notify();
}
