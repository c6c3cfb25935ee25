/*
 * Releases both stores from the smart pointers that deliver them and makes them children of the
 * page, which deletes them.
 */
#include "settings/LoomhallSettingsPage.h"

#include "platform/core/QVUXSettingsMgr.h"

LoomhallSettingsPage::LoomhallSettingsPage(QWidget *parent)
    : QSettingsOptionsPage(QVUXSettingsMgr::getLoomhallSettings().release(),
                           QVUXSettingsMgr::getVUXSettings().release(), parent)
{
    firstSettings()->setParent(this);
    secondSettings()->setParent(this);
}
