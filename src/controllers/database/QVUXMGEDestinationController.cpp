#include "controllers/database/QVUXMGEDestinationController.h"

#include "controllers/common/FormValues.h"
#include "controllers/database/MgeFilters.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QDir>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXMGEDestinationController> factory("mge_out");

constexpr char kServerType[] = "_OUT_DBServerType";
constexpr char kMdbVersion[] = "_OUT_MDB_VERSION";
constexpr char kCellLibrary[] = "_CELLLIB";

QString defaultSeedFile()
{
    return QVUXVuxHome() + "design" + QDir::separator() + "seed3d_m_v8.dgn";
}

} // namespace

void QVUXMGEDestinationController::initForm(model::Form &form)
{
    form.setDefaultValue("_OUT_FEATURE_TABLE", "feature");
    form.setDefaultValue("_OUT_CATEGORY_TABLE", "category");
    form.setDefaultValue(kServerType, "ORACLE");
    form.setDefaultValue(kServerType, "MDB");
    form.setDefaultValue(kMdbVersion, "2000");
    for (const QString &name : QStringList{"_OUT_DBSourceNameMDB", "_OUT_DBSourceNameODBC",
                                           "_OUT_DBSourceNameORACLE", "_OUT_DBSourceName"})
        form.setDefaultValue(name, {});

    // Each kind switches off the source names of the other two; only an Access file has a version.
    form.addParameter("ACTIVECHOICE", kServerType, tr("Database Type"),
                      "MDB,_OUT_DBSourceNameODBC,_OUT_DBSourceNameORACLE%"
                      "ODBC,_OUT_DBSourceNameMDB,_OUT_MDB_VERSION,_OUT_DBSourceNameORACLE%"
                      "ORACLE,_OUT_DBSourceNameMDB,_OUT_MDB_VERSION,_OUT_DBSourceNameODBC");
    if (model::Parameter *version =
            form.addParameter("CHOICE", kMdbVersion, tr("Access MDB Version"), "97%2000"))
        version->setLookups({{QVUXCore::kInactiveString, {}}});
    form.addParameter("FILENAME", "_OUT_DBSourceNameMDB", tr("Access MDB File"),
                      vuxcontrollers::mgeFilter(tr("Access Database Files (*.mdb)"), "*.mdb"));
    form.addParameter("TEXT", "_OUT_DBSourceNameODBC", tr("ODBC Data Source"));
    form.addParameter("TEXT", "_OUT_DBSourceNameORACLE", tr("Oracle Service Name"));
    model::Parameter *user = form.addParameter("TEXT", "_OUT_DBUserName", {});
    model::Parameter *password = form.addParameter("PASSWORD", "_OUT_DBPassword", {});
    form.addParameter("TEXT", "_OUT_FEATURE_TABLE", {});
    form.addParameter("TEXT", "_OUT_CATEGORY_TABLE", {});

    form.setDefaultValue("_OUT_UNITS", "IGDS_MASTER_UNITS");
    form.setDefaultValue("_TYPE3", "yes");
    form.setDefaultValue("_ALLOW_FILL", "yes");
    form.setDefaultValue("_SEED", defaultSeedFile());
    form.setDefaultValue("_COMPUTE_SEED", "no");
    form.setDefaultValue(kCellLibrary, {});
    form.addParameter("LOOKUP_CHOICE", "_OUT_UNITS", tr("Output Units"),
                      tr("Master") + ",IGDS_MASTER_UNITS%" + tr("Sub") + ",IGDS_SUB_UNITS%"
                          + tr("UOR") + ",IGDS_UORS");
    form.addParameter("LOOKUP_CHOICE", "_TYPE3", tr("Two Point Line Output"),
                      tr("Type 3 Elements") + ",yes%" + tr("Type 4 Elements") + ",no");
    form.addParameter("CHECKBOX", "_ALLOW_FILL", tr("Allow Area Fills"), "yes%no");
    form.addParameter("CHECKBOX", "_COMPUTE_SEED", tr("Compute Optimal Seed File Parameters"),
                      "yes%no");
    form.addParameter("FILENAME_MUSTEXIST", "_SEED", {},
                      vuxcontrollers::mgeFilter(tr("Design Files (*.dgn)"), "*.dgn"));
    model::Parameter *cells =
        form.addParameter("FILENAME_MUSTEXIST", kCellLibrary, {},
                          vuxcontrollers::mgeFilter(tr("Cell Library Files (*.cel)"), "*.cel"));
    form.addParameter("DISCLOSUREGROUP", "WRITE_OPTIMIZATION_GROUP", tr("Write Optimization"),
                      "_TRANSACTION_INTERVAL%_IMMEDIATE_WRITE");
    form.setDefaultValue("_TRANSACTION_INTERVAL", "1");
    form.setDefaultValue("_IMMEDIATE_WRITE", "yes");
    form.addParameter("INTEGER", "_TRANSACTION_INTERVAL", tr("Features Per Transaction"));
    form.addParameter("CHOICE", "_IMMEDIATE_WRITE", tr("Immediate Writes"), "yes%no");

    for (model::Parameter *optional : {user, password, cells})
        optional->setOptional(true);
}

void QVUXMGEDestinationController::initQueryView(QVUXQueryView *view)
{
    updateQuery();
    if (QVUXParameter *type = view->parameterNamed(kServerType)) {
        connect(type, &QVUXParameter::valueChanged, this,
                &QVUXMGEDestinationController::updateQuery);
        connect(this, &QVUXController::queryAccepted, this,
                &QVUXMGEDestinationController::updateQuery);
    }
    connect(this, &QVUXController::queryAccepted, this,
            &QVUXMGEDestinationController::updateCellLibraryFile);
}

void QVUXMGEDestinationController::updateQuery()
{
    const QString type = vuxcontrollers::formValue(form(), kServerType);
    QString sourceParameter = "_OUT_DBSourceNameMDB";
    if (type == "ODBC" || type == "ORACLE") {
        sourceParameter = "_OUT_DBSourceName" + type;
        setDefaultValue(kMdbVersion, {});
    }
    setDefaultValue("_OUT_DBSourceName", vuxcontrollers::formValue(form(), sourceParameter));
}

void QVUXMGEDestinationController::updateCellLibraryFile()
{
    if (vuxcontrollers::formValue(form(), kCellLibrary).isEmpty())
        form()->removeParameter(kCellLibrary);
}
