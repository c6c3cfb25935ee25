#pragma once

#include "platform/commands/QVUXReaderCommand.h"
#include "vuxplatform_export.h"

/// Finds out the coordinate system of a dataset, raster or vector. Of a tile or map service it
/// also fetches one tile, so that an address that serves nothing fails rather than passing.
///
///     const auto command = QSharedPointer<QVUXReadFeatureCoordSysCommand>::create();
///     command->setFormat("WMS");
///     connect(command.data(), &QVUXReadFeatureCoordSysCommand::coordSysRead, ...);
class VUXPLATFORM_EXPORT QVUXReadFeatureCoordSysCommand : public QVUXReaderCommand
{
    Q_OBJECT

public:
    /// "EPSG:n" where the system is a registered one, else its WKT; empty when the dataset names
    /// none.
    QString coordSys() const { return coordSys_; }

    QString name() const override;
    void notify() override;

signals:
    /// Comes before `finished`, and only when the read succeeded. No parameters are reported.
    void coordSysRead(const QString &coordSys, const QStringList &parameters);

protected:
    void completeRequest(vuxworker::Request &request) const override;
    void takeRecord(const QJsonObject &record) override;

private:
    QString coordSys_;
};
