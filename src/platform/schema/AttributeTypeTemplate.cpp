/*
 * Sorts the arguments of a type pattern into open and fixed places at construction and answers
 * later questions from that result. A place without a value in arguments_ is fixed, so its text is
 * read from pattern_; the two lists keep the same length and order. Matching compares the fixed
 * places, while availability looks at the open ones and at the generic type.
 */
#include "platform/schema/AttributeTypeTemplate.h"

#include <QSet>

namespace {

bool isPlaceholder(const QString &argument)
{
    // The empty test comes first because front() needs a character. "width" is a placeholder, "18"
    // and "-1" are not.
    return !argument.isEmpty() && argument.front().isLetter();
}

bool holdsNumbersOrDates(const AttributeType &generic)
{
    static const QSet<QString> kinds{"vux_int8",   "vux_int16",   "vux_int32",   "vux_int64",
                                     "vux_uint8",  "vux_uint16",  "vux_uint32",  "vux_uint64",
                                     "vux_real32", "vux_real64",  "vux_decimal", "vux_date",
                                     "vux_time",   "vux_datetime"};
    return kinds.contains(generic.baseName());
}

} // namespace

AttributeTypeTemplate::AttributeTypeTemplate(const AttributeType &pattern,
                                             const AttributeType &generic,
                                             const QList<AttributeTypeArgument> &arguments)
    : pattern_(pattern)
    , generic_(generic)
{
    // For number(18,0) both places stay empty; for char(width) the one place holds a plain
    // argument, replaced by a declared one of the same text. If several match, the last counts.
    for (const QString &word : pattern.arguments()) {
        std::optional<AttributeTypeArgument> argument;
        if (isPlaceholder(word)) {
            argument = AttributeTypeArgument(word);
            for (const AttributeTypeArgument &declared : arguments) {
                if (declared.text() == word)
                    argument = declared;
            }
        }
        arguments_ << argument;
    }
}

QString AttributeTypeTemplate::getAsString(AttributeType::Encoding encoding) const
{
    return pattern_.getAsString(encoding);
}

const AttributeTypeArgument *AttributeTypeTemplate::argument(int number) const
{
    if (number < 0 || number >= arguments_.size() || !arguments_.at(number))
        return nullptr;
    // Points into arguments_, so it lasts no longer than the template.
    return &*arguments_.at(number);
}

bool AttributeTypeTemplate::isAvailable(AttributeTypeEditContext context) const
{
    if (context == AttributeTypeEditContext::Table)
        return true;
    for (const auto &argument : arguments_) {
        if (argument && !argument->isInline())
            return false;
    }
    return context == AttributeTypeEditContext::CodedDomain || holdsNumbersOrDates(generic_);
}

bool AttributeTypeTemplate::attrStringMatches(const QString &text, bool loose) const
{
    const auto type = AttributeType::parse(text, AttributeType::Encoding::Qapt);
    if (!type || type->baseName() != pattern_.baseName())
        return false;
    if (loose)
        return true;
    if (type->arguments().size() != pattern_.arguments().size())
        return false;
    // The sizes are equal here, so the index fits all three lists. number(18,2) fails against
    // number(18,0) at the second place, while an open place accepts what is given.
    for (int i = 0; i < arguments_.size(); ++i) {
        if (!arguments_.at(i) && type->arguments().at(i) != pattern_.arguments().at(i))
            return false;
    }
    return true;
}
