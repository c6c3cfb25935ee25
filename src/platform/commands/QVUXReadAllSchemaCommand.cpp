/*
 * Asks the worker for the feature types of a dataset, or for the rows of a named search, and
 * merges the records that come back into one list of schemas. completeRequest() turns the retrieve
 * types and constraints into the request. takeRecord() then folds in one record after another
 * while the base class reads, and executeImp() finishes or drops the list before notify() hands it
 * out.
 */
#include "platform/commands/QVUXReadAllSchemaCommand.h"

#include "platform/commands/WorkerProtocol.h"
#include "platform/formats/FormatProperties.h"
#include "platform/schema/VUXObjFormat.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

/// Adds the entries that \a map lacks: of several datasets, the first one's hold.
void addTexts(QMap<QString, QString> &map, const QJsonObject &object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!map.contains(it.key()))
            map.insert(it.key(), it->toString());
    }
}

// The first occurrence of an entry stays where it is, so the order of arrival is kept.
void addDistinct(QStringList &list, const QJsonValue &array)
{
    list += array.toVariant().toStringList();
    list.removeDuplicates();
}

/// The generic geometry type that holds geometries of both \a held and \a added.
QString geometryHoldingBoth(const QString &held, const QString &added)
{
    // Inserts behind the four characters of "vux_", so that "vux_polygon" becomes
    // "vux_multipolygon"; a type that is multi already stays as it is.
    const auto multi = [](const QString &type) {
        return type.startsWith("vux_multi") ? type : QString(type).insert(4, "multi");
    };
    // An empty held type means that nothing is known yet, so the added one is taken. A record
    // without geometry does not change a type already held.
    if (held.isEmpty() || held == added || added == "vux_no_geom")
        return held.isEmpty() ? added : held;
    if (held == "vux_no_geom")
        return added;
    // Comparing the multi forms lets single and multi types of one kind meet: "vux_polygon" and
    // "vux_multipolygon" give "vux_multipolygon", while "vux_point" and "vux_polygon" fall through
    // to "vux_collection".
    if (multi(held) == multi(added) && held != "vux_collection" && added != "vux_collection")
        return multi(held);
    return "vux_collection";
}

} // namespace

QVUXReadAllSchemaCommand::QVUXReadAllSchemaCommand(RetrieveTypes retrieveTypes)
    : retrieveTypes_(retrieveTypes)
{
    // Without the registration resultReady could not carry the list through a queued connection.
    qRegisterMetaType<QList<QVUXReadAllSchemaCommandSchema>>();
}

QString QVUXReadAllSchemaCommand::name() const
{
    return tr("Read All Schema Command");
}

void QVUXReadAllSchemaCommand::completeRequest(vuxworker::Request &request) const
{
    using Operation = vuxworker::Request::Operation;
    request.searchName = constraints().value("vux_search_type");
    // Both names stand for the whole dataset, and an empty search name is what selects the listing
    // below.
    if (request.searchName == "vux_all_schemas" || request.searchName == "vux_all_features")
        request.searchName.clear();
    request.operation = request.searchName.isEmpty() ? Operation::ListSchemas : Operation::Search;
    request.attributeNames = attributeNames_;
    // Either flag makes the worker send attributes; takeRecord() keeps their types under
    // AttributeTypes alone.
    request.withAttributes = retrieveTypes_ & (AttributeTypes | AttributeNames);
    request.listAttributeNames = listAttributeNames_;
    if (retrieveTypes_ & AttributeValues)
        request.valueMarkers = valueMarkers_;
}

void QVUXReadAllSchemaCommand::takeRecord(const QJsonObject &record)
{
    // Feature types of one name are one feature type; the rows of a search have no name.
    const QString name = record[vuxworker::kName].toString();
    // A record without a name gets a new schema each time. The insert moves the index of the empty
    // name along, so the lookup below finds the row just added: with two rows held, it becomes 2.
    if (name.isEmpty() || !indexByName_.contains(name)) {
        indexByName_.insert(name, schemas_.size());
        schemas_.append({name});
    }
    QVUXReadAllSchemaCommandSchema &schema = schemas_[indexByName_[name]];

    addDistinct(schema.attributeNames, record[vuxworker::kAttributes]);
    schema.geometryType =
        geometryHoldingBoth(schema.geometryType, record[vuxworker::kGeometry].toString());
    // Heights in one dataset are enough: 2 and 3 give 3, and a record without a dimension counts
    // as 0.
    schema.dimension = std::max(schema.dimension, record[vuxworker::kDimension].toInt());
    addTexts(schema.attributeValues, record[vuxworker::kValues].toObject());
    if (retrieveTypes_ & AttributeTypes)
        addTexts(schema.attributeTypes, record[vuxworker::kTypes].toObject());
    const QJsonObject lists = record[vuxworker::kLists].toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it)
        addDistinct(schema.listAttributeValues[it.key()], it.value());
}

VUX_Status QVUXReadAllSchemaCommand::executeImp()
{
    const VUX_Status status = QVUXReaderCommand::executeImp();
    // Records taken before a failure or an abort are dropped, so resultReady then carries an empty
    // list.
    if (status != kStatusSuccess)
        schemas_.clear();
    else if (!genericize_)
        makeTypesFormatSpecific();
    return status;
}

void QVUXReadAllSchemaCommand::makeTypesFormatSpecific()
{
    const VUXObjFormat reader(QVUXFormatProperties(format()));
    for (QVUXReadAllSchemaCommandSchema &schema : schemas_) {
        for (QString &type : schema.attributeTypes) {
            // A type that does not parse, or that has no counterpart in the format, keeps its
            // generic text.
            const auto generic = AttributeType::parse(type);
            if (const auto own =
                    generic ? reader.getDataTypeMgr().makeFormatSpecific(*generic) : std::nullopt)
                type = own->getAsString();
        }
    }
}

void QVUXReadAllSchemaCommand::notify()
{
    emit resultReady(schemas_);
    QVUXReaderCommand::notify();
}
