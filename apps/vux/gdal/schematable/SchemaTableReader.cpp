/*
 * Reads a table whose rows each describe an attribute and presents the feature types they describe
 * as a dataset of layers without features. GDAL calls open, which decodes the access to the table
 * from the open options and passes it with the column names to readSchemas. That reads all the
 * rows, groups them by feature type, sorts each group and builds a definition for its layer. The
 * finished dataset holds copies of what it took from the table, not pointers into it. Problems
 * found on the way are thrown as DatasetError.
 */
#include "vux/gdal/schematable/SchemaTableReader.h"

#include "platform/commands/WorkerProtocol.h"
#include "vux/gdal/DatasetError.h"
#include "vux/gdal/DatasetPaths.h"
#include "vux/gdal/FieldTypes.h"
#include "vux/gdal/SourceDataset.h"

#include <QMap>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <memory>
#include <vector>

namespace vuxgdal {
namespace {

constexpr char kName[] = "VUX_SCHEMA_TABLE";

/// A feature type that the table describes. It has no features.
class SchemaLayer : public OGRLayer
{
public:
    // Takes a reference to a definition fresh from new, whose count is zero; the destructor's
    // Release then deletes it unless someone else still holds one.
    explicit SchemaLayer(OGRFeatureDefn *definition)
        : definition_(definition)
    {
        definition_->Reference();
        SetDescription(definition_->GetName());
    }
    ~SchemaLayer() override { definition_->Release(); }

    void ResetReading() override {}
    OGRFeature *GetNextFeature() override { return nullptr; }
    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    int TestCapability(const char *capability) override
    {
        return EQUAL(capability, OLCStringsAsUTF8);
    }

private:
    OGRFeatureDefn *definition_;
};

// Owns the layers that readSchemas adds; GDAL's callers get plain pointers, which end with the
// dataset.
class SchemaDataset : public GDALDataset
{
public:
    int GetLayerCount() override { return int(layers_.size()); }
    OGRLayer *GetLayer(int index) override
    {
        return index >= 0 && size_t(index) < layers_.size() ? layers_[index].get() : nullptr;
    }
    std::vector<std::unique_ptr<SchemaLayer>> layers_;
};

// The table's name and its columns as the options give them, empty when not given. open fills this
// by position, so the order of the members must match the order of the options there.
struct Columns
{
    QString table;
    QString featureType;
    QString name;
    QString type;
    QString geometry;
    QString sequence;
};

QString option(char **options, const char *name)
{
    return QString::fromUtf8(CSLFetchNameValueDef(options, name, ""));
}

// Takes the words line, area and none besides the OGC names, whatever their case and with or
// without "vux_": " VUX_Area " becomes "area" and gives wkbPolygon. An empty name, as when there
// is no geometry column, gives wkbUnknown.
OGRwkbGeometryType geometryTypeOf(const QString &name)
{
    static const QMap<QString, OGRwkbGeometryType> kWords{
        {"line", wkbLineString}, {"area", wkbPolygon}, {"none", wkbNone}, {"", wkbUnknown}};
    const QString word = name.trimmed().toLower().remove("vux_");
    if (kWords.contains(word))
        return kWords.value(word);
    return OGRFromOGCGeomType(word.toUtf8().constData());
}

// Without a name the first table is taken; a given name must match exactly, case included. The
// layer belongs to the dataset, so the reference is good only while that is open.
OGRLayer &tableIn(const SourceDataset &dataset, const QString &table)
{
    for (OGRLayer *layer : dataset.gdal().GetLayers()) {
        if (table.isEmpty() || QString::fromUtf8(layer->GetName()) == table)
            return *layer;
    }
    throw DatasetError(QString("The dataset has no table '%1'.").arg(table));
}

/// One attribute that a row of the table describes.
struct Row
{
    double sequence;
    int order;
    QString name;
    QString type;
};

std::unique_ptr<SchemaDataset> readSchemas(const DatasetAccess &source, const Columns &columns)
{
    const SourceDataset dataset(source, sourceDatasets(source).value(0));
    OGRLayer &table = tableIn(dataset, columns.table);
    OGRFeatureDefn &fields = *table.GetLayerDefn();
    // Tells a column that was not asked for, -1, from one that was named but does not exist, which
    // throws. The reads below test for -1 before they use an index.
    const auto index = [&](const QString &column) {
        if (column.isEmpty())
            return -1;
        const int found = fields.GetFieldIndex(column.toUtf8().constData());
        if (found < 0)
            throw DatasetError(QString("The table has no column '%1'.").arg(column));
        return found;
    };
    // The attribute names are the one column that cannot be done without; the others have a
    // fallback.
    if (columns.name.isEmpty())
        throw DatasetError("The column of the attribute names is not given.");
    const int featureType = index(columns.featureType);
    const int name = index(columns.name);
    const int type = index(columns.type);
    const int geometry = index(columns.geometry);
    const int sequence = index(columns.sequence);

    QMap<QString, std::vector<Row>> rows;
    QMap<QString, QString> geometries;
    // QMap sorts its keys, so the layers are made by this list, which follows the rows of the
    // table.
    QStringList order;
    table.ResetReading();
    int count = 0;
    for (const auto &feature : table) {
        const auto text = [&](int field) {
            return field >= 0 ? QString::fromUtf8(feature->GetFieldAsString(field)) : QString();
        };
        // Without a feature type column all the rows describe one feature type, named after the
        // table.
        const QString typeName =
            featureType >= 0 ? text(featureType) : QString::fromUtf8(table.GetName());
        if (!rows.contains(typeName))
            order << typeName;
        // The first row of a feature type settles its geometry, even if its cell is empty; later
        // rows are not consulted.
        if (geometry >= 0 && !geometries.contains(typeName))
            geometries.insert(typeName, text(geometry));
        // A row without an attribute name adds no attribute, but its feature type still gets a
        // layer. Without a sequence column each row has 0.
        if (!text(name).isEmpty())
            rows[typeName].push_back({sequence >= 0 ? feature->GetFieldAsDouble(sequence) : 0,
                                      count++, text(name), text(type)});
    }

    auto schemas = std::make_unique<SchemaDataset>();
    for (const QString &typeName : order) {
        auto *definition = new OGRFeatureDefn(typeName.toUtf8().constData());
        definition->SetGeomType(geometryTypeOf(geometries.value(typeName)));
        std::vector<Row> &attributes = rows[typeName];
        // The sort must be stable so that rows of equal sequence keep the table's order: a, b and
        // c with 2, 1 and 1 become b, c, a. Without a sequence column the order is the table's
        // own.
        std::stable_sort(attributes.begin(), attributes.end(),
                         [](const Row &a, const Row &b) { return a.sequence < b.sequence; });
        for (const Row &row : attributes) {
            const auto [fieldType, subType] = fieldTypeOf(row.type);
            OGRFieldDefn field(row.name.toUtf8().constData(), fieldType);
            field.SetSubType(subType);
            // A width is set for text alone; numbers and other types keep none, whatever the
            // type's name says.
            if (fieldType == OFTString)
                field.SetWidth(widthOf(row.type));
            // AddFieldDefn copies the field, so a local one will do.
            definition->AddFieldDefn(&field);
        }
        schemas->layers_.push_back(std::make_unique<SchemaLayer>(definition));
    }
    return schemas;
}

GDALDataset *open(GDALOpenInfo *info)
{
    // Null without an error lets GDAL go on to its other drivers. Opening for update is declined
    // as well, as the schemas are read-only.
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE))
        return nullptr;
    char **options = info->papszOpenOptions;
    const auto source = vuxworker::decodeAccess(option(options, "TABLE_READER"));
    // From here on the driver is the one meant, so a missing or unreadable TABLE_READER is
    // reported as an error.
    if (!source || source->format.isEmpty()) {
        CPLError(CE_Failure, CPLE_OpenFailed, "No reader of the schema table is given.");
        return nullptr;
    }
    return openOrSayWhy([&]() -> GDALDataset * {
        // The caller of a GDAL open function owns the dataset it returns, hence the release.
        return readSchemas(*source, {option(options, "SCHEMA_TABLE_NAME"),
                                     option(options, "FEATURE_TYPE_COLUMN"),
                                     option(options, "ATTRIBUTE_NAME_COLUMN"),
                                     option(options, "ATTRIBUTE_TYPE_COLUMN"),
                                     option(options, "GEOMETRY_TYPE_COLUMN"),
                                     option(options, "ATTRIBUTE_NAME_SEQUENCE_COLUMN")})
            .release();
    });
}

} // namespace

// The option names here must stay the same as those that open looks up, as GDAL checks the given
// options against this list and warns of others.
const OwnDriver kSchemaTableDriver{kName, "Schema from a table", "",
                                   "<OpenOptionList>"
                                   "<Option name='TABLE_READER' type='string'/>"
                                   "<Option name='SCHEMA_TABLE_NAME' type='string'/>"
                                   "<Option name='FEATURE_TYPE_COLUMN' type='string'/>"
                                   "<Option name='ATTRIBUTE_NAME_COLUMN' type='string'/>"
                                   "<Option name='ATTRIBUTE_TYPE_COLUMN' type='string'/>"
                                   "<Option name='GEOMETRY_TYPE_COLUMN' type='string'/>"
                                   "<Option name='ATTRIBUTE_NAME_SEQUENCE_COLUMN' type='string'/>"
                                   "</OpenOptionList>",
                                   &open};

} // namespace vuxgdal
