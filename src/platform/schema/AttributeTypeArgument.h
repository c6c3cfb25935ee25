#pragma once

#include "vuxplatform_export.h"

#include <QString>

#include <limits>
#include <optional>

/// One argument of an attribute type template, such as the `width` of `char(width)`: what kind
/// of text it holds, which texts are valid and what a new one starts as. A format file declares
/// them in its `[attribute arguments]` section, one line each:
///
///     width int 1..254 default=80 number=1
///     codes coded_domain
///
/// An argument without a line is a plain number of at least 0.
class VUXPLATFORM_EXPORT AttributeTypeArgument
{
public:
    /// The argument editors choose by kind. Numbers are typed in the cell; the others open a
    /// dialog from a button.
    enum class Kind {
        Int,
        StringSet,
        StringList,
        StringMap,
        BinIntWidth,
        RangeDomain,
        CodedDomain,
        IntWidth,
        ExcelColProperties,
    };

    /// Nothing when the line names an unknown kind or holds an unreadable option.
    static std::optional<AttributeTypeArgument> fromLine(const QString &line);

    explicit AttributeTypeArgument(const QString &name, Kind kind = Kind::Int);

    /// The placeholder word of the template, "width".
    QString text() const { return name_; }
    Kind kind() const { return kind_; }
    /// A hint for a number's editor: 1 for a width. Its meaning is the format's.
    int number() const { return number_; }
    bool isInline() const;
    QString defaultText() const { return defaultText_; }

    /// Whether \a text is a valid value. \a attributeName only goes into the message.
    bool validate(const QString &text, const QString &attributeName,
                  QString *message = nullptr) const;
    /// \a text made valid where a number can be: clamped into range, or the default when empty
    /// or unreadable. Other kinds come back unchanged, or as the default when empty.
    QString adjust(const QString &text) const;

    bool operator==(const AttributeTypeArgument &) const = default;

private:
    bool isNumber() const;

    QString name_;
    Kind kind_;
    int number_ = 0;
    qint64 minimum_ = 0;
    qint64 maximum_ = std::numeric_limits<int>::max();
    QString defaultText_;
};
