#pragma once

/// Whether a format is used to read or to write.
enum class FormatDirection { Reader, Writer };

constexpr FormatDirection formatDirection(bool isSource)
{
    return isSource ? FormatDirection::Reader : FormatDirection::Writer;
}
