#pragma once

#include "platform/schema/AttributeType.h"
#include "platform/schema/AttributeTypeArgument.h"
#include "vuxplatform_export.h"

#include <QList>

/// Where a type is being chosen: for an attribute, or for the values of a range or coded domain.
enum class AttributeTypeEditContext { Table = 0, RangeDomain = 1, CodedDomain = 2 };

/// A type of a format with its arguments left open, such as `char(width)` or `number(18,0)`. A
/// word in an argument's place is an argument to fill in; anything else is fixed.
class VUXPLATFORM_EXPORT AttributeTypeTemplate
{
public:
    /// \a arguments describe the placeholder words of \a pattern; a word without one is a
    /// plain number. \a generic is the generic type that the pattern stands for.
    AttributeTypeTemplate(const AttributeType &pattern, const AttributeType &generic,
                          const QList<AttributeTypeArgument> &arguments = {});

    QString baseName() const { return pattern_.baseName(); }
    QString getAsString(AttributeType::Encoding encoding = AttributeType::Encoding::Plain) const;
    const AttributeType &pattern() const { return pattern_; }
    const AttributeType &genericType() const { return generic_; }

    /// The argument in place \a number, or null when that place is fixed or missing.
    const AttributeTypeArgument *argument(int number) const;
    int argumentCount() const { return int(pattern_.arguments().size()); }

    /// Whether the type may be chosen in \a context. Domains hold numbers and dates in a range
    /// and plain values as codes; types whose arguments need a dialog are offered only for
    /// attributes.
    bool isAvailable(AttributeTypeEditContext context) const;

    /// Whether \a text is a type of this template: the same base name and number of arguments,
    /// and the fixed arguments as they stand. \a loose asks only for the base name.
    bool attrStringMatches(const QString &text, bool loose) const;

private:
    AttributeType pattern_;
    AttributeType generic_;
    QList<std::optional<AttributeTypeArgument>> arguments_;
};
