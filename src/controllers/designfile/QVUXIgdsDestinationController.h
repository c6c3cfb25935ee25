#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the version 7 design-file writer's form: checks the seed file's version, names the
/// metafile, and leaves an empty cell library out of the writer's settings.
class QVUXIgdsDestinationController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

    virtual bool isWritingToV8() const;

protected slots:
    void outputMacros();
    virtual void updateMetafile();
};
