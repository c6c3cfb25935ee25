#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QVUXStackedParameter;

/// Asks for the datasets of a batch, which may be patterns.
class VUXPROMPTER_EXPORT SourceDataBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    /// \a datasets are separated by blanks, and quoted where needed.
    SourceDataBatchDeploy(const QString &format, const QString &datasets);

    QStringList datasets() const;
    /// Whether a pattern reaches into subfolders.
    bool isRecursive() const;

    bool validatePage() override;
    /// Going back keeps what was entered.
    void cleanupPage() override {}

signals:
    void datasetsChanged();

private:
    QString problemWith(const QString &dataset) const;

    const QString datasetType_;
    QVUXStackedParameter *stack_ = nullptr;
};
