/*
 * Answers a request by opening its datasets in turn and writing results as lines of compact JSON.
 * Row scans go through visitRows(), whose visitor stops them by returning false. The rows seen and
 * features sent carry over between layers and datasets, so each request needs its own object.
 */
#pragma once

#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>
#include <QSet>

#include <functional>

class OGRLayer;
class QIODevice;

namespace vuxgdal {
class GdalLog;
class SourceDataset;
} // namespace vuxgdal

namespace vuxworker {

/// Answers one request of a reader command.
class RequestServer
{
public:
    RequestServer(const Request &request, QIODevice &output, vuxgdal::GdalLog &log);

    /// Throws DatasetError.
    void serve();

private:
    using Dataset = vuxgdal::SourceDataset;
    /// Takes the values of one feature and says whether to go on.
    using RowVisitor = std::function<bool(const QJsonObject &values)>;

    void identifyDriver(const QString &dataset);
    void sendCoordSys(const QString &name);
    void serveDataset(const Dataset &dataset);
    void sendSchemaWhileConnected(const Dataset &dataset, OGRLayer &layer);
    void sendSchema(const Dataset &dataset, OGRLayer &layer);
    void sendSearchResults(const Dataset &dataset);
    void sendFeatures(const Dataset &dataset, OGRLayer &layer);
    void executeStatements(const Dataset &dataset);

    QJsonObject markedValues(const Dataset &dataset, OGRLayer &layer);
    QJsonObject listValues(const Dataset &dataset, OGRLayer &layer) const;
    // Sets no filters itself. A GDAL error during the scan throws only after the loop, when rows
    // may already have been sent.
    void visitRows(const Dataset &dataset, OGRLayer &layer, const QStringList &names,
                   const RowVisitor &visit) const;
    bool isNewRow(const QJsonObject &values);
    bool isAtLimit() const;
    void send(const QJsonObject &record);

    const Request request_;
    QIODevice &output_;
    vuxgdal::GdalLog &log_;
    // markedValues() numbers a row by the size before insertion: the first gives "{0}.name", the
    // next new one "{1}.name", even in a later layer.
    QSet<QByteArray> rowsSeen_;
    qint64 featuresSent_ = 0;
};

} // namespace vuxworker
