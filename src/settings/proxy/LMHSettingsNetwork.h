#pragma once

#include "settings/LoomhallSettingsPage.h"

class QCheckBox;
class QGroupBox;
class QVUXNetworkProxyWidget;

/// The "Network Proxy" options page: no proxy or the system's, the login for a proxy that asks for
/// one, a map of proxies chosen by address, and whether all this is kept for all users. The
/// library's requests follow these settings (see platform/core/NetworkProxy.h).
class VUXPROMPTER_EXPORT LMHSettingsNetwork : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsNetwork(QWidget *parent = nullptr);

    bool saveSettings() override;
    void loadSettings() override;
    void loadDefaults() override;
    bool modified() const override;

protected:
    void setWidgetValue(QWidget *widget, const WidgetProperty &record,
                        const QVariant &value) override;
    QVariant getWidgetValue(QWidget *widget, const WidgetProperty &record) const override;

private slots:
    void onSaveAllToggled(bool useHKLM);
    void onAuthRequiredChecked(bool requiresAuth);

private:
    void setupUi();
    QWidget *createModeGroup();
    QWidget *createAuthenticationGroup();
    QWidget *createMapGroup();
    bool getUseHKLM() const;
    /// Writes the settings whose location changed since they were loaded, changed by the user or
    /// not, so that none is lost by the move.
    bool writeMovedSettings();

    QGroupBox *authentication_ = nullptr;
    QCheckBox *applyAllUsers_ = nullptr;
    QVUXNetworkProxyWidget *proxyMap_ = nullptr;
    QWidget *password_ = nullptr;
    QList<QWidget *> locatedWidgets_;
    /// Whether the settings were last loaded from, or saved to, the location for all users.
    bool loadedForAllUsers_ = false;
    // The password as shown and as stored, so that an unchanged password keeps its stored form
    // and does not count as a change.
    mutable QString shownPassword_;
    mutable QString storedPassword_;
};
