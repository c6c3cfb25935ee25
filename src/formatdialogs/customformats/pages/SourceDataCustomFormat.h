#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QVUXFormatPrompt;

/// Asks for sample datasets and the reader's settings, with widgets that it borrows from a prompt.
class VUXPROMPTER_EXPORT SourceDataCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    explicit SourceDataCustomFormat(QVUXFormatPrompt *prompt);

    void initializePage() override;
    bool validatePage() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVUXFormatPrompt *const prompt_;
    QLabel *settingsText_ = nullptr;
};
