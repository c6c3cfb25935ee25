/*
 * Refuses a name that holds both "$(" and ")", such as "a$(b)", and, unless braces are allowed,
 * one that isListAttribute() recognises.
 */
#include "paramwidgets/choices/QVUXValidateNewAttr.h"

#include "paramform/parameter/ValueChoices.h"
#include "platform/parammodel/validators/StringValidator.h"

using namespace ui::param;

bool QVUXValidateNewAttr::operator()(const QString &text, QString &message) const
{
    const bool holdsReference = text.contains("$(") && text.contains(u')');
    if (holdsReference || (!allowBraces_ && isListAttribute(text)))
        return model::refuse(message, model::StringValidator::tr("Invalid attribute name."));
    return true;
}
