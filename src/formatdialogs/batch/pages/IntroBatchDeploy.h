#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

/// Says what the batch deploy wizard is for.
class VUXPROMPTER_EXPORT IntroBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    IntroBatchDeploy();
};
