/*
 * Reads a text file whose values sit at fixed character positions and offers it to GDAL as a
 * read-only dataset with one layer. open() turns the open options into Settings, and the layer's
 * constructor turns those into a table of Columns, one per layout field. Reading then pulls a line
 * at a time, drops empty or filtered ones and cuts the rest by that table into attributes and a
 * point. The line reader and the line counter move together, so ResetReading sets both. Settings
 * that cannot be used end in a DatasetError, while a file that holds no text is declined without
 * one.
 */
#include "vux/gdal/fixedwidth/FixedWidthReader.h"

#include "platform/formats/FixedWidthLayout.h"
#include "vux/gdal/DatasetError.h"
#include "vux/gdal/csv/CsvLayer.h"
#include "vux/gdal/csv/CsvRecords.h"

#include <QFileInfo>

#include <gdal_priv.h>

#include <cmath>
#include <memory>

namespace vuxgdal {
namespace {

constexpr char kName[] = "VUX_FIXEDWIDTH";

// An option that is absent and one that is set to nothing both come back as an empty string, so
// callers test only for empty.
QString option(char **options, const char *name)
{
    return QString::fromUtf8(CSLFetchNameValueDef(options, name, ""));
}

/// How a line is cut into values, and which lines are read.
struct Settings
{
    QList<fixedwidth::Field> fields;
    int skipLines = 0;
    QString encoding = "UTF-8";
    // Counts the layout's fields from 0, ignored ones included.
    int filterColumn = -1; ///< -1: every line is read
    QString filterValue;

    static Settings fromOpenOptions(char **options)
    {
        Settings s;
        const QString layout = option(options, "SCHEMA");
        if (layout.isEmpty())
            throw DatasetError("The fields have no layout: set their boundaries in the reader's "
                               "settings.");
        const auto fields = fixedwidth::parseLayout(layout);
        if (!fields)
            throw DatasetError(QString("The field layout '%1' is not a list of names, types and "
                                       "widths.")
                                   .arg(layout));
        s.fields = *fields;

        // Starts as true so that a missing or blank SKIP_LINES passes the check below and leaves
        // the count at 0.
        bool isNumber = true;
        if (const QString skip = option(options, "SKIP_LINES").trimmed(); !skip.isEmpty())
            s.skipLines = skip.toInt(&isNumber);
        if (!isNumber || s.skipLines < 0)
            throw DatasetError(QString("The setting SKIP_LINES is not a count: '%1'.")
                                   .arg(option(options, "SKIP_LINES")));
        if (const QString encoding = option(options, "ENCODING"); !encoding.isEmpty())
            s.encoding = encoding;

        s.filterValue = qapt::decode(option(options, "FILTER_VALUE"));
        // The filter is switched on by its value: while that is empty, FILTER_FIELD is not even
        // looked at. With a value, the field must be a valid index, so a layout of three fields
        // accepts 0 to 2, and a missing FILTER_FIELD is an error.
        if (!s.filterValue.isEmpty()) {
            const QString field = option(options, "FILTER_FIELD");
            s.filterColumn = field.toInt(&isNumber);
            if (!isNumber || s.filterColumn < 0 || s.filterColumn >= s.fields.size())
                throw DatasetError(
                    QString("The filter field '%1' is no column of the layout.").arg(field));
        }
        return s;
    }
};

/// The records of the text: each line after the skipped ones that is not empty and passes the
/// filter. A feature's identifier is the number of its line, counted from 1.
class FixedWidthLayer : public OGRLayer, public OGRGetNextFeatureThroughRaw<FixedWidthLayer>
{
public:
    FixedWidthLayer(const QString &path, Settings settings)
        : settings_(std::move(settings))
        , csvOptions_(lineOptions(settings_.encoding))
        , lines_(path, csvOptions_)
    {
        // Checked before the definition is allocated: a constructor that throws gets no destructor
        // call, so the Release there would not run.
        if (!lines_.holdsText())
            throw csv::CsvLayer::NoText();
        definition_ = new OGRFeatureDefn(QFileInfo(path).completeBaseName().toUtf8().constData());
        // The layer holds its own reference and gives it back in the destructor. Features refer to
        // the same definition.
        definition_->Reference();
        defineFields();
        SetDescription(definition_->GetName());
        ResetReading();
    }
    ~FixedWidthLayer() override { definition_->Release(); }

    void ResetReading() override
    {
        lines_.rewind();
        lines_.skipTo(settings_.skipLines + 1);
        line_ = settings_.skipLines;
    }

    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(FixedWidthLayer)

    OGRFeature *GetNextRawFeature()
    {
        // The caller owns the returned feature. A read error is reported through CPLError and ends
        // the reading like the end of the file, so that the exception does not pass into GDAL's
        // code.
        try {
            while (auto text = lines_.nextLine()) {
                // Counted before the line is judged, so dropped lines use up their number and
                // identifiers keep matching the file. Only a line of no characters is empty; one
                // of blanks goes on to the filter.
                ++line_;
                if (text->isEmpty() || !passesFilter(*text))
                    continue;
                return featureOf(*text).release();
            }
        } catch (const DatasetError &error) {
            CPLError(CE_Failure, CPLE_AppDefined, "%s", error.what());
        }
        return nullptr;
    }

    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    int TestCapability(const char *capability) override
    {
        return EQUAL(capability, OLCStringsAsUTF8);
    }

private:
    // None has to stay first and X, Y, Z in this order, because featureOf takes the value less one
    // as an index into its coordinates.
    enum class Axis { None, X, Y, Z };

    struct Column
    {
        int start = 0;
        int width = -1; ///< -1: to the end of the line
        int field = -1; ///< -1: not an attribute
        Axis axis = Axis::None;
    };

    static csv::CsvOptions lineOptions(const QString &encoding)
    {
        csv::CsvOptions options;
        options.encoding = encoding;
        return options;
    }

    // Builds columns_ and the attribute definition in one pass. Ignored fields and coordinates get
    // a Column too, which keeps columns_ parallel to the layout, as the filter's index requires.
    void defineFields()
    {
        QStringList taken;
        int start = 0;
        bool hasZ = false;
        for (int i = 0; i < settings_.fields.size(); ++i) {
            const fixedwidth::Field &field = settings_.fields[i];
            Column column;
            column.start = start;
            // The last field takes the rest of the line whatever width it was given. Widths 5, 3
            // and 4 give starts 0, 5 and 8, and the third value runs from 8 to the end.
            column.width = i + 1 < settings_.fields.size() ? field.width : -1;
            start += field.width;
            if (field.type == "X-Coordinate")
                column.axis = Axis::X;
            else if (field.type == "Y-Coordinate")
                column.axis = Axis::Y;
            else if (field.type == "Z-Coordinate")
                column.axis = Axis::Z;
            hasZ = hasZ || column.axis == Axis::Z;
            if (!field.ignored && column.axis == Axis::None) {
                QString name =
                    field.name.trimmed().isEmpty() ? QString("field_%1").arg(i + 1) : field.name;
                // Repeated names are numbered from 2: three fields called "a" become "a", "a_2"
                // and "a_3".
                for (int n = 2; taken.contains(name); ++n)
                    name = QString("%1_%2").arg(field.name).arg(n);
                taken << name;
                const OGRFieldType type = field.type == "Integer" ? OFTInteger64
                                          : field.type == "Real"  ? OFTReal
                                                                  : OFTString;
                OGRFieldDefn definition(name.toUtf8().constData(), type);
                definition_->AddFieldDefn(&definition);
                column.field = definition_->GetFieldCount() - 1;
            }
            columns_.push_back(column);
        }
        const bool hasXY = std::any_of(columns_.begin(), columns_.end(),
                                       [](const Column &c) { return c.axis == Axis::X; });
        definition_->SetGeomType(!hasXY ? wkbNone : hasZ ? wkbPoint25D : wkbPoint);
    }

    bool passesFilter(const QString &line) const
    {
        if (settings_.filterColumn < 0)
            return true;
        // The index needs no check here, since fromOpenOptions has held it against the number of
        // fields. The comparison is exact, including case.
        const Column &column = columns_[settings_.filterColumn];
        return fixedwidth::valueAt(line, column.start, column.width) == settings_.filterValue;
    }

    std::unique_ptr<OGRFeature> featureOf(const QString &line) const
    {
        auto feature = std::make_unique<OGRFeature>(definition_);
        feature->SetFID(line_);
        double xyz[3] = {NAN, NAN, NAN};
        for (const Column &column : columns_) {
            const QString value = fixedwidth::valueAt(line, column.start, column.width);
            if (column.axis != Axis::None) {
                bool ok = false;
                const double d = value.trimmed().toDouble(&ok);
                xyz[int(column.axis) - 1] = ok ? d : NAN;
            } else if (column.field >= 0) {
                setValue(*feature, column.field, value);
            }
        }
        // Without both X and Y the feature keeps its attributes but has no geometry. If only Z is
        // unreadable, the point stays two-dimensional even in a layer declared with Z.
        if (definition_->GetGeomType() != wkbNone && std::isfinite(xyz[0])
            && std::isfinite(xyz[1])) {
            auto *point = new OGRPoint(xyz[0], xyz[1]);
            if (definition_->GetGeomType() == wkbPoint25D && std::isfinite(xyz[2]))
                point->setZ(xyz[2]);
            // The feature takes ownership of the point.
            feature->SetGeometryDirectly(point);
        }
        return feature;
    }

    void setValue(OGRFeature &feature, int field, const QString &value) const
    {
        const OGRFieldType type = definition_->GetFieldDefn(field)->GetType();
        if (type == OFTString) {
            feature.SetField(field, value.toUtf8().constData());
            return;
        }
        // Numbers may stand anywhere in their column.
        const QString number = value.trimmed();
        bool ok = false;
        if (type == OFTInteger64) {
            const qlonglong n = number.toLongLong(&ok);
            if (ok)
                feature.SetField(field, GIntBig(n));
        } else {
            const double d = number.toDouble(&ok);
            if (ok && std::isfinite(d))
                feature.SetField(field, d);
        }
        // Blank or unreadable numbers become null instead of 0. An Integer column holding "12.5"
        // is null as well, because toLongLong rejects the fraction.
        if (!ok)
            feature.SetFieldNull(field);
    }

    // The order of these members matters: they are initialised as declared, csvOptions_ from the
    // encoding in settings_, and lines_ from csvOptions_.
    const Settings settings_;
    const csv::CsvOptions csvOptions_;
    csv::CsvRecords lines_;
    OGRFeatureDefn *definition_ = nullptr;
    std::vector<Column> columns_;
    int line_ = 0;
};

GDALDataset *open(GDALOpenInfo *info)
{
    // A null result declines the file. Update mode is refused because the layer can only read.
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory)
        return nullptr;
    return openOrSayWhy([&]() -> GDALDataset * {
        try {
            // The options are parsed before the layer is constructed, so a bad layout is reported
            // without the file's text being read.
            auto layer = std::make_unique<FixedWidthLayer>(
                QString::fromUtf8(info->pszFilename),
                Settings::fromOpenOptions(info->papszOpenOptions));
            return new OwnDataset(std::move(layer));
        } catch (const csv::CsvLayer::NoText &) {
            return nullptr;
        }
    });
}

} // namespace

// The option names have to match those that fromOpenOptions looks up.
const OwnDriver kFixedWidthDriver{kName, "Fixed-width text", "txt dat prn",
                                  "<OpenOptionList>"
                                  "<Option name='SCHEMA' type='string'/>"
                                  "<Option name='SKIP_LINES' type='int'/>"
                                  "<Option name='ENCODING' type='string'/>"
                                  "<Option name='FILTER_FIELD' type='int'/>"
                                  "<Option name='FILTER_VALUE' type='string'/>"
                                  "</OpenOptionList>",
                                  &open};

} // namespace vuxgdal
