#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

class QListWidget;
class QPushButton;

/// A list of folders that the user adds to and removes from. Its text form, dirString(), is what
/// a setting keeps.
class VUXPROMPTER_EXPORT QVUXDirEdit : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXDirEdit(QWidget *parent = nullptr);

    QStringList folders() const;
    QString dirString() const;
    void setDirString(const QString &text);
    void clearData();

    /// Adds @p folder unless the list holds it already, as the Add button does.
    void addFolder(const QString &folder);

signals:
    void directoryAdded(const QString &folder);
    void dirStringChanged(const QString &text);

private:
    void chooseFolder();
    void removeSelected();
    void updateButtons();
    void setFolders(const QStringList &folders);

    QListWidget *list_;
    QPushButton *add_;
    QPushButton *remove_;
};
