#include "platform/parammodel/ValueText.h"

#include "platform/parammodel/ExpressionLexer.h"

#include <QRegularExpression>

namespace ui::param::model {

namespace {

constexpr char kAttributeOpening[] = "@Value(";

} // namespace

bool isUserParameterName(const QString &name)
{
    return referencedUserParameter(userParameterReference(name)).has_value();
}

const QRegularExpression &userParameterReferencePattern()
{
    static const QRegularExpression pattern(R"(\$\(([^\s&+*@|()]++)\))",
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString userParameterReference(const QString &name)
{
    return "$(" + name + ')';
}

std::optional<QString> referencedUserParameter(const QString &text)
{
    if (!text.startsWith(QLatin1String("$(")))
        return std::nullopt;
    const QRegularExpressionMatch match = userParameterReferencePattern().match(text);
    if (match.capturedLength() != text.size())
        return std::nullopt;
    return match.captured(1);
}

QString attributeReference(const QString &name)
{
    return kAttributeOpening + name + ')';
}

std::optional<QString> referencedAttribute(const QString &text)
{
    // Decided by the first character for most texts, such as each of a long list's choices.
    if (text.isEmpty() || text.front() != QLatin1Char(kAttributeOpening[0])
        || !text.startsWith(QLatin1String(kAttributeOpening)))
        return std::nullopt;

    // The mark, the function's name and its "(" come first, the ")" last.
    constexpr int kArgument = 3;
    const QList<StringPart> parts = ExpressionLexer::findParts(text);
    if (parts.size() != kArgument + 2
        || parts.at(kArgument).kind != StringPart::Kind::AttributeName)
        return std::nullopt;
    return parts.at(kArgument).text(text.toUtf8());
}

} // namespace ui::param::model
