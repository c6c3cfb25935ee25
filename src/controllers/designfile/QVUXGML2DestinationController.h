#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the GML 2 writer's form: offers the schema mode and names the metafile that the mode
/// needs.
class QVUXGML2DestinationController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    virtual void setMetafile();
};
