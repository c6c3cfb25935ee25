#pragma once

#include "vuxplatform_export.h"

#include <QFlags>
#include <QString>

namespace ui::param::def::guitype {

/// The flag words of a GUI line.
enum class Flag {
    Optional = 0x1,        ///< OPTIONAL: the value may stay empty.
    NoEdit = 0x2,          ///< NO_EDIT: no user parameter can be created from it.
    Literal = 0x4,         ///< LITERAL: takes no special value, whatever the host offers.
    HiddenWidget = 0x8,    ///< HIDDEN_WIDGET: the widget is built, then hidden with its label.
    NoSort = 0x10,         ///< NO_SORT: the choices keep their order.
    NoWidget = 0x20,       ///< NO_WIDGET: a view builds no widget for it.
    WholeLine = 0x40,      ///< WHOLE_LINE: the value is one text, blanks included.
    ZipButton = 0x80,      ///< ZIP_BUTTON: an output path offers to be zipped.
    NoConditional = 0x400, ///< NO_CONDITIONAL: takes no conditional value.
    NotExpandable = 0x800, ///< NO_EXPAND: a group does not grow with its children.
};
Q_DECLARE_FLAGS(Flags, Flag)
Q_DECLARE_OPERATORS_FOR_FLAGS(Flags)

/// The words of one GUI line, before any meaning is derived from them.
///
///     const Type type("CHOICE_ENCODED", Flag::Optional, "MODE", "a%b", "Mode");
///     type.toGuiLine(); // GUI OPTIONAL CHOICE_ENCODED MODE a%b Mode
class VUXPLATFORM_EXPORT Type
{
public:
    Type() = default;
    explicit Type(QString type, Flags flags = {}, QString name = {}, QString config = {},
                  QString description = {});

    /// The type keyword with its suffixes _OR_ATTR and _ENCODED.
    const QString &getType() const { return type_; }
    Flags getFlags() const { return flags_; }
    const QString &getName() const { return name_; }
    const QString &getConfig() const { return config_; }
    const QString &getDescription() const { return description_; }

    void setType(const QString &type) { type_ = type; }
    void setFlags(Flags flags) { flags_ = flags; }
    void setName(const QString &name) { name_ = name; }
    void setConfig(const QString &config) { config_ = config; }
    void setDescription(const QString &description) { description_ = description; }

    /// The type keyword without its suffixes.
    QString keyword() const;
    bool isKnown() const;
    /// Whether the type carries _OR_ATTR or takes attribute references by its nature.
    bool acceptsAttributes() const;
    /// Whether the value is a list, which _ENCODED then encodes item by item.
    bool hasEncodedValueParts() const;
    /// Whether values of @p type are stored encoded, by its suffix or by its nature.
    static bool isEncodedType(const QString &type);

    /// A line that parses back to this type.
    QString toGuiLine() const;

    bool operator==(const Type &) const = default;

private:
    QString type_;
    Flags flags_;
    QString name_;
    QString config_;
    QString description_;
};

} // namespace ui::param::def::guitype
