#pragma once

/// Texts with a fixed meaning throughout the product.
namespace QVUXCore {

/// The value of a parameter that is switched off.
inline constexpr char kInactiveString[] = "<Unused>";
inline constexpr char kVUXNullValueString[] = "VUX_NULL_VALUE";
/// The type of an attribute that nothing else types, such as one named by a host's feature.
inline constexpr char kDefaultAttributeType[] = "varchar(200)";
/// A regular expression for what names a neighbouring feature in "feature[-1].name".
inline constexpr char kMultiFeaturePrefixString[] = R"(^feature\[[-+]?[0-9]+\])";

// The user agents that a web service may choose for its requests; any other text is sent as it
// stands. The product's own is also what an empty choice means.
inline constexpr char kVUXLoomhallUserAgent[] = "Vux";
/// Sends the network library's own user agent.
inline constexpr char kVUXSystemUserAgent[] = "<System Default>";

// Groups of the product's settings store that hold a recent list.
inline constexpr char kRecentSrcFormatsRegKey[] = "Recent Source Formats";
inline constexpr char kRecentDestFormatsRegKey[] = "Recent Destination Formats";
inline constexpr char kRecentCoordSysRegKey[] = "Recent Coordinate Systems";
inline constexpr char kRecentProjCoordSysRegKey[] = "Recent PROJ Coordinate Systems";

} // namespace QVUXCore
