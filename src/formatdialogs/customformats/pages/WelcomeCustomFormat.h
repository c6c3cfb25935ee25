#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

/// Says what a custom format is.
class VUXPROMPTER_EXPORT WelcomeCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    WelcomeCustomFormat();
};
