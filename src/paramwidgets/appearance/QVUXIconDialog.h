#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QDir>

class QLabel;
class QListWidgetItem;
class QVUXIconPicker;

/// Browses the bitmaps below a root folder. An icon is named by its path from the root, without
/// the extension: "arrows/up".
class VUXPROMPTER_EXPORT QVUXIconDialog : public QVUXDialog
{
    Q_OBJECT

public:
    QVUXIconDialog(const QString &rootFolder, const QString &currentIcon, bool allowNone,
                   QWidget *parent);

    /// Empty unless an icon is selected.
    QString selectedIcon() const;
    void setCurrentIcon(const QString &value);

private slots:
    void changeAndAccept(QListWidgetItem *item);
    void onLinkActivated(const QString &link);

private:
    void openFolder(const QStringList &folders);

    QDir root_;
    QStringList folders_;
    QLabel *location_;
    QVUXIconPicker *picker_;
};
