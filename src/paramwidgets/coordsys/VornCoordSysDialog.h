#pragma once

#include "paramwidgets/coordsys/VornCoordSysList.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

class QVUXSelectionTreeWidget;

/// The tree from which a Vorn parameter's system is picked, with its details and .prj import.
class VornCoordSysDialog : public QVUXDialog
{
    Q_OBJECT

public:
    VornCoordSysDialog(const QString &currentPath, const QString &helpContext, QWidget *parent);

    /// Null when no system is selected.
    const VornCoordSysList::Entry *selectedEntry() const;

private slots:
    void onSelectionChanged();
    void onDetailsButtonPushed();
    void onImportButtonPushed();

private:
    void layOut();
    void fillTree();

    QVUXSelectionTreeWidget *const tree_;
    QPushButton *const detailsButton_;
    QPushButton *const importButton_;
};
