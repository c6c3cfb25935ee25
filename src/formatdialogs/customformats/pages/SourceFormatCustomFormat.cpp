/*
 * Builds a wizard page around the format picker that a prompt owns, adds the picker's validator to
 * the page's validated fields, and keeps the page's own hint in the picker's line edit.
 */
#include "formatdialogs/customformats/pages/SourceFormatCustomFormat.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

SourceFormatCustomFormat::SourceFormatCustomFormat(QVUXFormatPrompt *prompt)
    : ColumnWizardPage(tr("<h3>Select Source Format</h3>"),
                       tr("Select the format of your source data from the list below."))
{
    QVUXParameterFormatPick *picker = prompt->formatPicker();
    addWidget(picker);
    addText(tr("Note: If the custom format will be merging data from multiple formats, simply pick "
               "one format here. Later, you will be able to use Loomhall to add other formats "
               "using <B>Add Reader...</B> in the <B>Readers</B> menu."));
    validatedFields()->add(picker->getValidator());

    // The prompt puts its own hint back with every format.
    const auto showHint = [picker] {
        picker->lineEdit()->setDefaultText(tr("<Enter format name>"));
    };
    // With the page as context object, the connection ends with the page, even if the prompt lives
    // on.
    connect(prompt, &QVUXFormatPrompt::formatTypeChanged, this, showHint);
    // The signal reports later changes only, so the first hint is set by hand.
    showHint();
}
