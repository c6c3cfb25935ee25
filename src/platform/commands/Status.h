#pragma once

/// How a command ended.
using VUX_Status = unsigned long;

inline constexpr VUX_Status kStatusSuccess = 0;
inline constexpr VUX_Status kStatusFailure = 1;
inline constexpr VUX_Status kStatusAborted = 2;
