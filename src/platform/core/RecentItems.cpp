/*
 * Keeps each recent entry as one comma-joined text of two fields in a settings group, and splits
 * it again on reading. Both managers share the two helpers below and hold nothing but the group's
 * name, so each call asks the settings anew.
 */
#include "platform/core/RecentItems.h"

#include "platform/core/Lists.h"
#include "platform/core/QVUXSettingsMgr.h"

using ui::hub::TemplateInfo;

namespace {

void addEntry(const QString &group, const QStringList &fields)
{
    setVUXRecent(group, QVUXListToString(fields, ","));
}

QStringList entry(const QString &group, int number)
{
    // Menu numbers start at 1 and the list at 0, so number 1 reads index 0. Number 0 or one past
    // the end gives an empty text.
    return QVUXStringToList(getVUXRecent(group).value(number - 1), ",");
}

} // namespace

QVUXRecentFileManager::QVUXRecentFileManager(const QString &settingsGroup)
    : settingsGroup_(settingsGroup)
{}

void QVUXRecentFileManager::addRecentFile(const QString &formatName, const QString &fileName)
{
    addEntry(settingsGroup_, {formatName, fileName});
}

void QVUXRecentFileManager::getRecentFile(unsigned number, QString &formatName,
                                          QString &fileName) const
{
    const QStringList fields = entry(settingsGroup_, int(number));
    formatName = fields.value(0);
    fileName = fields.value(1);
}

int QVUXRecentFileManager::count() const
{
    return getVUXRecent(settingsGroup_).size();
}

QVUXRecentTemplateManager::QVUXRecentTemplateManager(const QString &settingsGroup)
    : settingsGroup_(settingsGroup)
{}

void QVUXRecentTemplateManager::addRecentTemplate(const TemplateInfo &info)
{
    // The kind is stored as its number, so the enumerators' values must not change.
    addEntry(settingsGroup_, {QString::number(int(info.kind)), info.item});
}

TemplateInfo QVUXRecentTemplateManager::recentTemplate(int number) const
{
    const QStringList fields = entry(settingsGroup_, number);
    // An empty first field converts to 0, which is Kind::None.
    return {TemplateInfo::Kind(fields.value(0).toInt()), fields.value(1)};
}

int QVUXRecentTemplateManager::count() const
{
    return getVUXRecent(settingsGroup_).size();
}
