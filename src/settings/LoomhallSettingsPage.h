#pragma once

#include "settings/framework/QSettingsOptionsPage.h"

/// The base of the pages that keep their values in the two settings stores: the authoring
/// application's store first, the product's second. The page owns both store objects.
class VUXPROMPTER_EXPORT LoomhallSettingsPage : public QSettingsOptionsPage
{
    Q_OBJECT

public:
    explicit LoomhallSettingsPage(QWidget *parent = nullptr);
};
