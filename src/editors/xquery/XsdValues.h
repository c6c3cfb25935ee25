#pragma once

#include "editors/xquery/XsdSchema.h"

/// The sample values of a schema's simple types: the first of an enumeration, the lower bound of a
/// range, or a plain value of the built-in type that it derives from.
class XsdValues
{
public:
    explicit XsdValues(const XsdSchema &schema)
        : schema_(schema)
    {}

    /// A built-in type, or one that the schema declares; "string" for one that it does not know.
    QString ofType(const XsdName &type, int depth = 0) const;
    QString ofSimpleType(const XsdNode &type, int depth = 0) const;
    /// The value of an element whose complex type has simple content.
    QString ofSimpleContent(const XsdNode &content, int depth = 0) const;
    static QString ofBuiltinType(const QString &localName);

private:
    QString ofRestriction(const XsdNode &restriction, int depth) const;

    const XsdSchema &schema_;
};
