#pragma once

#include "paramform/controller/QVUXController.h"

/// Runs the MGE reader's form, which it builds: the attribute database may be an Access file, an
/// ODBC data source or an Oracle service, and the source name of the chosen kind is the one that
/// the reader and its feature-type list use.
class QVUXMGESourceController : public QVUXController
{
    Q_OBJECT

public:
    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateQuery();
};
