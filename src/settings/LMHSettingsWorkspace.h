#pragma once

#include "settings/LoomhallSettingsPage.h"

/// The "Workspace Defaults" page: the workspace parameters that every new workspace starts with.
class VUXPROMPTER_EXPORT LMHSettingsWorkspace : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsWorkspace(QWidget *parent = nullptr);
};
