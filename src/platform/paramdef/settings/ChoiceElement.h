#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <optional>

namespace ui::param::def {

/// The display text of an entry that only separates its neighbours.
inline constexpr char kChoiceSeparator[] = "-----";

/// One entry of a choice list.
struct VUXPLATFORM_EXPORT ChoiceElement
{
    struct TextFormatting
    {
        bool bold = false;
        bool italic = false;
        bool strikeOut = false;
        bool underline = false;
    };

    QString value;                              ///< Plain, never Qapt-encoded.
    std::optional<QString> writtenDisplay = {}; ///< Absent when the value itself is shown.
    QString icon = {};
    QString parameterName = {}; ///< The child of a radio parameter group that it stands for.
    TextFormatting formatting = {};
    bool useValueInTextEditor = false;

    QString display() const { return writtenDisplay.value_or(value); }
    QString localizedDisplay() const;
    bool isSeparator() const
    {
        return (writtenDisplay ? *writtenDisplay : value) == QLatin1String(kChoiceSeparator);
    }
};

} // namespace ui::param::def
