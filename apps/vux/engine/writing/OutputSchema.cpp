#include "vux/engine/writing/OutputSchema.h"

#include <ogr_p.h>
#include <ogrsf_frmts.h>

#include <algorithm>

namespace vuxengine {
namespace {

/// Makes \a field hold the values of \a other as well.
void widen(OGRFieldDefn &field, const OGRFieldDefn &other)
{
    if (field.GetType() != other.GetType() || field.GetSubType() != other.GetSubType()) {
        OGRUpdateFieldType(&field, other.GetType(), other.GetSubType());
        field.SetWidth(0);
        field.SetPrecision(0);
    } else if (other.GetWidth() == 0 || field.GetPrecision() != other.GetPrecision()) {
        field.SetWidth(0);
        field.SetPrecision(0);
    } else if (field.GetWidth() > 0) {
        field.SetWidth(std::max(field.GetWidth(), other.GetWidth()));
    }
}

} // namespace

void OutputSchema::addField(const OGRFieldDefn &field)
{
    if (const int index = indexOf(field.GetNameRef()); index >= 0)
        return widen(*fields_[index], field);

    // Constraints stay behind: features from another source need not meet them.
    auto &copy =
        fields_.emplace_back(std::make_unique<OGRFieldDefn>(field.GetNameRef(), field.GetType()));
    copy->SetSubType(field.GetSubType());
    copy->SetWidth(field.GetWidth());
    copy->SetPrecision(field.GetPrecision());
}

void OutputSchema::addGeometry(OGRwkbGeometryType type, const OGRSpatialReference *coordSys)
{
    if (type == wkbNone)
        return;
    geometryType_ = OGRMergeGeometryTypes(geometryType_, type);
    if (coordSys && !coordSys_)
        coordSys_ = *coordSys;
}

int OutputSchema::indexOf(const char *field) const
{
    const auto found = std::ranges::find_if(
        fields_, [&](const auto &known) { return qstrcmp(known->GetNameRef(), field) == 0; });
    return found == fields_.end() ? -1 : int(found - fields_.begin());
}

void OutputSchema::createLayer(GDALDataset &dataset, const QHash<int, int> &asText) const
{
    // The memory driver copies the coordinate system, though it asks for a mutable one.
    std::optional<OGRSpatialReference> coordSys = coordSys_;
    OGRLayer *layer = dataset.CreateLayer("schema", coordSys ? &*coordSys : nullptr, geometryType_);
    for (const auto &field : fields_) {
        if (const auto width = asText.find(field->GetType()); width != asText.end()) {
            OGRFieldDefn text(field->GetNameRef(), OFTString);
            text.SetWidth(*width);
            layer->CreateField(&text);
        } else {
            layer->CreateField(field.get());
        }
    }
}

} // namespace vuxengine
