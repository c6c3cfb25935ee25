/*
 * Keeps one text for subclasses to judge and runs their validate() on every store.
 */
#include "platform/parammodel/validators/StringValidator.h"

namespace ui::param::model {

StringValidator::StringValidator(QObject *parent)
    : Validator(parent)
{}

void StringValidator::setString(const QString &text)
{
    string_ = text;
    validate();
}

} // namespace ui::param::model
