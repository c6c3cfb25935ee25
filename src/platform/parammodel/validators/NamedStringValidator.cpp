/*
 * Hands its text to the validator of the current name and takes over that validator's verdict. It
 * watches each validator it holds, so a verdict that changes later gets through as well. One
 * destroyed elsewhere becomes a null entry, which counts as no validator.
 */
#include "platform/parammodel/validators/NamedStringValidator.h"

#include <algorithm>

namespace ui::param::model {

NamedStringValidator::NamedStringValidator(QObject *parent)
    : StringValidator(parent)
{}

NamedStringValidator::~NamedStringValidator()
{
    // The members are children, which QObject destroys after this one is gone.
    for (const auto &entry : validators_) {
        // Keeps a child from calling back into this object once its own part is destroyed.
        if (entry.second)
            entry.second->unwatch(this);
    }
}

void NamedStringValidator::setNamedValidator(const QString &name, SingleStringValidator *validator)
{
    if (namedValidator(name) == validator)
        return;

    const auto named = std::find_if(validators_.begin(), validators_.end(),
                                    [&name](const auto &entry) { return entry.first == name; });
    // The old one may be on the stack: a verdict can lead a widget to rebuild its validators.
    if (named != validators_.end()) {
        if (SingleStringValidator *old = named->second) {
            // The old validator lives on until the event loop deletes it, so it must stop
            // reporting here first.
            old->unwatch(this);
            old->deleteLater();
        }
        validators_.erase(named);
    }
    if (validator) {
        validator->setParent(this);
        validators_.emplace_back(name, validator);
        validator->watch(this);
    }
    // A change under another name leaves the verdict as it is.
    if (name == currentName_)
        validate();
}

SingleStringValidator *NamedStringValidator::namedValidator(const QString &name) const
{
    for (const auto &[entryName, validator] : validators_) {
        if (entryName == name)
            return validator;
    }
    return nullptr;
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
    // Mirrored here too, so that a change of name takes effect even if the newly current validator
    // reports nothing.
    mirrorCurrent();
}

void NamedStringValidator::watchedVerdictChanged(Validator *)
{
    // Whichever validator reports, the current one is read, so the others cannot affect the
    // verdict.
    mirrorCurrent();
}

void NamedStringValidator::watchedDestroyed(Validator *watched)
{
    for (auto &entry : validators_) {
        if (entry.second == watched)
            entry.second = nullptr;
    }
}

void NamedStringValidator::mirrorCurrent()
{
    if (const Validator *current = currentValidator())
        setVerdict(current->isValid(), current->message());
    else
        setVerdict(true);
}

} // namespace ui::param::model
