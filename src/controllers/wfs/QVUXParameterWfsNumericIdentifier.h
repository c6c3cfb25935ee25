#pragma once

#include "paramwidgets/datasets/QVUXParameterFeatureTypes.h"
#include "vuxprompter_export.h"

#include <QSet>

#include <memory>
#include <vector>

/// Names the attribute that identifies the features of each chosen layer of a web feature service:
/// one attribute for all layers, or one for each.
///
/// The value is the attribute alone, or pairs of a layer and its attribute: "roads id parks gid".
class VUXPROMPTER_EXPORT QVUXParameterWfsNumericIdentifier : public QVUXParameterFeatureTypes
{
    Q_OBJECT

public:
    struct Layer
    {
        QString name;
        QString title;
        QStringList attributes;
    };

    QVUXParameterWfsNumericIdentifier(ui::param::model::Parameter &parameter, QWidget *parent);

    const QStringList &featureTypes() const { return featureTypes_; }

public slots:
    /// The layers chosen elsewhere, as a list separated by blanks.
    void setFeatureTypes(const QString &value);

protected:
    void handleReadResult() override;
    QVUXCommandPtr createReadCommand(const QString &format, const QString &dataset,
                                     const QString &directives) override;

protected slots:
    void schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas) override;

private:
    QStringList featureTypes_;
    std::vector<std::unique_ptr<Layer>> layers_;
    QSet<QString> commonAttributes_;
};
