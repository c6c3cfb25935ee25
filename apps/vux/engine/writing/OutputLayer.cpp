#include "vux/engine/writing/OutputLayer.h"

#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/schema/VUXObjFormat.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/writing/CountedLayers.h"
#include "vux/engine/writing/DestinationDataset.h"
#include "vux/engine/writing/OutputSchema.h"
#include "vux/gdal/OwnDrivers.h"

#include <QRegularExpression>

#include <gdal_utils.h>
#include <ogrsf_frmts.h>

namespace vuxengine {
namespace {

GDALDriver *memoryDriver()
{
    return vuxgdal::driverNamed("Memory");
}

/// Shows GDALVectorTranslate one layer and nothing else. Chosen by its name, a source layer called
/// "-overwrite" would be taken for an option; and given the destination itself, the function would
/// commit the transaction that is to span the whole run.
class SingleLayerDataset : public GDALDataset
{
public:
    explicit SingleLayerDataset(OGRLayer &layer)
        : layer_(layer)
    {
        poDriver = memoryDriver();
    }

    int GetLayerCount() override { return 1; }
    OGRLayer *GetLayer(int) override { return &layer_; }

private:
    OGRLayer &layer_;
};

/// Lets GDALVectorTranslate create a layer in \a target, and keeps the layer: a driver that
/// writes vector tiles lists none of those that it creates.
class CreatingDataset : public GDALDataset
{
public:
    explicit CreatingDataset(GDALDataset &target)
        : target_(target)
    {
        poDriver = target.GetDriver();
        SetDescription(target.GetDescription());
    }

    int GetLayerCount() override { return target_.GetLayerCount(); }
    OGRLayer *GetLayer(int index) override { return target_.GetLayer(index); }
    int TestCapability(const char *capability) override
    {
        return target_.TestCapability(capability);
    }
    OGRLayer *created() const { return created_; }

protected:
    OGRLayer *ICreateLayer(const char *name, OGRSpatialReference *coordSys, OGRwkbGeometryType type,
                           char **options) override
    {
        created_ = target_.CreateLayer(name, coordSys, type, options);
        return created_;
    }

private:
    GDALDataset &target_;
    OGRLayer *created_ = nullptr;
};

QString wellKnownText(const OGRSpatialReference &coordSys)
{
    const char *const options[] = {"FORMAT=WKT2_2019", nullptr};
    char *text = nullptr;
    coordSys.exportToWkt(&text, options);
    const QString result = QString::fromUtf8(text);
    CPLFree(text);
    return result;
}

/// The arguments that turn into text the attribute types which \a dataset's format lacks.
QStringList typeFallbacks(GDALDataset &dataset)
{
    const QStringList supported =
        QString::fromUtf8(dataset.GetDriver()->GetMetadataItem(GDAL_DMD_CREATIONFIELDDATATYPES))
            .split(' ');
    QStringList fallbacks;
    for (const OGRFieldType type : {OFTIntegerList, OFTInteger64List, OFTRealList, OFTStringList,
                                    OFTDate, OFTTime, OFTDateTime, OFTBinary}) {
        const QString name = QString::fromLatin1(OGRFieldDefn::GetFieldTypeName(type));
        if (!supported.contains(name))
            fallbacks << name + "=String";
    }
    return fallbacks.isEmpty() ? QStringList() : QStringList{"-mapFieldType", fallbacks.join(',')};
}

/// Of the dates and times that \a dataset's driver lacks, those that the format writes as text of
/// some width, as its attribute types say: "char(14) vux_datetime" holds the digits of a date-time.
QHash<int, int> timesAsText(const QString &format, GDALDataset &dataset)
{
    const QStringList supported =
        QString::fromUtf8(dataset.GetDriver()->GetMetadataItem(GDAL_DMD_CREATIONFIELDDATATYPES))
            .split(' ');
    const VUXDataTypeMgr types =
        VUXObjFormat(QVUXFormatMetafile::instance(format).formatMetafileInfo()).getDataTypeMgr();
    const std::pair<OGRFieldType, const char *> times[] = {
        {OFTDate, "vux_date"}, {OFTTime, "vux_time"}, {OFTDateTime, "vux_datetime"}};

    QHash<int, int> widths;
    for (const auto &[type, generic] : times) {
        if (supported.contains(QString::fromLatin1(OGRFieldDefn::GetFieldTypeName(type))))
            continue;
        const auto own = types.makeFormatSpecific(AttributeType(QString::fromLatin1(generic)));
        const auto text = own ? types.makeGeneric(*own) : std::nullopt;
        bool isNumber = false;
        const int width = text ? text->arguments().value(0).toInt(&isNumber) : 0;
        if (text && (text->baseName() == "vux_varchar" || text->baseName() == "vux_char")
            && isNumber)
            widths.insert(type, width);
    }
    return widths;
}

/// The arguments that rename a database's key column, where it would swallow an attribute.
QStringList keyColumn(GDALDataset &dataset, OGRLayer &schema)
{
    const QByteArray options =
        dataset.GetDriver()->GetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST);
    const OGRFeatureDefn *fields = schema.GetLayerDefn();
    const bool clashes = fields->GetFieldIndex("fid") >= 0 || fields->GetFieldIndex("ogc_fid") >= 0;
    return clashes && options.contains("name='FID'") ? QStringList{"-lco", "FID=vux_fid"}
                                                     : QStringList();
}

} // namespace

OutputLayer::OutputLayer(DestinationDataset &destination, const vuxgdal::DriverRules &rules,
                         const QString &name, const OutputSchema &schema)
    : schema_(schema)
    , name_(name)
{
    GDALDataset &dataset = destination.gdal();
    dropsFeaturesWithoutGeometry_ = qstrcmp(dataset.GetDriverName(), "FlatGeobuf") == 0
                                    || qstrcmp(dataset.GetDriverName(), "MVT") == 0;
    cutsWithoutAWord_ = qstrcmp(dataset.GetDriverName(), "PostgreSQL") == 0
                        || qstrcmp(dataset.GetDriverName(), "PGDump") == 0;
    const QStringList arguments =
        withoutPointFields(rules.writerArguments(destination.isUpdated()));
    if (arguments.contains("-append"))
        layer_ = dataset.GetLayerByName(qUtf8Printable(name));
    existed_ = layer_ != nullptr;

    if (!existed_) {
        const GDALDatasetUniquePtr empty(memoryDriver()->Create("", 0, 0, 0, GDT_Unknown, nullptr));
        timesAsText_ = timesAsText(rules.format(), dataset);
        const bool holdsSeveralGeometries =
            dataset.TestCapability(ODsCCreateGeomFieldAfterCreateLayer);
        if (!holdsSeveralGeometries && !schema.extraGeometryNames().isEmpty()) {
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The destination holds one geometry a feature, so '%s' leaves out: %s.",
                     qUtf8Printable(name), qUtf8Printable(schema.extraGeometryNames().join(", ")));
        }
        schema.createLayer(*empty, timesAsText_, holdsSeveralGeometries);
        // A database lists its tables when first asked, which must not put them after the new one.
        dataset.GetLayerCount();
        const CPLConfigOptionSetter oneTransaction("PG_COMMIT_WHEN_OVERWRITING", "NO", false);
        OGRLayer &model = *empty->GetLayer(0);
        const QStringList creation = arguments + typeFallbacks(dataset) + keyColumn(dataset, model);
        if (rules.value("UNLISTED_LAYERS") == "YES") {
            CreatingDataset creating(dataset);
            translate(model, creating, creation);
            layer_ = creating.created();
        } else {
            translate(model, dataset, creation);
            layer_ = dataset.GetLayer(dataset.GetLayerCount() - 1);
        }
    }
    if (!layer_)
        throw EngineError(QString("Unable to create the feature type '%1'.").arg(name));
    // The format may have changed the name to one that it allows.
    name_ = QString::fromUtf8(layer_->GetName());
    // A workbook holds no geometry; a CSV file's is told of above.
    if (!existed_ && schema.geometryType() != wkbNone
        && layer_->GetLayerDefn()->GetGeomFieldCount() == 0
        && qstrcmp(dataset.GetDriverName(), "CSV") != 0) {
        CPLError(CE_Warning, CPLE_AppDefined,
                 "The format holds no geometry, so that of '%s' is not written.",
                 qUtf8Printable(name_));
    }
}

/// A CSV file's X and Y fields hold points. For a feature type of other geometries they would
/// only be empty, so they are left out; where points may come with others, the others are told of.
QStringList OutputLayer::withoutPointFields(QStringList arguments)
{
    static const QRegularExpression pointFields("^GEOMETRY=AS_(XY|YX|XYZ)$");
    const int option = arguments.indexOf(pointFields);
    const OGRwkbGeometryType type = wkbFlatten(schema_.geometryType());
    if (option < 1 || arguments[option - 1] != "-lco") {
        // The user chose to write a CSV file without its geometry.
        static const QRegularExpression geometryOption("GEOMETRY=.*");
        const bool isCsv = arguments.value(arguments.indexOf("-f") + 1) == "CSV";
        if (isCsv && type != wkbNone && arguments.indexOf(geometryOption) < 0) {
            CPLError(CE_Warning, CPLE_AppDefined,
                     "The geometry of '%s' is not written, as no way to write it is chosen.",
                     qUtf8Printable(name_));
        }
        return arguments;
    }

    if (type == wkbNone) {
        // A table has no geometry to write as fields; GDAL would warn about an option for one.
        arguments.erase(arguments.begin() + option - 1, arguments.begin() + option + 1);
    } else if (type == wkbUnknown || type == wkbGeometryCollection) {
        nonPointWarning_ = QString("'%1' has geometries other than points, whose X and Y fields "
                                   "are left empty.")
                               .arg(name_);
    } else if (type != wkbPoint) {
        CPLError(CE_Warning, CPLE_AppDefined,
                 "'%s' has no points, so its geometry is not written as X and Y fields.",
                 qUtf8Printable(name_));
        arguments.erase(arguments.begin() + option - 1, arguments.begin() + option + 1);
    }
    return arguments;
}

void OutputLayer::append(OGRLayer &source, const OGRSpatialReference *coordSys,
                         FeatureCounts &counts) const
{
    QStringList arguments{"-append"};
    // A feature type of multi-polygons gets a shapefile's single polygons as multi-polygons too,
    // also from a writer whose new layers do not say what they hold, as GeoJSONSeq's.
    const OGRwkbGeometryType type = !existed_ && layer_->GetGeomType() == wkbUnknown
                                        ? schema_.geometryType()
                                        : layer_->GetGeomType();
    if (OGR_GT_IsSubClassOf(wkbFlatten(type), wkbGeometryCollection))
        arguments << "-nlt"
                  << "PROMOTE_TO_MULTI";
    const QString places = fieldMap(source);
    if (source.GetLayerDefn()->GetFieldCount() > 0)
        arguments << "-fieldmap" << places;

    const OGRSpatialReference *target = existed_ ? layer_->GetSpatialRef() : schema_.coordSys();
    if (coordSys && target && !coordSys->IsSame(target)) {
        // GDAL takes a layer's own system from the layer. Read back from text, the system would
        // lack the codes of its parts, and GDAL would search PROJ's database for them by name.
        const bool isOwn =
            coordSys == source.GetSpatialRef() && source.GetLayerDefn()->GetGeomFieldCount() == 1;
        if (!isOwn)
            arguments << "-s_srs" << wellKnownText(*coordSys);
        arguments << "-t_srs" << wellKnownText(*target);
    } else if (target)
        arguments << "-a_srs" << wellKnownText(*target);
    CountedSource counted(source, counts);
    CountedTarget destination(*layer_, counts, nonPointWarning_);
    destination.setDigitFields(digitFields(source, places));
    destination.setDropsFeaturesWithoutGeometry(dropsFeaturesWithoutGeometry_);
    destination.setCountsCuts(cutsWithoutAWord_);
    SingleLayerDataset output(destination);
    translate(counted, output, arguments);
}

/// The places in the layer, and widths, of the dates and times of \a source that become text.
QHash<int, int> OutputLayer::digitFields(OGRLayer &source, const QString &fieldMap) const
{
    QHash<int, int> fields;
    const OGRFeatureDefn *from = source.GetLayerDefn();
    const OGRFeatureDefn *to = layer_->GetLayerDefn();
    const QStringList places = fieldMap.split(',');
    for (int i = 0; i < from->GetFieldCount(); ++i) {
        const int place = places.value(i).toInt();
        const OGRFieldType type = from->GetFieldDefn(i)->GetType();
        const auto width = timesAsText_.find(type);
        if (width != timesAsText_.end() && place >= 0)
            fields.insert(place, *width);
        // Elsewhere, a format that lacks the type gets the text that GDAL's own writers give.
        else if ((type == OFTDate || type == OFTTime || type == OFTDateTime) && place >= 0
                 && place < to->GetFieldCount() && to->GetFieldDefn(place)->GetType() == OFTString)
            fields.insert(place, CountedTarget::kIsoText);
    }
    return fields;
}

/// For each field of \a source, its place in the layer. One that the format had to rename is found
/// by its place in the schema, whose fields come after any of the format's own.
QString OutputLayer::fieldMap(OGRLayer &source) const
{
    const OGRFeatureDefn *from = source.GetLayerDefn();
    const OGRFeatureDefn *to = layer_->GetLayerDefn();
    const int ownFields = to->GetFieldCount() - schema_.fieldCount();

    // GDAL finds a field by name by comparing it with each, which for every attribute of a wide
    // feature type would take time of the square of their number.
    QHash<QByteArray, int> exact;
    QHash<QByteArray, int> folded;
    for (int i = to->GetFieldCount() - 1; i >= 0; --i) {
        const QByteArray name(to->GetFieldDefn(i)->GetNameRef());
        exact.insert(name, i);
        folded.insert(name.toLower(), i);
    }

    QStringList places;
    places.reserve(from->GetFieldCount());
    for (int i = 0; i < from->GetFieldCount(); ++i) {
        const char *name = from->GetFieldDefn(i)->GetNameRef();
        const int inSchema = schema_.indexOf(name);
        int place = -1;
        // A driver may know the name that it would have made of this one, as PostgreSQL's does.
        if (inSchema >= 0 && existed_)
            place = exact.value(name, folded.value(QByteArray(name).toLower(), -1));
        if (inSchema >= 0 && existed_ && place < 0)
            place = layer_->FindFieldIndex(name, false);
        else if (inSchema >= 0)
            place = exact.value(name, -1);

        if (inSchema >= 0 && place < 0 && !existed_ && ownFields >= 0)
            place = ownFields + inSchema;
        else if (inSchema >= 0 && place < 0)
            CPLError(CE_Warning, CPLE_AppDefined, "'%s' has no attribute '%s'.", layer_->GetName(),
                     name);
        places << QString::number(place);
    }
    return places.join(',');
}

void OutputLayer::translate(OGRLayer &source, GDALDataset &target,
                            const QStringList &arguments) const
{
    CPLStringList list;
    for (const QString &argument : arguments + QStringList{"-nln", name_, "-gt", "0", "-nomd"})
        list.AddString(qUtf8Printable(argument));
    const std::unique_ptr<GDALVectorTranslateOptions, void (*)(GDALVectorTranslateOptions *)>
        options(GDALVectorTranslateOptionsNew(list.List(), nullptr),
                &GDALVectorTranslateOptionsFree);

    SingleLayerDataset dataset(source);
    GDALDatasetH input = GDALDataset::ToHandle(&dataset);
    GDALDatasetH output = GDALDataset::ToHandle(&target);
    if (!options || !GDALVectorTranslate(nullptr, output, 1, &input, options.get(), nullptr))
        throw EngineError(QString("Unable to write the feature type '%1'.").arg(name_));
}

} // namespace vuxengine
