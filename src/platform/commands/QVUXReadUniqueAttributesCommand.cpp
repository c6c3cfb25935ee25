#include "platform/commands/QVUXReadUniqueAttributesCommand.h"

#include "platform/commands/WorkerProtocol.h"

QString QVUXReadUniqueAttributesCommand::name() const
{
    return tr("Read Unique Attributes Command");
}

void QVUXReadUniqueAttributesCommand::completeRequest(vuxworker::Request &request) const
{
    QVUXReadFeatureCommand::completeRequest(request);
    request.distinct = true;
}

void QVUXReadUniqueAttributesCommand::processFeature(const Feature &feature)
{
    // The feature type has none of the attributes.
    if (feature.isEmpty())
        return;

    QStringList row;
    for (const QString &name : requestedAttributeNames())
        row << feature.value(name);
    // To the worker null, missing and empty differ; as cells of a row they do not.
    if (!seen_.contains(row)) {
        seen_ << row;
        rows_ << row;
    }
}
