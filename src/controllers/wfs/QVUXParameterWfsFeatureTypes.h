#pragma once

#include "paramwidgets/datasets/QVUXParameterFeatureTypes.h"
#include "vuxprompter_export.h"

/// Picks the layers of a web feature service. The same read gathers what the service says about
/// itself, which is handed on once the user has picked.
class VUXPROMPTER_EXPORT QVUXParameterWfsFeatureTypes : public QVUXParameterFeatureTypes
{
    Q_OBJECT

public:
    /// Each group is taken from the first layer that carries it.
    struct Data
    {
        QStringList featureTypeNames;
        bool envelopePresent = false;
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
        bool maxFeaturesPresent = false;
        quint32 maxFeatures = 0;
        bool titlePresent = false;
        QString title;
        bool outputFormatsPresent = false;
        QStringList outputFormats; ///< sorted
    };

    QVUXParameterWfsFeatureTypes(ui::param::model::Parameter &parameter, QWidget *parent);

    const Data &layerData() const { return data_; }

signals:
    /// The user accepted a selection, which is written already.
    void layerDataRetrieved(QVUXParameterWfsFeatureTypes::Data data);

protected:
    void handleReadResult() override;
    QVUXCommandPtr createReadCommand(const QString &format, const QString &dataset,
                                     const QString &directives) override;

protected slots:
    void schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas) override;

private:
    Data data_;
};

Q_DECLARE_METATYPE(QVUXParameterWfsFeatureTypes::Data)
