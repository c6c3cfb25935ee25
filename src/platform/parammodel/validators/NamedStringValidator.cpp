#include "platform/parammodel/validators/NamedStringValidator.h"

namespace ui::param::model {

NamedStringValidator::NamedStringValidator(QObject *parent)
    : StringValidator(parent)
{}

void NamedStringValidator::setNamedValidator(const QString &name, SingleStringValidator *validator)
{
    if (namedValidator(name) == validator)
        return;

    // The old one may be on the stack: a verdict can lead a widget to rebuild its validators.
    if (SingleStringValidator *old = validators_.take(name)) {
        old->disconnect(this);
        old->deleteLater();
    }
    if (validator) {
        validator->setParent(this);
        validators_.insert(name, validator);
        connect(validator, &Validator::verdictChanged, this, &NamedStringValidator::mirrorCurrent);
    }
    if (name == currentName_)
        validate();
}

SingleStringValidator *NamedStringValidator::namedValidator(const QString &name) const
{
    return validators_.value(name);
}

void NamedStringValidator::setCurrentValidator(const QString &name)
{
    if (name == currentName_)
        return;
    currentName_ = name;
    validate();
}

SingleStringValidator *NamedStringValidator::currentValidator() const
{
    return namedValidator(currentName_);
}

bool NamedStringValidator::isIdle() const
{
    const Validator *current = currentValidator();
    return !current || current->isIdle();
}

void NamedStringValidator::validate()
{
    if (SingleStringValidator *current = currentValidator())
        current->setString(string());
    mirrorCurrent();
}

void NamedStringValidator::mirrorCurrent()
{
    if (const Validator *current = currentValidator())
        setVerdict(current->isValid(), current->message());
    else
        setVerdict(true);
}

} // namespace ui::param::model
