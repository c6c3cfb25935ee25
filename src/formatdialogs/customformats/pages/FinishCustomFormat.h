#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

/// Says what finishing the custom format wizard will do.
class VUXPROMPTER_EXPORT FinishCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    FinishCustomFormat();
};
