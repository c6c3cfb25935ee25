#pragma once

#include <QListWidget>

/// An entry of the icon picker. Folders sort before icons, and "None" comes last.
class QVUXIconListWidgetItem : public QListWidgetItem
{
public:
    enum Kind { FolderItem = UserType, IconItem, NoneItem };

    QVUXIconListWidgetItem(Kind kind, const QIcon &icon, const QString &text, QListWidget *list);

    bool operator<(const QListWidgetItem &other) const override;
};

/// Lists the bitmaps of one folder, and those of its subfolders that hold any.
class QVUXIconPicker : public QListWidget
{
    Q_OBJECT

public:
    QVUXIconPicker(bool allowNone, QWidget *parent);

    void setFolder(const QString &path);
    bool hasFolders() const { return hasFolders_; }
    /// Falls back on "None", or on no selection.
    void selectItem(const QString &name);

private:
    static QString noneText();

    QString folder_;
    bool allowNone_;
    bool hasFolders_ = false;
};
