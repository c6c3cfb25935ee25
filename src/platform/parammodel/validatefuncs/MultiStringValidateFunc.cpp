/*
 * Asks the functions in the order they were added and stops at the first that accepts.
 */
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"

namespace ui::param::model {

void MultiStringValidateFunc::removeValidator(const StringValidateFunc *function)
{
    // Compares addresses only; a pointer that is not held removes nothing.
    std::erase_if(functions_, [function](const auto &held) { return held.get() == function; });
}

QList<StringValidateFunc *> MultiStringValidateFunc::getList() const
{
    QList<StringValidateFunc *> list;
    for (const auto &function : functions_)
        list.append(function.get());
    return list;
}

bool MultiStringValidateFunc::operator()(const QString &text, QString &message) const
{
    if (functions_.empty())
        return true;

    QString firstReason;
    for (const auto &function : functions_) {
        QString reason;
        if ((*function)(text, reason))
            return true;
        // Later reasons are dropped, but an empty one does not count as the first.
        if (firstReason.isEmpty())
            firstReason = reason;
    }
    return refuse(message, firstReason);
}

} // namespace ui::param::model
