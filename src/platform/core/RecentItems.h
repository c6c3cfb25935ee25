#pragma once

#include "vuxplatform_export.h"

#include <QMetaType>
#include <QString>

/// \file
/// A host's recent files and templates, each list kept in a group of the product's settings.
/// Entries are numbered as their menu shows them, the newest being 1. A number that no entry has
/// gives an empty one.

class VUXPLATFORM_EXPORT QVUXRecentFileManager
{
public:
    explicit QVUXRecentFileManager(const QString &settingsGroup);

    void addRecentFile(const QString &formatName, const QString &fileName);
    void getRecentFile(unsigned number, QString &formatName, QString &fileName) const;
    int count() const;

private:
    QString settingsGroup_;
};

namespace ui::hub {

/// Where a workspace template comes from.
struct TemplateInfo
{
    enum class Kind { None = 0, File = 1, Hub = 4 };

    Kind kind = Kind::None;
    /// The template's path, or its name on the hub.
    QString item;
};

} // namespace ui::hub

Q_DECLARE_METATYPE(ui::hub::TemplateInfo)

class VUXPLATFORM_EXPORT QVUXRecentTemplateManager
{
public:
    explicit QVUXRecentTemplateManager(const QString &settingsGroup);

    void addRecentTemplate(const ui::hub::TemplateInfo &info);
    ui::hub::TemplateInfo recentTemplate(int number) const;
    int count() const;

private:
    QString settingsGroup_;
};
