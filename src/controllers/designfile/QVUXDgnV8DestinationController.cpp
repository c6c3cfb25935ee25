#include "controllers/designfile/QVUXDgnV8DestinationController.h"

#include "paramform/controller/QVUXControllerFactory.h"

namespace {

const QVUXControllerFactoryImp<QVUXDgnV8DestinationController> factory("dgnv8_out");

} // namespace

bool QVUXDgnV8DestinationController::isWritingToV8() const
{
    return true;
}

void QVUXDgnV8DestinationController::updateMetafile()
{
    setDefaultValue("WRITING_TO_V8", "YES");
    setDefaultValue("METAFILE", "DGNV8");
}
