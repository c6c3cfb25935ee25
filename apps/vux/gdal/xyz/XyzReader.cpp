#include "vux/gdal/xyz/XyzReader.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/csv/CsvLayer.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vuxgdal {
namespace {

constexpr char kName[] = "VUX_XYZ";
constexpr int kDefaultScanLines = 1000;

QString option(char **options, const char *name, const QString &byDefault = {})
{
    const char *value = CSLFetchNameValue(options, name);
    return value ? QString::fromUtf8(value) : byDefault;
}

bool isYes(char **options, const char *name)
{
    return option(options, name).compare("YES", Qt::CaseInsensitive) == 0;
}

int count(char **options, const char *name)
{
    bool isNumber = false;
    const int value = option(options, name, "0").toInt(&isNumber);
    if (!isNumber || value < 0)
        throw DatasetError(QString("The setting %1 is not a count: '%2'.")
                               .arg(QString::fromLatin1(name), option(options, name)));
    return value;
}

/// The line \a index (0-based) of the file's first bytes, or the empty text. The last line of a
/// file counts whether a line break ends it or not; one that the first bytes cut short does not.
QByteArray lineOfFile(const char *path, int index)
{
    constexpr size_t kPeekBytes = 64 * 1024;
    VSILFILE *file = VSIFOpenL(path, "rb");
    if (!file)
        return {};
    QByteArray head(kPeekBytes, '\0');
    head.truncate(int(VSIFReadL(head.data(), 1, kPeekBytes, file)));
    VSIFCloseL(file);
    const bool isWhole = size_t(head.size()) < kPeekBytes;
    const QList<QByteArray> lines = head.split('\n');
    const qsizetype complete = isWhole ? lines.size() : lines.size() - 1;
    return index < complete ? lines[index] : QByteArray();
}

/// Points are often written as "x y z", which the delimited-text guess does not look for: blanks
/// separate the values of a line that holds none of its separators, and a run of them counts as
/// one.
bool separatesByBlanks(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return !trimmed.isEmpty() && trimmed.contains(' ')
           && std::none_of(trimmed.begin(), trimmed.end(),
                           [](char c) { return c == ',' || c == ';' || c == '\t' || c == '|'; });
}

/// The delimited-text settings that read the file as the point cloud's settings say. The skipped
/// lines include that of the field names, which is the last of them.
csv::CsvOptions csvOptions(const char *path, char **options)
{
    const int skipped = count(options, "SKIP_LINES");
    const bool names = isYes(options, "FIELD_NAMES") && skipped > 0;
    const bool quoted = option(options, "STRIP_QUOTES", "YES").compare("NO", Qt::CaseInsensitive);
    QString separator = option(options, "SEPARATOR", "AUTO");
    bool duplicates = isYes(options, "DUPLICATE_DELIMS");
    // The line that the guess looks at: that of the names, or the first one of data.
    if (separator.compare("AUTO", Qt::CaseInsensitive) == 0
        && separatesByBlanks(lineOfFile(path, names ? skipped - 1 : skipped))) {
        separator = "SPACE";
        duplicates = true;
    }
    CPLStringList csv;
    csv.SetNameValue("DELIMITER", separator.toUtf8().constData());
    csv.SetNameValue("SKIP_DUPLICATE_DELIMITERS", duplicates ? "YES" : "NO");
    csv.SetNameValue("FIELD_QUALIFIER_CHARACTER", quoted ? "\"" : "NONE");
    csv.SetNameValue("FIELD_NAMES_LINE", QByteArray::number(names ? skipped : 0).constData());
    csv.SetNameValue("DATA_START_LINE", QByteArray::number(skipped + 1).constData());
    csv.SetNameValue("SCAN_TYPES", "YES");
    // A scan is bounded: without a limit of its own it reads no more lines than are to be read.
    int scan = count(options, "SCAN_MAX_LINES");
    if (scan == 0)
        scan = count(options, "MAX_LINES") > 0 ? count(options, "MAX_LINES") : kDefaultScanLines;
    csv.SetNameValue("SCAN_MAX_ROWS", QByteArray::number(scan).constData());
    if (const QString encoding = option(options, "ENCODING"); !encoding.isEmpty())
        csv.SetNameValue("ENCODING", encoding.toUtf8().constData());
    return csv::CsvOptions::fromOpenOptions(csv.List());
}

/// The text's features, each a point at its first two or three values, with at most MAX_LINES
/// of them when that is set.
class XyzLayer : public OGRLayer, public OGRGetNextFeatureThroughRaw<XyzLayer>
{
public:
    XyzLayer(std::unique_ptr<csv::CsvLayer> text, int maxPoints)
        : text_(std::move(text))
        , definition_(text_->GetLayerDefn()->Clone())
        , maxPoints_(maxPoints)
    {
        definition_->Reference();
        definition_->SetGeomType(definition_->GetFieldCount() >= 3 ? wkbPoint25D : wkbPoint);
        SetDescription(definition_->GetName());
    }
    ~XyzLayer() override { definition_->Release(); }

    void ResetReading() override
    {
        text_->ResetReading();
        read_ = 0;
        hasSaidNotFinite_ = false;
    }

    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(XyzLayer)

    OGRFeature *GetNextRawFeature()
    {
        if (maxPoints_ == 0 || read_ < maxPoints_) {
            std::unique_ptr<OGRFeature> line(text_->GetNextFeature());
            if (!line)
                return nullptr;
            ++read_;
            auto point = std::make_unique<OGRFeature>(definition_);
            // The definitions differ in their geometry alone: the values move over, as a copy of
            // a long line's would take its memory again.
            for (int field = 0; field < definition_->GetFieldCount(); ++field)
                std::swap(*point->GetRawFieldRef(field), *line->GetRawFieldRef(field));
            point->SetFID(line->GetFID());
            const int axes = std::min(definition_->GetFieldCount(), 3);
            if (axes >= 2) {
                double xyz[3] = {0, 0, 0};
                bool isFinite = true;
                for (int axis = 0; axis < axes; ++axis) {
                    // A value that the text reader read as missing ("nan" in a column of
                    // numbers, or nothing) is no coordinate either.
                    xyz[axis] = point->GetFieldAsDouble(axis);
                    if (!point->IsFieldSetAndNotNull(axis) || !std::isfinite(xyz[axis])) {
                        isFinite = false;
                        point->SetFieldNull(axis);
                    }
                }
                if (isFinite) {
                    auto *geometry = new OGRPoint(xyz[0], xyz[1]);
                    if (axes == 3)
                        geometry->setZ(xyz[2]);
                    point->SetGeometryDirectly(geometry);
                } else if (!hasSaidNotFinite_) {
                    hasSaidNotFinite_ = true;
                    CPLError(CE_Warning, CPLE_AppDefined,
                             "The point %lld has a coordinate that is missing or not a finite "
                             "number: such points are read without their position.",
                             static_cast<long long>(line->GetFID()));
                }
            }
            return point.release();
        }
        return nullptr;
    }

    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    int TestCapability(const char *) override { return FALSE; }

private:
    std::unique_ptr<csv::CsvLayer> text_;
    OGRFeatureDefn *definition_;
    const int maxPoints_;
    int read_ = 0;
    bool hasSaidNotFinite_ = false;
};

GDALDataset *open(GDALOpenInfo *info)
{
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory)
        return nullptr;
    return openOrSayWhy([&]() -> GDALDataset * {
        try {
            char **options = info->papszOpenOptions;
            auto text = std::make_unique<csv::CsvLayer>(QString::fromUtf8(info->pszFilename),
                                                        csvOptions(info->pszFilename, options));
            return new OwnDataset(
                std::make_unique<XyzLayer>(std::move(text), count(options, "MAX_LINES")));
        } catch (const csv::CsvLayer::NoText &) {
            return nullptr;
        }
    });
}

} // namespace

const OwnDriver kXyzDriver{kName, "Point cloud XYZ text", "xyz txt csv",
                           "<OpenOptionList>"
                           "<Option name='SEPARATOR' type='string'/>"
                           "<Option name='DUPLICATE_DELIMS' type='boolean'/>"
                           "<Option name='STRIP_QUOTES' type='boolean'/>"
                           "<Option name='FIELD_NAMES' type='boolean'/>"
                           "<Option name='SKIP_LINES' type='int'/>"
                           "<Option name='SCAN_MAX_LINES' type='int'/>"
                           "<Option name='MAX_LINES' type='int'/>"
                           "<Option name='ENCODING' type='string'/>"
                           "</OpenOptionList>",
                           &open};

} // namespace vuxgdal
