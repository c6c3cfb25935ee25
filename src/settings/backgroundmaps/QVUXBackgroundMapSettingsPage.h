#pragma once

#include "settings/framework/OptionsPage.h"

class QVUXBackgroundMapSettings;
class QVUXBackgroundMapSettingsWidget;

/// The "Background Maps" page of the options dialog. Its changes go to the store at once, so it
/// keeps nothing to apply and has no defaults.
class VUXPROMPTER_EXPORT QVUXBackgroundMapSettingsPage : public OptionsPage
{
    Q_OBJECT

public:
    /// \a store must outlive the page.
    explicit QVUXBackgroundMapSettingsPage(QVUXBackgroundMapSettings *store,
                                           QWidget *parent = nullptr);

private:
    QVUXBackgroundMapSettingsWidget *widget_;
};
