/*
 * Requests the features of a dataset and splits the answer: records with attribute names extend
 * the list of names read, the others go to processFeature() as one Feature each.
 */
#include "platform/commands/QVUXReadFeatureCommand.h"

#include "platform/commands/WorkerProtocol.h"

#include <QJsonObject>

void QVUXReadFeatureCommand::completeRequest(vuxworker::Request &request) const
{
    request.operation = vuxworker::Request::Operation::ReadFeatures;
    request.attributeNames = requestedNames_;
    request.featureLimit = featureLimit_;
    const QStringList parameters = getParameters();
    // Pairs are looked at only while there is no limit, so setFeatureLimit() wins. "MAX_FEATURES",
    // "10" gives 10; a negative or unreadable number gives 0.
    for (int i = 0; request.featureLimit == 0 && i + 1 < parameters.size(); i += 2) {
        if (parameters[i] == "MAX_FEATURES")
            request.featureLimit = std::max(parameters[i + 1].toInt(), 0);
    }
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
        // An empty string may arrive as a null text; it is made non-null, because null stands for
        // a null value.
        feature.insert(it.key(), it->isString() && text.isNull() ? QString("") : text);
    }
    processFeature(feature);
}
