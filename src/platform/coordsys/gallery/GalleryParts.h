#pragma once

/// \file
/// What the galleries of coordinate systems and transformations have in common.

#include "platform/coordsys/CoordSysDatabase.h"
#include "vuxplatform_export.h"

class QAbstractItemModel;
class QTableView;
class QVUXTableView;
class QWidget;

/// A read-only table that fills its width and selects one whole row.
VUXPLATFORM_EXPORT QVUXTableView *createGalleryView(const QString &name, QAbstractItemModel *model,
                                                    QWidget *parent);

/// Makes \a row current, or the first row for -1, and scrolls it into sight.
VUXPLATFORM_EXPORT void showGalleryRow(QTableView *view, int row);

/// Runs the window "<name> Properties", which lists \a properties under \a heading.
VUXPLATFORM_EXPORT void showGalleryProperties(QWidget *parent, const QString &name,
                                              const QString &heading,
                                              const CoordSysProperties &properties);
