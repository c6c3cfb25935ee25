#include "controllers/xlsx/QVUXXlsxSourceController.h"

#include "controllers/xlsx/XlsxSchemaSource.h"
#include "paramform/controller/QVUXControllerFactory.h"

namespace {

const QVUXControllerFactoryImp<QVUXXlsxSourceController> factory("xlsx_in");

} // namespace

void QVUXXlsxSourceController::initQueryView(QVUXQueryView *view)
{
    if (view)
        new XlsxSchemaSource(view);
}
