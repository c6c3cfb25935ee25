#pragma once

#include "platform/paramdef/Parameter.h"
#include "platform/paramdef/keywords/ConfigReaders.h"

#include <QFlags>
#include <QString>

#include <vector>

namespace ui::param::def {

/// Whether a configuration stands between the name and the prompt of a GUI line.
enum class ConfigToken {
    Never,
    Optional, ///< When the word looks like one.
    Always,
};

/// What one type keyword means.
struct Keyword
{
    enum class Trait {
        Encoded = 1,          ///< As if it carried _ENCODED.
        AcceptsAttributes = 2 ///< As if it carried _OR_ATTR.
    };
    Q_DECLARE_FLAGS(Traits, Trait)

    QString name;
    ConfigToken configToken;
    Settings settings;
    ConfigReader readConfig = nullptr;
    ChoiceSettings::Variant choiceSettings = {};
    Traits traits = {};
    QString fallbackConfig = {}; ///< Read in place of an empty configuration.
};
Q_DECLARE_OPERATORS_FOR_FLAGS(Keyword::Traits)

const std::vector<Keyword> &keywords();
/// Null for a word that is no bare keyword.
const Keyword *findKeyword(const QString &name);

/// A type keyword as written, read once for all that is asked of it.
struct Spelling
{
    QString keyword;              ///< Without the suffixes _OR_ATTR and _ENCODED.
    Keyword::Traits traits;       ///< Those of the suffixes and those of the keyword.
    const Keyword *row = nullptr; ///< Null for an unknown keyword.
};
Spelling readSpelling(const QString &type);

/// No widget is chosen for these settings, so the type registry picks one by keyword.
inline Settings registeredWidgetSettings()
{
    return TreeSettings{};
}

} // namespace ui::param::def
