/*
 * Splits the text at the separator, asks the shared item function about each part and names all
 * refused parts in one message.
 */
#include "platform/parammodel/validatefuncs/MultiPartStringValidateFunc.h"

#include "platform/core/Lists.h"
#include "platform/parammodel/validators/StringValidator.h"

namespace ui::param::model {

MultiPartStringValidateFunc::MultiPartStringValidateFunc(
    std::shared_ptr<const StringValidateFunc> partFunction, const QString &separator)
    : partFunction_(std::move(partFunction))
    , separator_(separator)
    , message_(StringValidator::tr("The following items cannot be chosen: %1"))
{}

bool MultiPartStringValidateFunc::operator()(const QString &text, QString &message) const
{
    // Without a separator the whole text is a single part. Empty items are skipped, so a text of
    // separators alone has nothing to refuse.
    const QStringList parts =
        separator_.isEmpty() ? QStringList{text}
                             : QVUXStringToList(text, separator_, QVUXSplitOption::SkipEmptyItems);
    if (parts.size() > 1 && !allowMultipleParts_)
        return refuse(message, StringValidator::tr("Only one item can be chosen."));

    QStringList refused;
    for (const QString &part : parts) {
        if (!partFunction_->accepts(part))
            refused.append(part);
    }
    // replace() edits in place, so it works on a copy and the template keeps its %1 for the next
    // refusal.
    return refused.isEmpty()
           || refuse(message, QString(message_).replace("%1", refused.join(", ")));
}

} // namespace ui::param::model
