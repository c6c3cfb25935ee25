#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QCheckBox;
class QLineEdit;
class SingleParameterView;

/// Asks where one writer of a batch puts its datasets.
class VUXPROMPTER_EXPORT DestinationBatchDeploy : public ColumnWizardPage
{
    Q_OBJECT

public:
    struct Settings
    {
        bool deploy = true;
        QString folder = {};
        bool retainBaseName = true;
        QString suffix = {};
    };

    /// The settings that write next to \a dataset, and in its kind of file.
    static Settings defaultSettings(const QString &format, const QString &dataset);

    DestinationBatchDeploy(const QString &writerTitle, const QString &format,
                           const Settings &settings);

    Settings settings() const;

private:
    void updatePage();

    QCheckBox *const deployBox_;
    SingleParameterView *const folderView_;
    QCheckBox *const retainBox_;
    QLineEdit *const suffixEdit_;
    QLabel *folderLabel_ = nullptr;
    QLabel *suffixLabel_ = nullptr;
};
