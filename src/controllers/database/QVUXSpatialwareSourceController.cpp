#include "controllers/database/QVUXSpatialwareSourceController.h"

#include "controllers/database/SpatialwareForms.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QComboBox>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXSpatialwareSourceController> factory("spatialware_in");

} // namespace

void QVUXSpatialwareSourceController::initForm(model::Form &form)
{
    const std::pair<QString, QString> defaults[] = {
        {"_SPATIALWARE_SERVER_VERSION", "4.8"},
        {"_SPATIALWARE_SERVER_TYPE", "sqlserver"},
        {"_SPATIALWARE_USERID", ""},
        {"_SPATIALWARE_PASSWORD", ""},
        {"_SPATIALWARE_TABLELIST", ""},
        {"_SPATIALWARE_SQL_STATEMENT", ""},
        {"_SPATIALWARE_FEATURE_TYPE", ""},
        {"_SPATIALWARE_MINX", "0"},
        {"_SPATIALWARE_MINY", "0"},
        {"_SPATIALWARE_MAXX", "0"},
        {"_SPATIALWARE_MAXY", "0"},
        {"USE_SEARCH_ENVELOPE", "no"},
        {"_SPATIALWARE_PERFORM_CLIP", "no"},
    };
    for (const auto &[name, value] : defaults)
        form.setDefaultValue(name, value);

    form.addParameter("TEXT", "DATASET", {});
    vuxcontrollers::addSpatialwareLogin(form);
    model::Parameter *tables =
        form.addParameter("FEATURE_TYPES", "TABLELIST", {},
                          "$[DATASET],SERVER_VERSION,$[_SPATIALWARE_SERVER_VERSION],SERVER_TYPE,"
                          "$[_SPATIALWARE_SERVER_TYPE],USERID,$[_SPATIALWARE_USERID],PASSWORD,"
                          "$[_SPATIALWARE_PASSWORD]");
    model::Parameter *featureType = form.addParameter("TEXT", "_SPATIALWARE_FEATURE_TYPE", {});
    model::Parameter *statement = form.addParameter("TEXT", "_SPATIALWARE_SQL_STATEMENT", {});
    form.addParameter("ACTIVEDISCLOSUREGROUP", "USE_SEARCH_ENVELOPE", tr("Use Search Envelope"),
                      "_SPATIALWARE_MINX%_SPATIALWARE_MINY%_SPATIALWARE_MAXX%_SPATIALWARE_MAXY%"
                      "_SPATIALWARE_PERFORM_CLIP");
    form.addParameter("FLOAT", "_SPATIALWARE_MINX", tr("Minimum X"));
    form.addParameter("FLOAT", "_SPATIALWARE_MINY", tr("Minimum Y"));
    form.addParameter("FLOAT", "_SPATIALWARE_MAXX", tr("Maximum X"));
    form.addParameter("FLOAT", "_SPATIALWARE_MAXY", tr("Maximum Y"));
    if (model::Parameter *clip = form.addParameter("CHECKBOX", "_SPATIALWARE_PERFORM_CLIP",
                                                   tr("Clip to Search Envelope"), "yes%no"))
        clip->setLookups({{QVUXCore::kInactiveString, "no"}});
    // Coordinates of a switched-off envelope.
    form.setLookups({{QVUXCore::kInactiveString, "0"}});

    for (model::Parameter *optional : {tables, featureType, statement})
        optional->setOptional(true);
}

void QVUXSpatialwareSourceController::initQueryView(QVUXQueryView *view)
{
    serverVersion_ = vuxcontrollers::followServerType(*view);
}
