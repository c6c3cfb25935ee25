#pragma once

#include "platform/parammodel/validators/Validator.h"
#include "vuxprompter_export.h"

#include <QPointer>

class QVUXFormatPrompt;

/// Valid while a format prompt passes its thorough check, or while it watches no prompt.
class VUXPROMPTER_EXPORT QVUXFormatPromptValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    QVUXFormatPromptValidator();
    ~QVUXFormatPromptValidator() override;

    void setFormatPrompt(QVUXFormatPrompt *prompt);
    void validate() override;

private:
    QPointer<QVUXFormatPrompt> prompt_;
};
