/*
 * Gathers the attributes and geometry types of several sources into one description and builds an
 * empty layer from it, which serves as the model for a new feature type. Attributes merge by exact
 * name, and the first one seen fixes the place. The three methods that change names work on the
 * fields gathered so far, so they belong after the last addField(). Each starts by clearing
 * outputNames_, so the last call wins and their effects do not add up. createLayer() applies those
 * names by place and leaves the schema as it was.
 */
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
        // An integer and a real make a real. The old width was meant for the old type, so it goes;
        // 0 stands for no limit.
        OGRUpdateFieldType(&field, other.GetType(), other.GetSubType());
        field.SetWidth(0);
        field.SetPrecision(0);
    } else if (other.GetWidth() == 0 || field.GetPrecision() != other.GetPrecision()) {
        // Fields 10 wide with 2 and with 5 decimals have no common pair: 10 with 5 would leave
        // fewer places before the point than the first had. So the limit goes altogether.
        field.SetWidth(0);
        field.SetPrecision(0);
    } else if (field.GetWidth() > 0) {
        field.SetWidth(std::max(field.GetWidth(), other.GetWidth()));
    }
}

/// The longest start of \a name of at most \a bytes that ends after a whole character.
QByteArray cutAfterCharacter(const QByteArray &name, int bytes)
{
    if (name.size() <= bytes)
        return name;
    int end = bytes;
    // name[end] is the first byte left out; while it continues a UTF-8 character, the cut is
    // inside one. "aé" is 61 C3 A9: for 2 bytes, A9 moves the end back to 1, and "a" remains.
    while (end > 0 && (uchar(name[end]) & 0xc0) == 0x80)
        --end;
    return name.left(end);
}

/// As GDAL compares names: only ASCII letters have a case.
QByteArray foldedAscii(QByteArray name)
{
    for (char &c : name) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return name;
}

} // namespace

void OutputSchema::addField(const OGRFieldDefn &field)
{
    if (const int index = indexOf(field.GetNameRef()); index >= 0)
        return widen(*fields_[index], field);

    // Must come before the field is added, as the size is still the new field's index.
    places_.insert(QByteArray(field.GetNameRef()), int(fields_.size()));
    // Constraints stay behind: features from another source need not meet them.
    auto &copy =
        fields_.emplace_back(std::make_unique<OGRFieldDefn>(field.GetNameRef(), field.GetType()));
    copy->SetSubType(field.GetSubType());
    copy->SetWidth(field.GetWidth());
    copy->SetPrecision(field.GetPrecision());
}

void OutputSchema::addGeometry(OGRwkbGeometryType type, const OGRSpatialReference *coordSys)
{
    // A table without geometry must not settle the coordinate system for the sources after it.
    if (type == wkbNone)
        return;
    geometryType_ = OGRMergeGeometryTypes(geometryType_, type);
    if (coordSys && !coordSys_)
        coordSys_ = *coordSys;
}

void OutputSchema::addExtraGeometry(const char *firstName, const OGRGeomFieldDefn &field,
                                    const OGRSpatialReference *coordSys)
{
    if (geometryName_.isEmpty())
        geometryName_ = firstName;
    const auto found = std::ranges::find_if(
        extraGeometries_, [&](const Geometry &known) { return known.name == field.GetNameRef(); });
    if (found != extraGeometries_.end()) {
        found->type = OGRMergeGeometryTypes(found->type, field.GetType());
        if (coordSys && !found->coordSys)
            found->coordSys = *coordSys;
        return;
    }
    extraGeometries_.push_back(
        {field.GetNameRef(), field.GetType(), coordSys ? std::optional(*coordSys) : std::nullopt});
}

QStringList OutputSchema::extraGeometryNames() const
{
    QStringList names;
    for (const Geometry &geometry : extraGeometries_)
        names << QString::fromUtf8(geometry.name);
    return names;
}

void OutputSchema::renameFields(AttributeNameLegalizer rules)
{
    using Rules = AttributeNameLegalizer;
    rules.remembersNames = true;
    outputNames_.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        const QString name = QString::fromUtf8(fields_[i]->GetNameRef());
        const QString legal = rules.legalize(name, Rules::RuleReplaceInvalid | Rules::RuleCase
                                                       | Rules::RuleAvoidUsed);
        // A field without an entry keeps its own name, also where the rules leave nothing of it.
        if (legal != name && !legal.isEmpty())
            outputNames_.insert(i, legal.toUtf8());
    }
}

void OutputSchema::fitNamesInBytes(int bytes)
{
    outputNames_.clear();
    QSet<QByteArray> taken;
    for (int i = 0; i < fieldCount(); ++i) {
        const QByteArray name(fields_[i]->GetNameRef());
        QByteArray fitted = cutAfterCharacter(name, bytes);
        // Each try cuts the full name anew to make room for the suffix. With 10 bytes,
        // "population_total" gives "population", and "population_rate" then gives "populati_1".
        for (int number = 1; taken.contains(foldedAscii(fitted)) && number < 100; ++number) {
            const QByteArray suffix = '_' + QByteArray::number(number);
            fitted = cutAfterCharacter(name, bytes - int(suffix.size())) + suffix;
        }
        taken.insert(foldedAscii(fitted));
        if (fitted != name)
            outputNames_.insert(i, fitted);
    }
}

void OutputSchema::replaceNonAsciiInNames()
{
    outputNames_.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        const QString name = QString::fromUtf8(fields_[i]->GetNameRef());
        QByteArray ascii;
        // Going by code points gives one '_' a character, not one a byte: "Größe" becomes "Gr__e".
        for (const uint c : name.toUcs4())
            ascii += c < 0x80 ? char(c) : '_';
        if (ascii != fields_[i]->GetNameRef())
            outputNames_.insert(i, ascii);
    }
}

int OutputSchema::indexOf(const char *field) const
{
    // The key borrows the caller's text, which is enough for a lookup but must not be stored.
    return places_.value(QByteArray::fromRawData(field, int(qstrlen(field))), -1);
}

void OutputSchema::createLayer(GDALDataset &dataset, const QHash<int, int> &asText,
                               bool withExtraGeometries) const
{
    // The memory driver copies the coordinate system, though it asks for a mutable one.
    std::optional<OGRSpatialReference> coordSys = coordSys_;
    OGRLayer *layer = nullptr;
    if (!withExtraGeometries || extraGeometries_.empty()) {
        layer = dataset.CreateLayer("schema", coordSys ? &*coordSys : nullptr, geometryType_);
    } else {
        // Several geometry fields are told apart by their names.
        layer = dataset.CreateLayer("schema", nullptr, wkbNone);
        // The first geometry goes in front, under the name that addExtraGeometry() kept for it.
        std::vector<Geometry> all{{geometryName_, geometryType_, coordSys_}};
        all.insert(all.end(), extraGeometries_.begin(), extraGeometries_.end());
        for (Geometry &geometry : all) {
            OGRGeomFieldDefn field(geometry.name.constData(), geometry.type);
            field.SetSpatialRef(geometry.coordSys ? &*geometry.coordSys : nullptr);
            layer->CreateGeomField(&field);
        }
    }
    // The order must stay that of fields_: OutputLayer::fieldMap() finds a field that the format
    // renamed by its place here.
    for (int i = 0; i < fieldCount(); ++i) {
        OGRFieldDefn field(fields_[i].get());
        if (const auto name = outputNames_.find(i); name != outputNames_.end())
            field.SetName(name->constData());
        // The type is the merged one, so a date that was widened to text already is not matched as
        // a date.
        if (const auto width = asText.find(field.GetType()); width != asText.end()) {
            field.SetType(OFTString);
            field.SetSubType(OFSTNone);
            field.SetWidth(*width);
            field.SetPrecision(0);
        }
        layer->CreateField(&field);
    }
}

} // namespace vuxengine
