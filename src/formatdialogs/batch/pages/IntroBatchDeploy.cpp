/*
 * Fills the welcome page with a title and one block of marked-up text; it asks for nothing and
 * keeps no state, so it has no effect on the batch.
 */
#include "formatdialogs/batch/pages/IntroBatchDeploy.h"

IntroBatchDeploy::IntroBatchDeploy()
    : ColumnWizardPage(tr("Welcome to the Create Batch Translation Wizard"))
{
    addText(tr("The <b>Batch Deploy</b> wizard helps set up either a batch execution or the "
               "creation of batch files. It permits you to use the current workspace to process a "
               "large number of source datasets producing separate output for each. <br><br>Please "
               "click '<b>Help</b>' for more details on batch deployment."));
}
