/*
 * Settles the empty text by the options and leaves other texts to the function; a new function or
 * changed options judge the text again.
 */
#include "platform/parammodel/validators/SingleStringValidator.h"

#include <utility>

namespace ui::param::model {

SingleStringValidator::SingleStringValidator(QObject *parent)
    : SingleStringValidator(nullptr, parent)
{}

SingleStringValidator::SingleStringValidator(std::unique_ptr<StringValidateFunc> function,
                                             QObject *parent)
    : StringValidator(parent)
    , function_(std::move(function))
{
    // Virtual calls do not reach derived classes during construction, so the call names this
    // class's version outright.
    SingleStringValidator::validate();
}

void SingleStringValidator::setFunction(std::unique_ptr<StringValidateFunc> function)
{
    function_ = std::move(function);
    validate();
}

void SingleStringValidator::setOptions(Options options)
{
    if (options_ == options)
        return;
    options_ = options;
    validate();
}

void SingleStringValidator::setOption(Option option, bool on)
{
    setOptions(Options(options_).setFlag(option, on));
}

void SingleStringValidator::validate()
{
    // Without a function, FunctionJudgesEmpty has no effect and AllowEmpty decides.
    if (string().isEmpty() && !(function_ && options_.testFlag(FunctionJudgesEmpty))) {
        setVerdict(options_.testFlag(AllowEmpty), tr("A value is required."));
        return;
    }

    QString reason;
    const bool valid = !function_ || (*function_)(string(), reason);
    setVerdict(valid, reason);
}

} // namespace ui::param::model
