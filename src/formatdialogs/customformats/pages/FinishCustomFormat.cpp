/*
 * Shows three fixed paragraphs as the last page of the custom format wizard. It takes no input and
 * does no work itself: the definition is handed on in the wizard's accept().
 */
#include "formatdialogs/customformats/pages/FinishCustomFormat.h"

FinishCustomFormat::FinishCustomFormat()
    : ColumnWizardPage(tr("<h3>Create the Custom Format</h3>"))
{
    addText(tr("Click <B>Finish</B> to create the Custom Format."));
    addText(tr("Once the Custom Format is created, Loomhall will open, allowing you to add "
               "transformers and edit feature types and attributes."));
    addText(tr("After you save the custom format and exit Loomhall, you can use it directly as a "
               "reader. You may also edit the definition of the custom format at a later time by "
               "selecting it in the Reader Gallery and clicking <B>Edit</B>."));
}
