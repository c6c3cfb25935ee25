#pragma once

#include "settings/backgroundmaps/QVUXBackgroundMapSettingsWidget.h"
#include "settings/framework/OptionsPage.h"

class QVUXBackgroundMapSettings;

/// The "Background Maps" page of the options dialog. Its changes go to the store at once, so it
/// keeps nothing to apply and has no defaults. A host may ask it for the add dialog, which opens
/// once the page shows.
class VUXPROMPTER_EXPORT QVUXBackgroundMapSettingsPage : public OptionsPage
{
    Q_OBJECT

public:
    /// \a store must outlive the page.
    explicit QVUXBackgroundMapSettingsPage(QVUXBackgroundMapSettings *store,
                                           QWidget *parent = nullptr);

    void showDialog(qvuxbm::DialogType type);

private:
    QVUXBackgroundMapSettingsWidget *widget_;
};
