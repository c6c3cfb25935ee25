#pragma once

#include "paramform/controller/QVUXController.h"

/// The controller of the workbook reader's settings: it puts the picker of sheets and named ranges
/// (XlsxSchemaSource) in place of the SCHEMA setting's own field.
class QVUXXlsxSourceController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;
};
