#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the NTX reader's form: the metafile follows whether features are split by a field.
class QVUXNtxSourceController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateQuery();
};
