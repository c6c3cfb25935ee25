/*
 * Tests and compares the stored schema definition: isAuto() reads just the three lookup types,
 * while equality also counts names, geometry and removed attributes.
 */
#include "platform/schema/FeatureTypeChangeRecords.h"

IDynamicSchemaInfo::~IDynamicSchemaInfo() = default;

bool DynamicSchemaInfo::isAuto() const
{
    return featureTypeNameType_ == DYN_SCHEMA_PROP_AUTO
           && schemaDefNameType_ == DYN_SCHEMA_PROP_AUTO && geometryType_ == DYN_SCHEMA_PROP_AUTO;
}

bool DynamicSchemaInfo::operator==(const DynamicSchemaInfo &other) const
{
    // Names left over under an automatic type still make two definitions unequal, as does a
    // different order in attrsToRemove_.
    return featureTypeNameType_ == other.featureTypeNameType_
           && featureTypeName_ == other.featureTypeName_
           && schemaDefNameType_ == other.schemaDefNameType_
           && schemaDefName_ == other.schemaDefName_ && geometryType_ == other.geometryType_
           && geometry_ == other.geometry_ && attrsToRemove_ == other.attrsToRemove_;
}
