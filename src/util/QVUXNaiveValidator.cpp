/*
 * Holds a flag that the owner sets and passes it on at each validation.
 */
#include "util/QVUXNaiveValidator.h"

QVUXNaiveValidator::QVUXNaiveValidator(QObject *parent)
    : Validator(parent)
{
    setValid(validState_);
}

void QVUXNaiveValidator::setValidState(bool valid)
{
    validState_ = valid;
    validate();
}

void QVUXNaiveValidator::validate()
{
    setValid(validState_);
}
