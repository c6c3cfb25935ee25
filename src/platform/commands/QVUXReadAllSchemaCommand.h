#pragma once

#include "platform/commands/QVUXReaderCommand.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QMap>

/// One feature type of a dataset. What is filled beside the name depends on the retrieve types.
struct QVUXReadAllSchemaCommandSchema
{
    QString name;
    QStringList attributeNames = {}; ///< in the dataset's order
    QMap<QString, QString> attributeTypes = {};
    QMap<QString, QString> attributeValues = {};
    QHash<QString, QStringList> listAttributeValues = {};
    /// The generic type that holds all its geometries, such as "vux_multipolygon"; of several
    /// datasets, one that holds those of each. Empty when the reader did not say.
    QString geometryType = {};
    /// 3 when the coordinates have heights, 2 when not, 0 without geometry.
    int dimension = 0;

    bool operator==(const QVUXReadAllSchemaCommandSchema &) const = default;
};

/// Lists the feature types of a dataset, with their attributes if asked.
class VUXPLATFORM_EXPORT QVUXReadAllSchemaCommand : public QVUXReaderCommand
{
    Q_OBJECT

public:
    enum RetrieveType {
        NamesOnly = 0,
        AttributeTypes = 1, ///< and the attributes' names
        AttributeNames = 2,
        AttributeValues = 4, ///< of the attributes that setValueMarkers() chooses
    };
    Q_DECLARE_FLAGS(RetrieveTypes, RetrieveType)

    explicit QVUXReadAllSchemaCommand(RetrieveTypes retrieveTypes = NamesOnly);

    /// Whether types are the generic ones (the default) or the format's own.
    void setGenericizeSchema(bool genericize) { genericize_ = genericize; }

    /// Chooses the attributes whose names contain one of the markers. Each distinct combination of
    /// their values is numbered and delivered as "{0}.name", "{1}.name" and so on.
    void setValueMarkers(const QStringList &markers) { valueMarkers_ = markers; }

    /// Asks for all distinct values of these attributes. A leading "*" is not part of the name.
    void setListAttributeNames(const QStringList &names) { listAttributeNames_ = names; }

    /// With the constraint "vux_search_type" the format's search of that name is run in place of
    /// the listing. Each row found is one schema, with the values that setAttributeNames() names.
    void setAttributeNames(const QStringList &names) { attributeNames_ = names; }

    QList<QVUXReadAllSchemaCommandSchema> schemas() const { return schemas_; }

    QString name() const override;
    void notify() override;

signals:
    /// Comes before `finished`, with no schemas when the read failed.
    void resultReady(const QList<QVUXReadAllSchemaCommandSchema> &schemas);

protected:
    VUX_Status executeImp() override;
    void completeRequest(vuxworker::Request &request) const override;
    void takeRecord(const QJsonObject &record) override;

private:
    void makeTypesFormatSpecific();

    const RetrieveTypes retrieveTypes_;
    bool genericize_ = true;
    QStringList valueMarkers_;
    QStringList listAttributeNames_;
    QStringList attributeNames_;
    QList<QVUXReadAllSchemaCommandSchema> schemas_;
    QHash<QString, int> indexByName_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXReadAllSchemaCommand::RetrieveTypes)
Q_DECLARE_METATYPE(QVUXReadAllSchemaCommandSchema)
