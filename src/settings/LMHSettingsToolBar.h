#pragma once

#include "settings/LoomhallSettingsPage.h"

class QVUXEditToolBarWidget;

/// The "Toolbar" page: arranges the tool bar of the window that opened the dialog. It works only
/// when that window holds a QVUXToolBarManager; elsewhere the editor stays disabled and the page
/// stores nothing. A layout equal to the default is not stored, so that the window follows the
/// default as it changes.
class VUXPROMPTER_EXPORT LMHSettingsToolBar : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsToolBar(QWidget *parent = nullptr);

    bool saveSettings() override;

    QVUXEditToolBarWidget *editor() const { return editor_; }

private:
    QVUXEditToolBarWidget *editor_;
    QVariant defaultLayout_;
    bool hasManager_ = false;
};
