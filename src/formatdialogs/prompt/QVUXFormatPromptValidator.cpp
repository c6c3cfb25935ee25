#include "formatdialogs/prompt/QVUXFormatPromptValidator.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

QVUXFormatPromptValidator::QVUXFormatPromptValidator() = default;

QVUXFormatPromptValidator::~QVUXFormatPromptValidator() = default;

void QVUXFormatPromptValidator::setFormatPrompt(QVUXFormatPrompt *prompt)
{
    prompt_ = prompt;
}

void QVUXFormatPromptValidator::validate()
{
    QString message;
    const bool valid = !prompt_ || prompt_->isValid(message);
    setVerdict(valid, message);
}
