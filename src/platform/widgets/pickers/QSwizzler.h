#pragma once

#include "platform/core/QVUXFileFilter.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QListWidget;

/// Collects datasets from several places into one list. Among files, a folder stands for those of
/// its files that match the chosen filter, and is listed as a pattern such as "/data/**/*.csv".
class VUXPLATFORM_EXPORT QSwizzler : public QVUXDialog
{
    Q_OBJECT

public:
    enum class Mode { Folders, Files, Geodatabases };

    QSwizzler(Mode mode, const QList<QVUXFileFilter> &filters, QWidget *parent);

    QStringList getPaths() const;
    void setPaths(const QStringList &paths);

    /// Whether the user says that one dataset's schema serves for all.
    bool identicalSchemas() const;
    void setIdenticalSchemas(bool identical);

private:
    QLayout *createButtons();
    QLayout *createFileOptions(const QList<QVUXFileFilter> &filters);
    void addFiles();
    void addFolder();
    void addPaths(const QStringList &paths);
    QStringList patternsIn(const QString &folder) const;

    Mode mode_;
    QListWidget *paths_;
    QCheckBox *identicalSchemas_;
    QComboBox *filter_ = nullptr;
    QCheckBox *subfolders_ = nullptr;
};
