#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <memory>

namespace ui::param::model {

/// Judges a text with one function.
///
/// The empty text reaches the function only with FunctionJudgesEmpty; otherwise it is refused
/// unless AllowEmpty is set. Without a function every other text is valid.
///
///     auto *validator = new SingleStringValidator(this);
///     validator->setFunction(std::make_unique<NameValidateFunc>(takenNames));
///     nameEdit->setVUXValidator(validator);
class VUXPLATFORM_EXPORT SingleStringValidator : public StringValidator
{
    Q_OBJECT

public:
    enum Option { NoOptions = 0, AllowEmpty = 1, FunctionJudgesEmpty = 2 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit SingleStringValidator(QObject *parent = nullptr);
    /// Judges with \a function from the start, as setFunction() would.
    explicit SingleStringValidator(std::unique_ptr<StringValidateFunc> function,
                                   QObject *parent = nullptr);

    StringValidateFunc *function() const { return function_.get(); }
    /// Replaces the function, or removes it when null, and validates.
    void setFunction(std::unique_ptr<StringValidateFunc> function);

    Options options() const { return options_; }
    void setOptions(Options options);
    void setOption(Option option, bool on = true);

public slots:
    void validate() override;

protected:
    /// For a check that may outlive this validator.
    std::shared_ptr<const StringValidateFunc> sharedFunction() const { return function_; }

private:
    std::shared_ptr<StringValidateFunc> function_;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SingleStringValidator::Options)

} // namespace ui::param::model
