#pragma once

#include "controllers/designfile/QVUXIgdsDestinationController.h"

/// Runs the version 8 design-file writer's form, as the version 7 one but for version 8 seeds.
class QVUXDgnV8DestinationController : public QVUXIgdsDestinationController
{
    Q_OBJECT

public:
    bool isWritingToV8() const override;

protected slots:
    void updateMetafile() override;
};
