#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QVUXCustomFormatWizard;
class QVUXFormatPrompt;
class QVUXSelectionWidget;

/// Has the worker generate the custom format's workspace, and asks which of its parameters to
/// expose.
class VUXPROMPTER_EXPORT AttributesCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    AttributesCustomFormat(QVUXCustomFormatWizard *wizard, QVUXFormatPrompt *prompt);

    void initializePage() override;

    QString controlWorkspace() const { return controlWorkspace_; }
    /// False when the source data could not be read.
    bool isWorkspaceGenerated() const { return workspaceGenerated_; }
    void removeFiles();

    // Both are untranslated.
    QStringList offeredCaptions() const { return captions_; }
    QStringList selectedCaptions() const;

private:
    bool generateWorkspace();
    QStringList readCaptions();

    QVUXCustomFormatWizard *const wizard_;
    QVUXFormatPrompt *const prompt_;
    QVUXSelectionWidget *const list_;
    QStringList captions_;
    QString controlWorkspace_;
    QString parameterFile_;
    bool workspaceGenerated_ = false;
};
