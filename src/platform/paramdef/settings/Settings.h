#pragma once

#include "platform/core/QVUXColour.h"
#include "platform/core/QVUXFileFilter.h"
#include "platform/paramdef/HeldApart.h"
#include "platform/paramdef/settings/MultiSettings.h"
#include "platform/paramdef/settings/ParameterOrConstant.h"
#include "platform/paramdef/settings/TableSettings.h"
#include "platform/paramdef/settings/TextSettings.h"

#include <QFlags>
#include <QList>
#include <QStringList>

#include <cmath>
#include <optional>
#include <variant>

namespace ui::param::def {

struct CheckboxSettings
{
    QString checkedValue = "YES";
    QString uncheckedValue = "NO";
    bool textAlignRight = false; ///< The caption is the box's own text, and not a label before it.
};

struct ColorSettings
{
    bool alpha = false;
    QVUXColourSettings::ColorSpace colorSpace = {};
    QVUXColourSettings::ComponentValueType componentValueType = {};
    QString valueFormat;
};

struct DatetimeSettings
{
    enum class DatetimeFormat { Date = 0, DateTime = 1 };
    enum class TimeZone { Local = 0, Utc = 1 };

    DatetimeFormat datetimeFormat = DatetimeFormat::DateTime;
    bool milliseconds = false;
    TimeZone timeZone = TimeZone::Local;
};

struct DropdownSettings
{
};

struct FileSettings
{
    enum class AccessMode { Existing = 0, New = 1, Both = 2 };
    enum class Kind { File = 0, Folder = 1, Geodatabase = 3, Layer = 4 };

    Kind kind = Kind::File;
    AccessMode accessMode = AccessMode::Existing;
    bool multiple = false;
    bool mustExist = false;
    bool separate = false; ///< The value is a template for one destination a source.
    bool allowURL = false;
    bool includeWebBrowser = false;
    QList<QVUXFileFilter> filters = {}; ///< Descriptions come without their "(*.ext)".
};

struct FontSettings
{
    bool includeSize = true;
    bool includeStyle = true;
    bool includeEffects = true;
    bool useProductDialog = false; ///< Even where the standard font dialog would do.
};

struct GeometrySettings
{
    enum class Encoding { Xml = 0, GeoJson = 1 };
    enum class GeometryType { POINT = 1, LINE = 2, BOX = 4, POLYGON = 8 };
    Q_DECLARE_FLAGS(GeometryTypes, GeometryType)

    struct Bounds
    {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
    };

    Encoding geometryEncoding = Encoding::Xml;
    GeometryTypes geometryTypes = {}; ///< Empty: all of them.
    std::optional<Bounds> initialBounds = {};
};
Q_DECLARE_OPERATORS_FOR_FLAGS(GeometrySettings::GeometryTypes)

inline constexpr char kDisclosureOpen[] = "VUX_DISCLOSURE_OPEN";
inline constexpr char kDisclosureClosed[] = "VUX_DISCLOSURE_CLOSED";

struct GroupSettings
{
    enum class Style { Plain = 0, Disclosure = 1, Active = 2 };

    Style style = Style::Plain;
    bool isRadioParameter = false;
    QStringList children = {}; ///< Names, in order; the form need not hold them all.
    int gridColumns = 1;
    std::optional<bool> initiallyClosed = {};
};

struct IconSettings
{
    QString folder; ///< Empty: "icons".
};

struct ListboxSettings
{
    QString delimiter = " ";
    bool singleSelection = false;
    bool allowOrdering = false;
};

struct MessageSettings
{
};

struct NumberSettings
{
    std::optional<double> multipleOf = {};
    std::optional<double> minimum = {};
    std::optional<double> maximum = {};
    bool minimumExclusive = false;
    bool maximumExclusive = false;
    bool showSlider = false;
    double sliderTickIncrement = 0; ///< 0: no ticks.

    /// Whether only whole numbers are accepted.
    bool integerMultipleOf() const
    {
        return multipleOf && *multipleOf >= 1 && std::floor(*multipleOf) == *multipleOf;
    }
};

struct PasswordSettings
{
    bool showConfirm = false;
};

struct RadioSettings
{
    int numCols = 1; ///< At least 1.
};

struct RangeSettings
{
};

struct TreeSettings
{
    QString delimiter = " ";
    QString nodeDelimiter;
    bool singleSelection = false;
    bool showParentsAsLeaves = false;
    QList<ParameterOrConstant> rootsToExpand;
    std::optional<int> expandDepth;
    std::optional<ParameterOrConstant> defaultFilter;
};

/// What kind of editor a parameter asks for, and that editor's options. Include Parameter.h to
/// use it. A table's settings, far larger than the others, are held apart: read a kind through
/// holdsSettings(), settingsIf() and editSettings(), which see through that.
using Settings =
    std::variant<CheckboxSettings, ColorSettings, DatetimeSettings, DropdownSettings, FileSettings,
                 FontSettings, GeometrySettings, GroupSettings, IconSettings, ListboxSettings,
                 MessageSettings, MultiSettings, NumberSettings, PasswordSettings, RadioSettings,
                 RangeSettings, HeldApart<TableSettings>, TextSettings, TreeSettings>;

/// How settings of the kind stand in Settings.
template<typename T>
struct SettingsStorage
{
    using Type = T;
    static const T &read(const Type &stored) { return stored; }
    static T &edit(Type &stored) { return stored; }
};
template<>
struct SettingsStorage<TableSettings>
{
    using Type = HeldApart<TableSettings>;
    // Templates, so that they need a whole Parameter only where they are used.
    template<typename Stored>
    static const TableSettings &read(const Stored &stored)
    {
        return *stored;
    }
    template<typename Stored>
    static TableSettings &edit(Stored &stored)
    {
        return *stored;
    }
};

template<typename T>
bool holdsSettings(const Settings &settings)
{
    return std::holds_alternative<typename SettingsStorage<T>::Type>(settings);
}
/// Null for settings of another kind.
template<typename T>
const T *settingsIf(const Settings &settings)
{
    const auto *stored = std::get_if<typename SettingsStorage<T>::Type>(&settings);
    return stored ? &SettingsStorage<T>::read(*stored) : nullptr;
}
/// Throws std::bad_variant_access for settings of another kind.
template<typename T>
const T &settingsAs(const Settings &settings)
{
    return SettingsStorage<T>::read(std::get<typename SettingsStorage<T>::Type>(settings));
}
/// Throws std::bad_variant_access for settings of another kind.
template<typename T>
T &editSettings(Settings &settings)
{
    return SettingsStorage<T>::edit(std::get<typename SettingsStorage<T>::Type>(settings));
}

/// What an expression in a parameter's value may use.
struct ExpressionSettings
{
    QStringList sourcePorts;
    bool conditionals = false;
    bool abort = false;
    std::optional<int> priorFeatures;
    std::optional<int> subsequentFeatures;
};

} // namespace ui::param::def
