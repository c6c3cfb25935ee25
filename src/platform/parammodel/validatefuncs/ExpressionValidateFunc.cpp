#include "platform/parammodel/validatefuncs/ExpressionValidateFunc.h"

#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/StringValidator.h"

namespace ui::param::model {

namespace {

/// In a script, "@name(" and "$(" are as likely to belong to the script's own language.
bool isScript(const def::Parameter &definition)
{
    using Editor = def::TextSettings::Editor;
    const auto *text = definition.settingsIf<def::TextSettings>();
    return text
           && (text->editor == Editor::Java || text->editor == Editor::JavaScript
               || text->editor == Editor::Python || text->editor == Editor::Tcl
               || text->editor == Editor::Html);
}

} // namespace

ExpressionValidateFunc::ExpressionValidateFunc(const Parameter &parameter, ValidationType type)
    : parameter_(parameter)
    , type_(type)
{}

bool ExpressionValidateFunc::operator()(const QString &text, QString &message) const
{
    const QString expression = Parameter::stripUIStringPrefix(text);
    if (type_ == ValidationType::ExpressionOnly
        && !ExpressionLexer::stringContainsFunctionOrPublishedParameter(expression))
        return false;

    for (const StringPart &part :
         ExpressionLexer::findParts(expression, parameter_.getAttributes())) {
        if (part.kind == StringPart::Kind::Unclosed && !isScript(parameter_.definition()))
            return refuse(message,
                          StringValidator::tr("The expression lacks a closing parenthesis."));
        if (part.kind == StringPart::Kind::UnknownName)
            return refuse(message, StringValidator::tr("The attribute '%1' does not exist.")
                                       .arg(part.text(expression.toUtf8())));
    }
    return true;
}

} // namespace ui::param::model
