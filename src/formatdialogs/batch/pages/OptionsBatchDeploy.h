#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QAbstractButton;
class QComboBox;
class SingleParameterView;

/// Asks whether a batch runs now or is saved, and where.
class VUXPROMPTER_EXPORT OptionsBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    /// With a \a batchLocation the page starts with saving there.
    OptionsBatchDeploy(const QString &workspacePath, const QString &batchLocation);

    bool runNow() const;
    QString batchLocation() const;
    /// Whether the batch file names this engine, and not whichever the shell finds.
    bool usesCurrentEnvironment() const;

    bool validatePage() override;

private:
    QWidget *createTimeGroup();
    QWidget *createEnvironmentGroup();
    void updatePage();
    QString locationProblem() const;
    /// Asks before a file that no batch wrote is replaced.
    bool mayReplaceOtherFiles();

    QAbstractButton *runNowButton_ = nullptr;
    QAbstractButton *saveButton_ = nullptr;
    QLabel *locationLabel_ = nullptr;
    SingleParameterView *locationView_ = nullptr;
    QComboBox *environmentBox_ = nullptr;
};
