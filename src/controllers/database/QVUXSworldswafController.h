#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the Sworldswaf form: the dataset is the server's name, a colon and the port, which the
/// form shows as two settings of their own.
class QVUXSworldswafController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateQuery();
};
