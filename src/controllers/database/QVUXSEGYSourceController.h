#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QLabel;

/// Runs the SEG-Y reader's form: how trace coordinates are stored and at which byte of the trace
/// header they begin, with a label that shows the bytes of X and Y.
class QVUXSEGYSourceController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    virtual void setCoordinates();

private:
    QPointer<QLabel> coordinateLabel_;
};
