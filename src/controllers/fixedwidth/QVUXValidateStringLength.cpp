/*
 * Compares the decoded length of a value with a limit that can be changed after construction, and
 * sets the message only on refusal.
 */
#include "controllers/fixedwidth/QVUXValidateStringLength.h"

#include "platform/core/Qapt.h"

#include <QCoreApplication>

QVUXValidateStringLength::QVUXValidateStringLength(int maximum)
    : maximum_(maximum)
{}

QVUXValidateStringLength::~QVUXValidateStringLength() = default;

bool QVUXValidateStringLength::operator()(const QString &value, QString &message) const
{
    // With a maximum of 3, "abc" passes and "abcd" is refused; 0 admits only an empty value.
    if (maximum_ < 0 || QVUXQaptDecode(value).size() <= maximum_)
        return true;
    message = QCoreApplication::translate("QVUXCatSourceController",
                                          "Value is longer than %1 characters.")
                  .arg(maximum_);
    return false;
}
