/*
 * Reads seismic traces with segyio and hands them to GDAL as one layer of point features, one for
 * each trace. Opening turns the option list into SegyOptions; the layer's constructor then reads
 * the binary header to learn where the traces start, how long each is and how many there are.
 * Reading walks a counter over the trace headers and decodes two neighbouring four-byte words as X
 * and Y; the samples are not read. GDAL's loop pulls these raw features and filters them. Failures
 * while opening are thrown as DatasetError, failures while reading go through CPLError.
 */
#include "vux/gdal/segy/SegyReader.h"

#include "vux/gdal/DatasetError.h"

#include <QString>

#include <segyio/segy.h>

#include <cmath>
#include <cstring>

namespace vuxgdal {
namespace {

constexpr char kName[] = "VUX_SEGY";
constexpr int kTraceHeaderSize = 240;
/// Where a standard trace header keeps the source X; Y follows it.
constexpr int kStandardPosition = 81;

enum class CoordinateFormat { Integer, Ieee, Ibm };

struct SegyFileCloser
{
    void operator()(segy_file *file) const { segy_close(file); }
};

quint32 bigEndianWord(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

/// IBM's single precision: a sign, a base-16 exponent biased by 64 and a 24-bit fraction.
double fromIbm(quint32 word)
{
    // The fraction counts in units of 1 / 2^24 and the exponent is a power of 16, hence 4 *
    // exponent as a power of 2. For 0x42640000 the exponent is 0x42 - 64 = 2 and the fraction
    // 0x640000 / 2^24 = 0.390625, which gives 0.390625 * 2^8 = 100.
    const quint32 fraction = word & 0x00ffffff;
    if (fraction == 0)
        return 0;
    const int exponent = int((word >> 24) & 0x7f) - 64;
    const double value = std::ldexp(double(fraction) / double(1 << 24), 4 * exponent);
    return word & 0x80000000 ? -value : value;
}

// Needs four readable bytes. An IEEE word can come out as NaN or infinity, which
// GetNextRawFeature() tests for.
double coordinate(const char *bytes, CoordinateFormat format)
{
    const quint32 word = bigEndianWord(bytes);
    switch (format) {
    case CoordinateFormat::Integer:
        // The signed cast keeps negative coordinates: 0xFFFFFFFE becomes -2, not 4294967294.
        return double(qint32(word));
    case CoordinateFormat::Ieee: {
        float value = 0;
        std::memcpy(&value, &word, sizeof value);
        return double(value);
    }
    case CoordinateFormat::Ibm:
        return fromIbm(word);
    }
    return 0;
}

struct SegyOptions
{
    CoordinateFormat format = CoordinateFormat::Integer;
    int position = kStandardPosition; ///< of the X's first byte, counted from 1

    static SegyOptions fromOpenOptions(char **options)
    {
        SegyOptions o;
        const QString format =
            QString::fromUtf8(CSLFetchNameValueDef(options, "COORDINATE_FORMAT", "INT"));
        if (format == "IEEE")
            o.format = CoordinateFormat::Ieee;
        else if (format == "IBM")
            o.format = CoordinateFormat::Ibm;
        else if (format != "INT")
            throw DatasetError(QString("Unknown coordinate format '%1'.").arg(format));
        // The standard location holds over any position.
        if (QString::fromUtf8(CSLFetchNameValueDef(options, "STANDARD_LOCATION", "yes"))
                .compare("no", Qt::CaseInsensitive)
            != 0)
            return o;
        bool isNumber = false;
        o.position = QString::fromUtf8(CSLFetchNameValueDef(options, "COORDINATE_POSITION", "81"))
                         .toInt(&isNumber);
        // X and Y fill eight bytes in a row, the last at position + 7, so 233 is the highest
        // position accepted: 233 + 7 = 240.
        if (!isNumber || o.position < 1 || o.position + 7 > kTraceHeaderSize)
            throw DatasetError("The coordinates' byte position lies outside the trace header.");
        return o;
    }
};

class SegyLayer : public OGRLayer, public OGRGetNextFeatureThroughRaw<SegyLayer>
{
public:
    // Each throw here comes before definition_ is allocated, because the destructor that releases
    // it does not run for a constructor that fails. The file closes through its smart pointer.
    SegyLayer(const QString &path, SegyOptions options)
        : options_(options)
        , file_(segy_open(path.toLocal8Bit().constData(), "rb"))
    {
        if (!file_)
            throw DatasetError(QString("Unable to open '%1'.").arg(path));
        char binary[SEGY_BINARY_HEADER_SIZE] = {};
        if (segy_binheader(file_.get(), binary) != SEGY_OK)
            throw DatasetError("The file has no SEG-Y binary header.");
        trace0_ = segy_trace0(binary);
        const int samples = segy_samples(binary);
        traceSize_ = segy_trsize(segy_format(binary), samples);
        // segyio checks the count against the file's size.
        if (samples <= 0 || traceSize_ <= 0
            || segy_traces(file_.get(), &traces_, trace0_, traceSize_) != SEGY_OK)
            throw DatasetError("The file's traces do not fit its binary header.");

        definition_ = new OGRFeatureDefn(CPLGetBasename(path.toUtf8().constData()));
        definition_->Reference();
        definition_->SetGeomType(wkbPoint);
        OGRFieldDefn trace("trace", OFTInteger);
        definition_->AddFieldDefn(&trace);
        SetDescription(definition_->GetName());
    }
    ~SegyLayer() override { definition_->Release(); }

    void ResetReading() override
    {
        next_ = 0;
        // Each new reading may warn once more of a coordinate that is not finite.
        hasSaidNotFinite_ = false;
    }

    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(SegyLayer)

    OGRFeature *GetNextRawFeature()
    {
        if (next_ < traces_) {
            char header[SEGY_TRACE_HEADER_SIZE] = {};
            // The counter moves on before the header is read, so a call after a failed read
            // continues with the following trace.
            const int trace = next_++;
            if (segy_traceheader(file_.get(), trace, header, trace0_, traceSize_) != SEGY_OK) {
                CPLError(CE_Failure, CPLE_FileIO, "Unable to read the header of trace %d.",
                         trace + 1);
                return nullptr;
            }
            // Positions count from 1 and offsets from 0: the standard 81 is offset 80, with Y at
            // offset 84.
            const char *x = header + options_.position - 1;
            auto feature = std::make_unique<OGRFeature>(definition_);
            feature->SetFID(trace + 1);
            feature->SetField(0, trace + 1);
            const double easting = coordinate(x, options_.format);
            const double northing = coordinate(x + 4, options_.format);
            if (std::isfinite(easting) && std::isfinite(northing)) {
                feature->SetGeometryDirectly(new OGRPoint(easting, northing));
            } else if (!hasSaidNotFinite_) {
                hasSaidNotFinite_ = true;
                CPLError(CE_Warning, CPLE_AppDefined,
                         "The header of trace %d holds a coordinate that is not a finite number: "
                         "such traces are read without their position.",
                         trace + 1);
            }
            return feature.release();
        }
        return nullptr;
    }

    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    GIntBig GetFeatureCount(int force) override
    {
        // Only a read can tell how many traces pass a filter.
        return isFiltered() ? OGRLayer::GetFeatureCount(force) : GIntBig(traces_);
    }
    int TestCapability(const char *capability) override
    {
        return !isFiltered() && EQUAL(capability, OLCFastFeatureCount);
    }

private:
    bool isFiltered() const { return m_poFilterGeom || m_poAttrQuery; }

    const SegyOptions options_;
    std::unique_ptr<segy_file, SegyFileCloser> file_;
    OGRFeatureDefn *definition_ = nullptr;
    long trace0_ = 0;
    int traceSize_ = 0;
    int traces_ = 0;
    int next_ = 0;
    bool hasSaidNotFinite_ = false;
};

GDALDataset *open(GDALOpenInfo *info)
{
    // Null tells GDAL that this driver does not take the file: for an update, a directory or a
    // name that GDAL has no open file for.
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory
        || !info->fpL)
        return nullptr;
    return openOrSayWhy([&]() -> GDALDataset * {
        return new OwnDataset(
            std::make_unique<SegyLayer>(QString::fromUtf8(info->pszFilename),
                                        SegyOptions::fromOpenOptions(info->papszOpenOptions)));
    });
}

} // namespace

// The list states no defaults; fromOpenOptions() supplies INT, position 81 and the standard
// location. A COORDINATE_POSITION takes effect only with STANDARD_LOCATION set to no.
const OwnDriver kSegyDriver{kName,
                            "SEG-Y seismic traces",
                            "sgy segy",
                            "<OpenOptionList>"
                            "<Option name='COORDINATE_FORMAT' type='string-select'>"
                            "<Value>INT</Value><Value>IEEE</Value><Value>IBM</Value></Option>"
                            "<Option name='COORDINATE_POSITION' type='int'/>"
                            "<Option name='STANDARD_LOCATION' type='boolean'/>"
                            "</OpenOptionList>",
                            &open,
                            ""};

} // namespace vuxgdal
