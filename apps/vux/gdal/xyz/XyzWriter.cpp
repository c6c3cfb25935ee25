/*
 * Writes points as lines of delimited text. The creation options become a Layout, which names the
 * columns and the separator; each layer binds those columns to its fields and then formats one
 * line a point. Lines gather in the layer's buffer and go to the shared output file in large
 * pieces. The dataset owns the layout and the file that its layers refer to, and its destructor
 * writes what is still buffered before closing the file.
 */
#include "vux/gdal/xyz/XyzWriter.h"

#include "platform/core/ListCodec.h"
#include "platform/core/QaptCodec.h"
#include "vux/gdal/pointcloud/PointDataset.h"

#include <charconv>
#include <cmath>

namespace vuxgdal {
namespace {

using pointcloud::Binding;
using pointcloud::OutputFile;
using pointcloud::Point;
using pointcloud::PointLayer;

constexpr char kName[] = "VUX_XYZ";
/// Text is handed to the file in pieces of about this size.
constexpr int kWriteAt = 1 << 20;

// The component selects the value to write; the field name serves only as the heading.
struct Column
{
    QString component;
    QString fieldName;
};

/// How the settings lay out a line.
struct Layout
{
    QByteArray separator;
    bool hasHeader = false;
    std::vector<Column> columns;

    // Throws DatasetError when the separator is ambiguous or no column is left.
    static Layout fromOptions(char **options)
    {
        Layout layout;
        QString separator = qapt::decode(pointcloud::setting(options, "SEPARATOR"));
        if (separator.isEmpty())
            separator = ",";
        // Each character of the separator is checked, not just the whole. With "." as separator,
        // 1.5 would read back as the two values 1 and 5.
        static const QString kNumberCharacters = "0123456789.+-eE\"\r\n";
        for (const QChar c : separator) {
            if (kNumberCharacters.contains(c))
                throw DatasetError(QString("The separator '%1' could be read as part of a value, "
                                           "so the points could not be read back.")
                                       .arg(separator));
        }
        layout.separator = separator.toUtf8();
        // Any value other than "yes", in whatever case, means no header.
        layout.hasHeader = pointcloud::setting(options, "INCLUDE_FIELD_NAME")
                               .trimmed()
                               .compare("yes", Qt::CaseInsensitive)
                           == 0;
        const QString table = pointcloud::setting(options, "OUT_COLUMN_TO_PCCOMPONENT");
        // A row with the cells X and Easting writes X under the heading Easting. A row with Y
        // alone uses Y for both, and a row without a component is skipped.
        for (const QString &row : listcodec::split(table, ";", false, true)) {
            const QStringList cells = listcodec::split(row, ",");
            const QString component = cells.value(0).trimmed();
            if (component.isEmpty())
                continue;
            const QString name = cells.value(1).trimmed();
            layout.columns.push_back({component, name.isEmpty() ? component : name});
        }
        if (layout.columns.empty())
            throw DatasetError("The settings give no column to write.");
        return layout;
    }
};

class XyzLayer : public PointLayer
{
public:
    // Keeps references to the file and the layout, so both must outlive the layer's last use of
    // them.
    XyzLayer(const char *name, const OGRSpatialReference *coordSys, OutputFile &file,
             const Layout &layout)
        : PointLayer(name, coordSys)
        , file_(file)
        , layout_(layout)
    {
        // The spare room lets the line that crosses the limit usually fit without a reallocation.
        text_.reserve(kWriteAt + 4096);
    }

    void finish()
    {
        // bind() writes the header too; this covers the layer that received no points, so that its
        // file still has headings.
        if (layout_.hasHeader && pointCount() == 0)
            writeHeader();
        file_.write(text_.data(), text_.size());
        text_.clear();
    }

protected:
    // Must run before writePoint(), which takes its columns from bindings_. A missing component
    // still gets a binding, which keeps the bindings parallel to the layout's columns and the
    // values under their headings.
    void bind(const OGRFeatureDefn &fields) override
    {
        for (const Column &column : layout_.columns) {
            bindings_.push_back(Binding::of(column.component, fields));
            if (!bindings_.back().isPresent())
                CPLError(CE_Warning, CPLE_AppDefined,
                         "'%s' has no component '%s', whose column is left empty.",
                         GetLayerDefn()->GetName(), qUtf8Printable(column.component));
        }
        if (layout_.hasHeader)
            writeHeader();
    }

    void writePoint(const Point &point) override
    {
        for (size_t i = 0; i < bindings_.size(); ++i) {
            // The separator is written even beside an empty value, so columns stay aligned: 1,
            // nothing and 3 give "1,,3".
            if (i > 0)
                text_.append(layout_.separator.constData(), size_t(layout_.separator.size()));
            appendValue(point, bindings_[i]);
        }
        text_ += '\n';
        // Checked after the line break, so a piece holds whole lines and may exceed the limit by
        // part of a line.
        if (text_.size() >= kWriteAt) {
            file_.write(text_.data(), text_.size());
            text_.clear();
            if (file_.hasFailed())
                throw DatasetError(QString("Unable to write '%1'.").arg(file_.path()));
        }
    }

private:
    void writeHeader()
    {
        for (size_t i = 0; i < layout_.columns.size(); ++i) {
            if (i > 0)
                text_.append(layout_.separator.constData(), size_t(layout_.separator.size()));
            appendText(layout_.columns[i].fieldName.toUtf8());
        }
        text_ += '\n';
    }

    /// The fewest digits that read back as the same number, without an exponent where the
    /// number is of an everyday size.
    void appendNumber(double value)
    {
        char digits[64];
        const double size = std::abs(value);
        // Zero needs its own test, being below 1e-5. Without the fixed format, 100000 would come
        // out as "1e+05", the shorter form. NaN fails the comparisons and infinity the upper
        // bound, so both take the general format.
        const bool isPlain = size == 0 || (size >= 1e-5 && size < 1e16);
        const auto result =
            isPlain ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed)
                    : std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
    }

    void appendInteger(GIntBig value)
    {
        // The longest 64-bit value takes 20 characters with its sign.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
    }

    /// Text that holds the separator, a quote or a line break is quoted, as the reader expects.
    void appendText(const QByteArray &text)
    {
        // Quotes inside are doubled: a "b" becomes "a ""b""". The separator is never empty here,
        // since fromOptions() falls back to a comma.
        const bool needsQuotes = text.contains(layout_.separator) || text.contains('"')
                                 || text.contains('\n') || text.contains('\r');
        if (!needsQuotes) {
            text_.append(text.constData(), size_t(text.size()));
            return;
        }
        text_ += '"';
        for (const char c : text) {
            if (c == '"')
                text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }

    // Appends nothing for a missing component or an unset or null field; writePoint() has already
    // placed the separator.
    void appendValue(const Point &point, const Binding &binding)
    {
        switch (binding.source) {
        case Binding::Source::X:
            return appendNumber(point.x);
        case Binding::Source::Y:
            return appendNumber(point.y);
        case Binding::Source::Z:
            return appendNumber(point.z);
        case Binding::Source::Missing:
            return;
        case Binding::Source::Field:
            break;
        }
        const OGRFeature &feature = point.feature;
        if (!feature.IsFieldSetAndNotNull(binding.field))
            return;
        switch (feature.GetFieldDefnRef(binding.field)->GetType()) {
        case OFTInteger:
        case OFTInteger64:
            // Read as a 64-bit integer and not as a double, which would round values beyond 2^53.
            return appendInteger(feature.GetFieldAsInteger64(binding.field));
        case OFTReal:
            return appendNumber(feature.GetFieldAsDouble(binding.field));
        default:
            return appendText(QByteArray(feature.GetFieldAsString(binding.field)));
        }
    }

    OutputFile &file_;
    const Layout &layout_;
    // One for each column of the layout, in its order.
    std::vector<Binding> bindings_;
    std::string text_;
};

class XyzDataset : public pointcloud::PointDataset
{
public:
    XyzDataset(const QString &path, Layout layout)
        : PointDataset(path, 1)
        , layout_(std::move(layout))
        , file_(path)
    {
        if (!file_.isOpen())
            throw DatasetError(QString("Unable to create '%1'.").arg(path));
    }

    // The layers must be finished here: layout_ and file_ are destroyed right after this body,
    // before the base class. The cast holds because makeLayer() creates no other type of layer.
    ~XyzDataset() override
    {
        for (auto &layer : layers_)
            static_cast<XyzLayer &>(*layer).finish();
        file_.close();
    }

protected:
    std::unique_ptr<PointLayer> makeLayer(const char *name,
                                          const OGRSpatialReference *coordSys) override
    {
        return std::make_unique<XyzLayer>(name, coordSys, file_, layout_);
    }

private:
    Layout layout_;
    OutputFile file_;
};

// The raster sizes, band count and data type do not matter for points. The layout is parsed first,
// so bad settings throw before the output file is opened.
GDALDataset *create(const char *name, int, int, int, GDALDataType, char **options)
{
    return pointcloud::createOrSayWhy([&]() -> GDALDataset * {
        Layout layout = Layout::fromOptions(options);
        return new XyzDataset(QString::fromUtf8(name), std::move(layout));
    });
}

} // namespace

// The option names must match those that Layout::fromOptions() looks up.
const OwnWriter kXyzWriter{kName, "Point cloud XYZ text", "xyz txt csv",
                           "<CreationOptionList>"
                           "<Option name='SEPARATOR' type='string'/>"
                           "<Option name='INCLUDE_FIELD_NAME' type='string-select'>"
                           "<Value>yes</Value><Value>no</Value></Option>"
                           "<Option name='OUT_COLUMN_TO_PCCOMPONENT' type='string'/>"
                           "</CreationOptionList>",
                           &create};

} // namespace vuxgdal
