#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class SingleParameterView;

/// Asks which of several readers is to be given the datasets.
class VUXPROMPTER_EXPORT SourceTypeBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    SourceTypeBatchDeploy(const QStringList &sourceTypes, const QString &chosenType);

    int chosenSource() const;
    bool isAvailable() const override { return sourceTypes_.size() > 1; }

private:
    const QStringList sourceTypes_;
    SingleParameterView *const view_;
};
