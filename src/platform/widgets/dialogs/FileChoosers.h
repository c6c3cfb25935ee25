#pragma once

#include "vuxplatform_export.h"

#include <QFileDialog>
#include <QStringList>

struct QVUXFileFilter;

/// The filter as a file dialog lists it: "Text Files (*.txt *.text)", in the user's language.
VUXPLATFORM_EXPORT QString QVUXFileDialogFilter(const QVUXFileFilter &filter);

// Each chooser returns nothing when cancelled. Without a start path it opens where the last one
// left off. Filters are written as for QFileDialog.

VUXPLATFORM_EXPORT QString QVUXSelectFileToOpen(QWidget *parent, const QString &title,
                                                const QString &startPath = {},
                                                const QString &filter = {},
                                                QString *selectedFilter = nullptr);
VUXPLATFORM_EXPORT QStringList QVUXSelectFilesToOpen(QWidget *parent, const QString &title,
                                                     const QString &startPath = {},
                                                     const QString &filter = {},
                                                     QString *selectedFilter = nullptr);
VUXPLATFORM_EXPORT QString QVUXSelectFileToSave(QWidget *parent, const QString &title,
                                                const QString &startPath = {},
                                                const QString &filter = {},
                                                QString *selectedFilter = nullptr,
                                                QFileDialog::Options options = {});
VUXPLATFORM_EXPORT QString QVUXSelectDirectory(QWidget *parent, const QString &title,
                                               const QString &startPath = {});

/// Chooses a folder whose name ends in ".gdb". Unless @p existing, it may be one that is yet to be
/// made.
VUXPLATFORM_EXPORT QString QVUXSelectGeodatabase(bool existing, QWidget *parent,
                                                 const QString &title,
                                                 const QString &startPath = {});
