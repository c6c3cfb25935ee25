#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the design-file readers' forms: level names are used where the metafile reads them.
class QVUXIgdsSourceController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateQuery();
};
