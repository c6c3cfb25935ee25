#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QComboBox;

/// Runs the Spatialware reader's form, which it builds: server type, version and login, the
/// feature types or an SQL statement to read, and a search envelope.
class QVUXSpatialwareSourceController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private:
    QPointer<QComboBox> serverVersion_;
};
