#pragma once

#include "platform/paramdef/DynamicProperty.h"
#include "platform/paramdef/HeldApart.h"
#include "platform/paramdef/ValueTypes.h"
#include "platform/paramdef/guitype/Type.h"
#include "platform/paramdef/settings/ChoiceElement.h"
#include "platform/paramdef/settings/ChoiceSettings.h"
#include "platform/paramdef/settings/Settings.h"
#include "vuxplatform_export.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace ui::param::def {

/// The type of a parameter that has a value and no widget.
inline constexpr char kDefaultMacroType[] = "DEFAULT_MACRO";

/// The definition of one parameter: the words of its GUI line, and what they mean. A plain value;
/// a default one is a literal STRING.
///
///     Parameter size = Parameter::fromGuiType(guitype::Type("INT", {}, "SIZE", {}, "Size"));
///     if (const auto *number = size.settingsIf<NumberSettings>()) ...
struct VUXPLATFORM_EXPORT Parameter
{
    using SupportedValueType = def::SupportedValueType;
    using SupportedValueTypes = def::SupportedValueTypes;
    static constexpr SupportedValueTypes kLiteralValueType = {};

    QString name;
    QString prompt;
    guitype::Flags flags;
    SupportedValueTypes supportedValueTypes;
    std::optional<QString> defaultValue; ///< As stored, so encoded for an encoded type.
    SeldomOptional<DynamicProperty<bool>> enabled;

    // Change these three through setType() and setConfig(), which derive the rest.
    QString type = QStringLiteral("STRING"); ///< The bare keyword.
    QString fullType =
        QStringLiteral("STRING"); ///< The keyword with _OR_ATTR and _ENCODED as written.
    QString config;

    LiteralType literalType = LiteralType::Plain;
    Settings settings = TextSettings{};
    QList<ChoiceElement> choices;
    ChoiceSettings choiceSettings;
    ExpressionSettings expressionSettings;

    /// A type outside the language gets settings for which only the type registry has a widget.
    static Parameter fromGuiType(const guitype::Type &guiType);
    guitype::Type guiType() const;
    QString toGuiLine() const { return guiType().toGuiLine(); }

    /// Derives the literal type, settings and choices anew. @p typeWithSuffixes may carry suffixes.
    void setType(const QString &typeWithSuffixes);
    /// Derives the settings and choices anew.
    void setConfig(const QString &text);

    template<typename T>
    bool is() const
    {
        return holdsSettings<T>(settings);
    }
    /// Throws std::bad_variant_access for settings of another kind.
    template<typename T>
    const T &settingsAs() const
    {
        return def::settingsAs<T>(settings);
    }
    /// Null for settings of another kind.
    template<typename T>
    const T *settingsIf() const
    {
        return def::settingsIf<T>(settings);
    }
    /// Default settings in place of those of another kind: a parameter can be given another type
    /// while its widget lives on.
    template<typename T>
    const T &settingsOrDefault() const
    {
        static const T defaults{};
        return is<T>() ? settingsAs<T>() : defaults;
    }

    bool hasChoiceSettings() const { return !choiceSettings.is<NoChoiceSettings>(); }
    /// What separates the items of a list value; empty when the value is no list.
    QString listDelimiter() const;

    bool isOptional() const { return flags.testFlag(guitype::Flag::Optional); }
    bool isHidden() const;
    /// The flags under the name by which widgets test guitype::Flag::HiddenWidget.
    guitype::Flags deprecatedFlags() const { return flags; }

    // The flags LITERAL and NO_CONDITIONAL overrule whatever was offered.
    bool supportsValueType(SupportedValueType valueType) const;
    bool supportsConditionals() const;
    bool supportsAbort() const;
    /// All three answers above as one set, which always holds ValueType::Literal.
    ValueTypes valueTypes() const;
    void setValueTypes(ValueTypes types);
};

/// Whether @p value is something else than a local path whose existence could be checked: a URL,
/// a wildcard, a reference, several paths, or the value of a parameter that holds no path.
VUXPLATFORM_EXPORT bool skipPathValidation(const Parameter &definition, const QString &value);

} // namespace ui::param::def
