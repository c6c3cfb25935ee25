/*
 * Checks the characters of a name first, then whether it is free.
 */
#include "platform/parammodel/validatefuncs/NameValidateFunc.h"

#include "platform/parammodel/validators/StringValidator.h"

#include <algorithm>

namespace ui::param::model {

NameValidateFunc::NameValidateFunc(const QStringList &takenNames)
    : takenNames_(takenNames)
{}

bool NameValidateFunc::operator()(const QString &text, QString &message) const
{
    // Letters and digits of any script count, so "größe_1" passes and "a-b" does not. The separate
    // test for empty is needed because all_of() is true for an empty range.
    const auto isNameCharacter = [](QChar c) { return c.isLetterOrNumber() || c == '_'; };
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), isNameCharacter))
        return refuse(message, StringValidator::tr(
                                   "A name may contain only letters, digits and underscores."));
    if (takenNames_.contains(text, Qt::CaseInsensitive))
        return refuse(message, StringValidator::tr("The name '%1' is already in use.").arg(text));
    return true;
}

} // namespace ui::param::model
