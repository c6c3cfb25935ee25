#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QComboBox;

/// Runs the Spatialware writer's form, which it builds: server type, version and login.
class QVUXSpatialwareDestController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private:
    QPointer<QComboBox> serverVersion_;
};
