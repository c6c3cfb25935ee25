/*
 * Converts attribute types between text and their parts: base name, arguments and index type.
 * parse() matches the whole text against one pattern, then splits the arguments, while
 * getAsString() joins the parts in the same order. Both need the same encoding for a type to
 * survive the round trip.
 */
#include "platform/schema/AttributeType.h"

#include "platform/core/Qapt.h"

#include <QRegularExpression>

namespace {

/// Splits at the commas outside parentheses, since an argument may itself hold a type.
QStringList splitArguments(const QString &text)
{
    QStringList arguments{QString()};
    int depth = 0;
    for (const QChar character : text) {
        // In "varchar(80),number(10,2)" the depth is 0 at the first comma and 1 at the second,
        // which gives two arguments.
        depth += (character == '(') - (character == ')');
        if (character == ',' && depth == 0)
            arguments.append(QString());
        else
            arguments.last() += character;
    }
    return arguments;
}

} // namespace

std::optional<AttributeType> AttributeType::parse(const QString &text, Encoding encoding)
{
    // The argument group is greedy and runs to the last ')' that still lets the rest match, so
    // "list(char(5)),indexed" yields the argument "char(5)" and the index type "indexed".
    static const QRegularExpression syntax(R"(^(\w+(?: \w+)*)(?:\((.*)\))?(?:,(\w+))?$)");
    const QRegularExpressionMatch match = syntax.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;

    QStringList arguments;
    // Null means no parentheses; "text()" captures an empty string and so keeps one empty
    // argument.
    if (!match.captured(2).isNull()) {
        // Splitting comes before decoding, so that an encoded comma is not taken for a separator.
        for (const QString &argument : splitArguments(match.captured(2)))
            arguments << (encoding == Encoding::Qapt ? QVUXQaptDecode(argument)
                                                     : argument.trimmed());
    }
    return AttributeType(match.captured(1), arguments, match.captured(3));
}

AttributeType::AttributeType(const QString &baseName, const QStringList &arguments,
                             const QString &indexType)
    : baseName_(baseName)
    , arguments_(arguments)
    , indexType_(indexType)
{}

bool AttributeType::isGeneric() const
{
    return baseName_.startsWith("vux_");
}

QString AttributeType::createAttributeString(const QString &baseName, const QStringList &arguments,
                                             const QString &indexType, Encoding encoding)
{
    return AttributeType(baseName, arguments, indexType).getAsString(encoding);
}

std::optional<QString> AttributeType::getArgument(int number) const
{
    if (number < 0 || number >= arguments_.size())
        return std::nullopt;
    return arguments_.at(number);
}

QString AttributeType::getAsString(Encoding encoding, StringFormat format) const
{
    QString text = baseName_;
    if (!arguments_.isEmpty()) {
        text += '(';
        text += encoding == Encoding::Qapt ? QVUXListToQaptEncodedPartsString(arguments_, ",")
                                           : arguments_.join(',');
        text += ')';
    }
    if (indexType_.isEmpty() || format == StringFormat::Display)
        return text;
    return text + ',' + indexType_;
}
