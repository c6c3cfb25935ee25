#pragma once

/// \file
/// The settings and macros that mean the same in every format.

namespace SettingName {

inline constexpr char kDataset[] = "DATASET";
inline constexpr char kTableList[] = "TABLELIST";
inline constexpr char kNetworkAuthentication[] = "NETWORK_AUTHENTICATION";
inline constexpr char kMergeSchemas[] = "_MERGE_SCHEMAS";

} // namespace SettingName
