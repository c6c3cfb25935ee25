#pragma once

#include "vuxplatform_export.h"

#include <QString>

class QTreeView;

/// Remembers, for as long as the process runs, which top-level branches of a tree the user left
/// open. Trees that use the same key share their state.
class VUXPLATFORM_EXPORT QVUXTreeViewStateRecorder
{
public:
    QVUXTreeViewStateRecorder(QTreeView *tree, const QString &key);

    void saveState() const;
    /// Branches that were never saved stay as they are.
    void restoreState() const;

private:
    QTreeView *tree_;
    QString key_;
};
