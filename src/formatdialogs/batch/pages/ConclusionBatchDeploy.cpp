/*
 * Words the last page after the choice on the options page, which it reads but does not own. The
 * title and text are set together in initializePage(), so a choice changed in the meantime shows
 * as soon as that runs again.
 */
#include "formatdialogs/batch/pages/ConclusionBatchDeploy.h"

#include "formatdialogs/batch/pages/OptionsBatchDeploy.h"

#include <QLabel>

// The options page has to be fully built by now, since its runNow() is already asked here.
ConclusionBatchDeploy::ConclusionBatchDeploy(const OptionsBatchDeploy *optionsPage)
    : ColumnWizardPage({})
    , optionsPage_(optionsPage)
    , text_(addText({}))
{
    // The list of steps shows the title from the start.
    ConclusionBatchDeploy::initializePage();
}

void ConclusionBatchDeploy::initializePage()
{
    if (optionsPage_->runNow()) {
        setTitle(tr("Run the Batch Translation"));
        text_->setText(tr("Click <B>Finish</B> to have Loomhall run the batch translation now."));
    } else {
        setTitle(tr("Create the Batch Translation"));
        text_->setText(tr("Click <B>Finish</B> to have Loomhall create the batch files. Once "
                          "created, you can run the batch translation by double-clicking the file, "
                          "or run it from the command line."));
    }
}
