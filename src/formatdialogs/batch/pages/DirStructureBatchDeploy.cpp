/*
 * Offers one check box whose answer counts only while the source page reports a recursive pattern.
 * That page is asked anew on each call, so it has to outlive this one.
 */
#include "formatdialogs/batch/pages/DirStructureBatchDeploy.h"

#include "formatdialogs/batch/pages/SourceDataBatchDeploy.h"
#include "platform/widgets/controls/QVUXCheckBox.h"

DirStructureBatchDeploy::DirStructureBatchDeploy(const SourceDataBatchDeploy *sourceDataPage,
                                                 bool recreate)
    : ColumnWizardPage(tr("Destination Data Folder Structure"))
    , sourceDataPage_(sourceDataPage)
    , recreateBox_(
          new QVUXCheckBox("recreateSource", tr("&Recreate source folder structure"), this))
{
    addText(tr("It is possible to output your data into a folder structure similar to your source "
               "data. This option affects all writers."));
    addWidget(recreateBox_);
    recreateBox_->setChecked(recreate);
}

bool DirStructureBatchDeploy::recreateSourceTree() const
{
    // The box may still be ticked from a time when a pattern was recursive; without one the answer
    // is no, and the tick is kept.
    return isAvailable() && recreateBox_->isChecked();
}

bool DirStructureBatchDeploy::isAvailable() const
{
    return sourceDataPage_->isRecursive();
}
