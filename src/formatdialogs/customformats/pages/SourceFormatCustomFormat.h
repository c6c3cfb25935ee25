#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QVUXFormatPrompt;

/// Asks which reader a custom format is built on, with the picker that it borrows from a prompt.
class VUXPROMPTER_EXPORT SourceFormatCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    explicit SourceFormatCustomFormat(QVUXFormatPrompt *prompt);
};
