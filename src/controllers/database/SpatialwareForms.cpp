#include "controllers/database/SpatialwareForms.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QComboBox>

using namespace ui::param;

namespace vuxcontrollers {

void addSpatialwareLogin(model::Form &form)
{
    // Informix switches the user and password off. The second choice is quoted for its blank.
    if (model::Parameter *type =
            form.addParameter("ACTIVECHOICE", "_SPATIALWARE_SERVER_TYPE", {},
                              R"(Informix,_SPATIALWARE_USERID,_SPATIALWARE_PASSWORD%"SQL Server")"))
        type->setLookups({{"SQL Server", "sqlserver"}});
    form.addParameter("TEXT", "_SPATIALWARE_USERID", {});
    form.addParameter("PASSWORD", "_SPATIALWARE_PASSWORD", {});
}

QComboBox *followServerType(QVUXQueryView &view)
{
    const model::Form::Values values = view.query()->toDict();
    auto *versions = view.findChild<QComboBox *>("_SPATIALWARE_SERVER_VERSION");
    if (!versions)
        return nullptr;
    if (QVUXParameter *type = view.parameterNamed("_SPATIALWARE_SERVER_TYPE")) {
        if (auto *types = type->findChild<QComboBox *>())
            QObject::connect(types, qOverload<int>(&QComboBox::currentIndexChanged), versions,
                             &QComboBox::setCurrentIndex);
    }
    versions->setCurrentIndex(versions->findData(values.value("_SPATIALWARE_SERVER_VERSION"),
                                                 Qt::DisplayRole,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
    return versions;
}

} // namespace vuxcontrollers
