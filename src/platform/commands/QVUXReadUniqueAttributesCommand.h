#pragma once

#include "platform/commands/QVUXReadFeatureCommand.h"
#include "vuxplatform_export.h"

#include <QSet>

/// Collects the distinct combinations of values that some attributes have in a dataset.
class VUXPLATFORM_EXPORT QVUXReadUniqueAttributesCommand : public QVUXReadFeatureCommand
{
    Q_OBJECT

public:
    /// Rows in the order of their first occurrence, with one text for each name given to
    /// setAttributeNames(). It is a null text for an empty name and for a null or missing value.
    const QList<QStringList> &attributeValues() const { return rows_; }

    QString name() const override;

protected:
    void completeRequest(vuxworker::Request &request) const override;
    void processFeature(const Feature &feature) override;

private:
    QList<QStringList> rows_;
    QSet<QStringList> seen_;
};
