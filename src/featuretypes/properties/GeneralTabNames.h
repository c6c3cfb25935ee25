#pragma once

/// The names of the writer page's parameters, which are also keys of the editor's value
/// dictionary, and the values they take.
namespace ftpnames {

inline constexpr char kName[] = "ftp_feature_type_name";
inline constexpr char kNameExpression[] = "ftp_feature_type_name_exp";
inline constexpr char kQualifier[] = "ftp_feature_type_qualifier";
inline constexpr char kWriter[] = "ftp_writer";
inline constexpr char kGeometry[] = "ftp_geometry";
inline constexpr char kDynamic[] = "ftp_dynamic_schema";
inline constexpr char kSources[] = "ftp_dynamic_schema_sources";
inline constexpr char kDefinitionName[] = "ftp_dynamic_schema_def_name";
inline constexpr char kAttrsToRemove[] = "ftp_dynamic_attrs_to_remove";

// Keys of the value dictionary only.
inline constexpr char kPortName[] = "ftp_port_name";
inline constexpr char kDynamicNameType[] = "ftp_dynamic_feature_type_name_type";
inline constexpr char kDefinitionNameType[] = "ftp_dynamic_schema_def_name_type";
inline constexpr char kDynamicGeometryType[] = "ftp_dynamic_geometry_type";
inline constexpr char kDynamicGeometry[] = "ftp_dynamic_geometry";
inline constexpr char kUserAttributes[] = "ftp_user_attributes";
inline constexpr char kUserAttributeValues[] = "ftp_user_attribute_values";
inline constexpr char kAttributeSource[] = "ftp_attribute_source";
inline constexpr char kFormatAttributes[] = "ftp_format_attributes";
inline constexpr char kFormatParameters[] = "ftp_format_parameters";

/// The attribute that holds the name of a feature's feature type.
inline constexpr char kFeatureTypeAttribute[] = "vux_feature_type";
/// A dynamic writer's feature type name when each feature names its own.
inline constexpr char kDynamicName[] = "@Value(vux_feature_type)";
inline constexpr char kSchemaFromFirstFeature[] = "SCHEMA_FROM_FIRST_FEATURE";
inline constexpr char kGeometryFromFirstFeature[] = "from_first_feature";
inline constexpr char kGeometryFromDefinition[] = "from_schema_definition";

} // namespace ftpnames
