/*
 * Puts the prompt's dataset input and settings button on a wizard page and leaves judging the
 * entry to the prompt. Adding the widgets moves them out of the prompt, and the wizard's
 * destructor gives them back.
 */
#include "formatdialogs/customformats/pages/SourceDataCustomFormat.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"

#include <QLabel>
#include <QPushButton>

SourceDataCustomFormat::SourceDataCustomFormat(QVUXFormatPrompt *prompt)
    : ColumnWizardPage(tr("<h3>Locate Source Data</h3>"),
                       tr("Specify the location of your source data."))
    , prompt_(prompt)
{
    prompt_->datasetStack()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    prompt_->settingsButton()->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    addWidget(prompt_->datasetStack());
    settingsText_ =
        addText(tr("The reader has specific parameters that you can adjust. Click "
                   "<B>Parameters...</B> if you want to change the default parameters."));
    addWidget(prompt_->settingsButton());
    addText(tr("The source datasets specified will be used to supply the schema in the custom "
               "format. The resulting custom format can later be applied to any datasets of the "
               "appropriate original format."));
    validatedFields()->add(prompt_->validator());
}

void SourceDataCustomFormat::initializePage()
{
    // Read on each entry to the page, as the prompt's state may have changed on an earlier one.
    // The enabled state is what tells, because visibility is set right here.
    const bool hasSettings = prompt_->settingsButton()->isEnabled();
    settingsText_->setVisible(hasSettings);
    prompt_->settingsButton()->setVisible(hasSettings);
}

bool SourceDataCustomFormat::validatePage()
{
    QString problem;
    // isValid() fills in the problem, so it has to run first; passesUnless() is called just when
    // it fails.
    return prompt_->isValid(problem) || passesUnless(problem);
}

void SourceDataCustomFormat::showEvent(QShowEvent *event)
{
    ColumnWizardPage::showEvent(event);
    autoTabOrder(this);
    // The current parameter is looked up at each showing instead of being kept, so the focus goes
    // to whichever one the stack then holds.
    prompt_->datasetStack()->currentParameter()->setFocus();
}
