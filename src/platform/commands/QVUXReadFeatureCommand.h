#pragma once

#include "platform/commands/QVUXReaderCommand.h"
#include "vuxplatform_export.h"

#include <QMap>

/// The base of the commands that look at a dataset feature by feature.
class VUXPLATFORM_EXPORT QVUXReadFeatureCommand : public QVUXReaderCommand
{
    Q_OBJECT

public:
    /// Values by attribute name. A null value is a null text; a missing one has no entry.
    using Feature = QMap<QString, QString>;

    /// The attributes to read, format attributes too; without any, all of the dataset's own.
    void setAttributeNames(const QStringList &names) { requestedNames_ = names; }

    /// The most features to read from all feature types together; 0 reads all, or as many as the
    /// parameter MAX_FEATURES says.
    void setFeatureLimit(int limit) { featureLimit_ = limit; }

    /// The attributes that were read, in order.
    QStringList attributeNames() const { return namesRead_; }

protected:
    /// Called on the command's thread.
    virtual void processFeature(const Feature &feature) = 0;

    QStringList requestedAttributeNames() const { return requestedNames_; }

    void completeRequest(vuxworker::Request &request) const override;
    void takeRecord(const QJsonObject &record) override;

private:
    QStringList requestedNames_;
    QStringList namesRead_;
    int featureLimit_ = 0;
};
