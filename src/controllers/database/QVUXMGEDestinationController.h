#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the MGE writer's form, which it builds: the attribute database of the chosen kind, the
/// design-file output options, and an empty cell library left out on OK.
class QVUXMGEDestinationController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateQuery();
    void updateCellLibraryFile();
};
