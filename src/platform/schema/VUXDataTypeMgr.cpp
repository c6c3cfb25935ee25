/*
 * Translates attribute types between a format and the generic types by matching them against a
 * list of template pairs. carryOver() does the work for one pair: makeGeneric() runs it from
 * format to generic and makeFormatSpecific() the other way, each taking the first pair that fits.
 * convert() chains the two across managers, and creating or defaulting a type relies on the same
 * searches.
 */
#include "platform/schema/VUXDataTypeMgr.h"

#include <QHash>

namespace {

bool isPlaceholder(const QString &argument)
{
    return !argument.isEmpty() && argument.front().isLetter();
}

/// \a type written after the template \a to, if it fits the template \a from.
std::optional<AttributeType> carryOver(const AttributeType &type, const AttributeType &from,
                                       const AttributeType &to)
{
    // With char(20), char(width) and vux_varchar(width), width is bound to 20 and the result is
    // vux_varchar(20).
    if (type.baseName() != from.baseName() || type.arguments().size() != from.arguments().size())
        return std::nullopt;

    QHash<QString, QString> values;
    for (int i = 0; i < from.arguments().size(); ++i) {
        const QString wanted = from.arguments().at(i);
        const QString given = type.arguments().at(i);
        if (isPlaceholder(wanted))
            values.insert(wanted, given);
        else if (wanted != given)
            return std::nullopt;
    }

    QStringList arguments;
    for (const QString &argument : to.arguments()) {
        // A target word that the source template doesn't bind would leave the argument unknown, so
        // the pair doesn't fit.
        if (isPlaceholder(argument) && !values.contains(argument))
            return std::nullopt;
        // Fixed arguments are never keys of values, so the fallback writes them as they stand.
        arguments << values.value(argument, argument);
    }
    return AttributeType(to.baseName(), arguments, type.getIndexType());
}

} // namespace

VUXDataTypeMgr::VUXDataTypeMgr(const QStringList &typeMap, const QStringList &argumentLines,
                               const QString &defaultType)
{
    QList<AttributeTypeArgument> arguments;
    for (const QString &line : argumentLines) {
        if (auto argument = AttributeTypeArgument::fromLine(line))
            arguments << *argument;
    }
    for (int i = 0; i + 1 < typeMap.size(); i += 2) {
        const auto formatType = AttributeType::parse(typeMap[i]);
        const auto genericType = AttributeType::parse(typeMap[i + 1]);
        if (formatType && genericType)
            mappings_.append({*formatType, *genericType,
                              AttributeTypeTemplate(*formatType, *genericType, arguments)});
    }
    // Has to follow the loop, because both calls search mappings_. A default that fits no mapping
    // leaves defaultType_ empty.
    if (const auto type = createAttributeTypeFromString(defaultType))
        defaultType_ = type->isGeneric() ? makeFormatSpecific(*type) : type;
}

std::optional<AttributeType>
VUXDataTypeMgr::createAttributeTypeFromString(const QString &text,
                                              AttributeType::Encoding encoding) const
{
    const auto type = AttributeType::parse(text, encoding);
    // makeGeneric() serves only as a test here: the type is returned as parsed, and a generic one
    // passes without a mapping.
    return type && makeGeneric(*type) ? type : std::nullopt;
}

std::optional<AttributeType> VUXDataTypeMgr::makeGeneric(const AttributeType &type) const
{
    if (type.isGeneric())
        return type;
    for (const Mapping &mapping : mappings_) {
        if (auto generic = carryOver(type, mapping.formatType, mapping.genericType))
            return generic;
    }
    return std::nullopt;
}

std::optional<AttributeType> VUXDataTypeMgr::makeFormatSpecific(const AttributeType &generic) const
{
    for (const Mapping &mapping : mappings_) {
        if (auto specific = carryOver(generic, mapping.genericType, mapping.formatType))
            return specific;
    }
    return std::nullopt;
}

std::optional<AttributeType> VUXDataTypeMgr::createAnyAttributeType() const
{
    // Empty if no mapping's generic side fits, which also leaves defaultAttributeType() without a
    // fallback.
    return makeFormatSpecific(AttributeType("vux_buffer"));
}

std::optional<AttributeType> VUXDataTypeMgr::defaultAttributeType() const
{
    return defaultType_ ? defaultType_ : createAnyAttributeType();
}

std::optional<AttributeType> VUXDataTypeMgr::convert(const AttributeType &type,
                                                     const VUXDataTypeMgr &target) const
{
    // Even within one format the result can differ from the given type: if text(width) and
    // char(width) both map to vux_varchar(width) in that order, char(20) comes back as text(20).
    const auto generic = makeGeneric(type);
    return generic ? target.makeFormatSpecific(*generic) : std::nullopt;
}
