#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QCheckBox;
class SourceDataBatchDeploy;

/// Offers to repeat the source's folders, when a pattern reaches into subfolders.
class VUXPROMPTER_EXPORT DirStructureBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    DirStructureBatchDeploy(const SourceDataBatchDeploy *sourceDataPage, bool recreate);

    bool recreateSourceTree() const;
    bool isAvailable() const override;

private:
    const SourceDataBatchDeploy *const sourceDataPage_;
    QCheckBox *const recreateBox_;
};
