#include "platform/commands/QVUXReadFeatureCommand.h"

#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>

void QVUXReadFeatureCommand::completeRequest(vuxworker::Request &request) const
{
    request.operation = vuxworker::Request::Operation::ReadFeatures;
    request.attributeNames = requestedNames_;
    request.featureLimit = featureLimit_;
}

void QVUXReadFeatureCommand::takeRecord(const QJsonObject &record)
{
    if (record.contains(vuxworker::kAttributes)) {
        namesRead_ += record[vuxworker::kAttributes].toVariant().toStringList();
        namesRead_.removeDuplicates();
        return;
    }
    Feature feature;
    const QJsonObject values = record[vuxworker::kValues].toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString text = it->toString();
        feature.insert(it.key(), it->isString() && text.isNull() ? QString("") : text);
    }
    processFeature(feature);
}
