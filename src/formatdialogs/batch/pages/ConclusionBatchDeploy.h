#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class OptionsBatchDeploy;

/// Says what finishing the batch deploy wizard will do.
class VUXPROMPTER_EXPORT ConclusionBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    explicit ConclusionBatchDeploy(const OptionsBatchDeploy *optionsPage);

    void initializePage() override;

private:
    const OptionsBatchDeploy *const optionsPage_;
    QLabel *const text_;
};
