#include "platform/widgets/codeeditor/lexers/QVUXLexerVUXExpression.h"

#include "platform/parammodel/ExpressionLexer.h"

using ui::param::model::ExpressionLexer;
using ui::param::model::StringPart;

namespace {

QVUXLexer::Style styleOf(StringPart::Kind kind)
{
    using Kind = StringPart::Kind;
    using Style = QVUXLexer::Style;

    switch (kind) {
    case Kind::FunctionMark:
    case Kind::FunctionName:
    case Kind::OpenParenthesis:
    case Kind::CloseParenthesis:
        return Style::Function;
    case Kind::ParameterOpen:
    case Kind::ParameterName:
    case Kind::ParameterClose:
        return Style::Parameter;
    case Kind::AttributeName:
        return Style::Attribute;
    case Kind::UnknownName:
        return Style::UnknownName;
    case Kind::Unclosed:
        return Style::MismatchedBracket;
    case Kind::Text:
    case Kind::Argument:
        break;
    }
    return Style::Text;
}

} // namespace

void QVUXLexerVUXExpression::setValidAttributes(const QStringList &names)
{
    attributes_ = names;
    emit changed();
}

void QVUXLexerVUXExpression::setValidGlobalParameters(const QStringList &names)
{
    parameters_ = names;
    emit changed();
}

QVector<QVUXLexer::Part> QVUXLexerVUXExpression::findParts(const QString &text) const
{
    const QByteArray utf8 = text.toUtf8();
    QVector<Part> parts;
    int start = 0;
    for (const StringPart &part : ExpressionLexer::findParts(text, attributes_, parameters_)) {
        const int length = part.text(utf8).size();
        parts.append({styleOf(part.kind), start, length});
        start += length;
    }
    return parts;
}
