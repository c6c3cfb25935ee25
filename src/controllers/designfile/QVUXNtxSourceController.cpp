/*
 * Serves the "ntx_in" form by resetting METAFILE whenever _FIELDNAME changes.
 */
#include "controllers/designfile/QVUXNtxSourceController.h"

#include "controllers/common/FormValues.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"

namespace {

const QVUXControllerFactoryImp<QVUXNtxSourceController> factory("ntx_in");

constexpr char kFieldName[] = "_FIELDNAME";

} // namespace

void QVUXNtxSourceController::initQueryView(QVUXQueryView *view)
{
    // Until the field changes, the form keeps the metafile it came with.
    if (QVUXParameter *field = view->parameterNamed(kFieldName))
        connect(field, &QVUXParameter::valueChanged, this, &QVUXNtxSourceController::updateQuery);
}

void QVUXNtxSourceController::updateQuery()
{
    // Only the exact text "ntx_NOTHING" means that no field splits the features. Another value, an
    // empty one included, selects "ntxByField".
    const bool whole = vuxcontrollers::formValue(form(), kFieldName) == "ntx_NOTHING";
    setDefaultValue("METAFILE", whole ? QString("ntx") : QString("ntxByField"));
}
