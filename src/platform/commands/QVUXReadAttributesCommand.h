#pragma once

#include "platform/commands/QVUXReadFeatureCommand.h"
#include "vuxplatform_export.h"

/// Collects the attribute values of a dataset's features, as a preview shows them.
class VUXPLATFORM_EXPORT QVUXReadAttributesCommand : public QVUXReadFeatureCommand
{
    Q_OBJECT

public:
    QList<Feature> features() const { return features_; }

    QString name() const override;

protected:
    void processFeature(const Feature &feature) override { features_.append(feature); }

private:
    QList<Feature> features_;
};
