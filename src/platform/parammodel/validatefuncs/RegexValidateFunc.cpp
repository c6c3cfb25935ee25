/*
 * Compiles the text as a QRegularExpression and passes on Qt's own error string when that fails;
 * an empty pattern is valid.
 */
#include "platform/parammodel/validatefuncs/RegexValidateFunc.h"

#include "platform/parammodel/validators/StringValidator.h"

#include <QRegularExpression>

namespace ui::param::model {

bool RegexValidateFunc::operator()(const QString &text, QString &message) const
{
    const QRegularExpression regex(text);
    return regex.isValid()
           || refuse(
               message,
               StringValidator::tr("Invalid regular expression - %1").arg(regex.errorString()));
}

} // namespace ui::param::model
