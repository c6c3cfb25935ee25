#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <optional>

/// An interval such as `[1,5)`.
struct QVUXNumericRange
{
    struct Bound
    {
        /// A number, or `@Evaluate(...)` around anything else. Empty: unbounded.
        QString value;
        bool inclusive = true;
    };

    Bound lower;
    Bound upper;
};

/// Nothing unless the text is two bounds between brackets or parentheses. The bounds are not
/// judged.
VUXPLATFORM_EXPORT std::optional<QVUXNumericRange> QVUXParseRangeString(const QString &text);
