/*
 * Builds a wizard page from a heading and one translated paragraph, with no fields to fill in or
 * validate.
 */
#include "formatdialogs/customformats/pages/WelcomeCustomFormat.h"

WelcomeCustomFormat::WelcomeCustomFormat()
    : ColumnWizardPage(tr("<h3>Welcome to the Create Custom Format Wizard</h3>"))
{
    addText(tr("This wizard helps you define a Custom Format. A custom format creates a dynamic "
               "view of existing data from one or more supported data formats, and is used in the "
               "same way as any other format."));
}
