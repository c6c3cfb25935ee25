#include "controllers/database/QVUXSpatialwareDestController.h"

#include "controllers/database/SpatialwareForms.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "platform/parammodel/Form.h"

#include <QComboBox>

namespace {

const QVUXControllerFactoryImp<QVUXSpatialwareDestController> factory("spatialware_out");

} // namespace

void QVUXSpatialwareDestController::initForm(ui::param::model::Form &form)
{
    form.setDefaultValue("_SPATIALWARE_SERVER_VERSION", "4.8");
    form.setDefaultValue("_SPATIALWARE_SERVER_TYPE", "sqlserver");
    form.setDefaultValue("_SPATIALWARE_USERID", {});
    form.setDefaultValue("_SPATIALWARE_PASSWORD", {});
    form.addParameter("TEXT", "DATASET", {});
    vuxcontrollers::addSpatialwareLogin(form);
}

void QVUXSpatialwareDestController::initQueryView(QVUXQueryView *view)
{
    serverVersion_ = vuxcontrollers::followServerType(*view);
}
