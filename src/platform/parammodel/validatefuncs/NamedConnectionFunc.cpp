/*
 * Runs its tests in a fixed order, and the first that fails gives the reason.
 */
#include "platform/parammodel/validatefuncs/NamedConnectionFunc.h"

#include "platform/parammodel/validators/StringValidator.h"

namespace ui::param::model {

NamedConnectionFunc::NamedConnectionFunc(const QString &allowedName,
                                         const QSet<QString> &existingNames)
    : allowedName_(allowedName)
    , existingNames_(existingNames)
{}

bool NamedConnectionFunc::operator()(const QString &text, QString &message) const
{
    if (text.trimmed().isEmpty())
        return refuse(message, StringValidator::tr("A connection needs a name."));
    // Comes before the tests for spaces, references and duplicates, so a connection can keep a
    // name that would now break them. A blank name is refused even if it is the allowed one.
    if (text == allowedName_)
        return true;
    if (text != text.trimmed())
        return refuse(message, StringValidator::tr("A name cannot begin or end with a space."));
    if (text.contains("$("))
        return refuse(message, StringValidator::tr("A name cannot refer to a user parameter."));
    // Letter case counts: "db" is free while "DB" exists.
    if (existingNames_.contains(text))
        return refuse(message,
                      StringValidator::tr("A connection named '%1' already exists.").arg(text));
    return true;
}

} // namespace ui::param::model
