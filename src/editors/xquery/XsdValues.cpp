/*
 * Picks a sample text for a simple type by following its derivation down to a facet value or a
 * built-in type. ofType chooses the way by the type's name, and the other methods take one
 * construct apart and go back to ofType for each type it names. The depth passed along ends
 * circular derivations, and whatever cannot be resolved yields "string".
 */
#include "editors/xquery/XsdValues.h"

#include <QStringList>

namespace {

// A schema whose types derive from each other in a circle still gives a value.
constexpr int kMaxTypeDepth = 64;

} // namespace

QString XsdValues::ofBuiltinType(const QString &type)
{
    // Built once, on the first call. Zero serves the numeric types whose range includes it, while
    // positiveInteger and negativeInteger need 1 and -1. ID and IDREF share one text, so that a
    // reference can match an identifier.
    static const QHash<QString, QString> samples{
        {"boolean", "true"},
        {"decimal", "0.0"},
        {"float", "0.0"},
        {"double", "0.0"},
        {"integer", "0"},
        {"long", "0"},
        {"int", "0"},
        {"short", "0"},
        {"byte", "0"},
        {"nonNegativeInteger", "0"},
        {"nonPositiveInteger", "0"},
        {"unsignedLong", "0"},
        {"unsignedInt", "0"},
        {"unsignedShort", "0"},
        {"unsignedByte", "0"},
        {"positiveInteger", "1"},
        {"negativeInteger", "-1"},
        {"date", "2000-01-01"},
        {"dateTime", "2000-01-01T00:00:00"},
        {"time", "00:00:00"},
        {"duration", "P1D"},
        {"gYear", "2000"},
        {"gYearMonth", "2000-01"},
        {"gMonth", "--01"},
        {"gMonthDay", "--01-01"},
        {"gDay", "---01"},
        {"hexBinary", "00"},
        {"base64Binary", "AA=="},
        {"anyURI", "http://www.example.com"},
        {"language", "en"},
        {"QName", "name"},
        {"NCName", "name"},
        {"Name", "name"},
        {"ID", "id1"},
        {"IDREF", "id1"},
        {"IDREFS", "id1"},
        {"NMTOKEN", "token"},
        {"NMTOKENS", "token"},
        {"ENTITY", "entity"},
    };
    // Catches xs:string and its kin as well as names that are not in the table.
    return samples.value(type, QStringLiteral("string"));
}

QString XsdValues::ofType(const XsdName &type, int depth) const
{
    // Each named restriction adds two to the depth, one here and one in ofRestriction. Starting
    // from 0, the 32nd base is reached at 64 and still followed; the 33rd, at 66, gives "string".
    if (depth > kMaxTypeDepth)
        return XsdValues::ofBuiltinType("string");
    // The namespace is checked first, so a schema's own type called "decimal" is not taken for the
    // built-in one.
    if (type.namespaceUri == QLatin1String(kXsdNamespace))
        return XsdValues::ofBuiltinType(type.name);
    if (const XsdNode *simple = schema_.simpleType(type))
        return ofSimpleType(*simple, depth + 1);
    if (const XsdNode *complex = schema_.complexType(type)) {
        // A complex type without simple content has no text value of its own and falls through to
        // "string".
        if (const XsdNode *content = complex->xsdChild("simpleContent"))
            return ofSimpleContent(*content, depth + 1);
    }
    return XsdValues::ofBuiltinType("string");
}

QString XsdValues::ofSimpleType(const XsdNode &type, int depth) const
{
    if (const XsdNode *restriction = type.xsdChild("restriction"))
        return ofRestriction(*restriction, depth);
    // A single item already makes a valid list, so the item's value serves for the whole.
    if (const XsdNode *list = type.xsdChild("list")) {
        if (const XsdNode *item = list->xsdChild("simpleType"))
            return ofSimpleType(*item, depth + 1);
        return ofType(XsdSchema::resolve(*list, "itemType"), depth + 1);
    }
    if (const XsdNode *unionType = type.xsdChild("union")) {
        const QStringList members =
            unionType->attribute("memberTypes").split(' ', Qt::SkipEmptyParts);
        if (!members.isEmpty()) {
            // A temporary node lets resolve read one entry of the list with the union's prefixes:
            // of "a:size a:color" only "a:size" is followed.
            XsdNode probe;
            probe.namespaces = unionType->namespaces;
            probe.attributes.insert("type", members.first());
            return ofType(XsdSchema::resolve(probe, "type"), depth + 1);
        }
        if (const XsdNode *member = unionType->xsdChild("simpleType"))
            return ofSimpleType(*member, depth + 1);
    }
    return XsdValues::ofBuiltinType("string");
}

QString XsdValues::ofRestriction(const XsdNode &restriction, int depth) const
{
    // The order matters: a listed value is taken before a bound, and the lower bound before the
    // upper. With minInclusive 5 and maxInclusive 10 the result is "5", as the schema writes it.
    for (const char *facet : {"enumeration", "minInclusive", "maxInclusive"}) {
        if (const XsdNode *value = restriction.xsdChild(facet))
            return value->attribute("value");
    }
    // A restriction may hold its base inline instead of naming it.
    if (const XsdNode *inner = restriction.xsdChild("simpleType"))
        return ofSimpleType(*inner, depth + 1);
    return ofType(XsdSchema::resolve(restriction, "base"), depth + 1);
}

QString XsdValues::ofSimpleContent(const XsdNode &content, int depth) const
{
    for (const char *derivation : {"restriction", "extension"}) {
        if (const XsdNode *derived = content.xsdChild(derivation)) {
            if (const XsdNode *value = derived->xsdChild("enumeration"))
                return value->attribute("value");
            // For an extension of xs:decimal this leads through ofType to "0.0"; the attributes
            // that the extension adds play no part in the text.
            return ofType(XsdSchema::resolve(*derived, "base"), depth + 1);
        }
    }
    return XsdValues::ofBuiltinType("string");
}
