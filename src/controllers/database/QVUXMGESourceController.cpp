#include "controllers/database/QVUXMGESourceController.h"

#include "controllers/common/FormValues.h"
#include "controllers/database/MgeFilters.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXMGESourceController> factory("mge_in");

constexpr char kServerType[] = "_IN_DBServerType";

/// The feature-type list reads the database of the chosen kind, named by \a sourceName.
QString tableListConfig(const QString &sourceName)
{
    return "$[DATASET],SERVER_TYPE,$[_IN_DBServerType],SERVER_NAME," + sourceName
           + ",USER_NAME,$[_IN_DBUserName],PASSWORD,$[_IN_DBPassword],DATABASE_NAME,$[_IN_DBName],"
             "FEATURE_TABLE_NAME,$[_IN_FEATURE_TABLE],CATEGORY_TABLE_NAME,$[_IN_CATEGORY_TABLE]";
}

} // namespace

void QVUXMGESourceController::initForm(model::Form &form)
{
    const std::pair<QString, QString> defaults[] = {
        {"_TEXTTAGS", "yes"},
        {"_IN_DBName", ""},
        {"_XPNDCELL", "yes"},
        {"_SPLIT_MULTITEXT", "yes"},
        {"_IN_UNITS", "IGDS_MASTER_UNITS"},
        {kServerType, "ORACLE"},
        {kServerType, "MDB"},
        {"_IN_FEATURE_TABLE", "feature"},
        {"_IN_CATEGORY_TABLE", "category"},
        {"_DROP_COMPLEX", "no"},
        {"_IN_DBSourceNameMDB", ""},
        {"_IN_DBSourceNameODBC", ""},
        {"_IN_DBSourceNameORACLE", ""},
        {"_IN_DBSourceName", ""},
    };
    for (const auto &[name, value] : defaults)
        form.setDefaultValue(name, value);

    // Each kind switches off the source names of the other two.
    form.addParameter("ACTIVECHOICE", kServerType, tr("Database Type"),
                      "MDB,_IN_DBSourceNameODBC,_IN_DBSourceNameORACLE%"
                      "ODBC,_IN_DBSourceNameMDB,_IN_DBSourceNameORACLE%"
                      "ORACLE,_IN_DBSourceNameMDB,_IN_DBSourceNameODBC");
    form.addParameter("FILENAME_MUSTEXIST", "_IN_DBSourceNameMDB", tr("Access MDB File"),
                      vuxcontrollers::mgeFilter(tr("Access Database Files (*.mdb)"), "*.mdb"));
    form.addParameter("TEXT", "_IN_DBSourceNameODBC", tr("ODBC Data Source"));
    form.addParameter("TEXT", "_IN_DBSourceNameORACLE", tr("Oracle Service Name"));
    model::Parameter *user = form.addParameter("TEXT", "_IN_DBUserName", {});
    model::Parameter *password = form.addParameter("PASSWORD", "_IN_DBPassword", {});
    model::Parameter *tables = form.addParameter("FEATURE_TYPES", "TABLELIST", {},
                                                 tableListConfig("$[_IN_DBSourceNameMDB]"));
    form.addParameter("TEXT", "_IN_FEATURE_TABLE", {});
    form.addParameter("TEXT", "_IN_CATEGORY_TABLE", {});
    form.addParameter("CHECKBOX_WITHLABEL", "_XPNDCELL", tr("Named Cells"), "yes%no");
    form.addParameter("CHECKBOX_WITHLABEL", "EXPAND_UNNAMED_CELLS", tr("Unnamed Cells (group)"),
                      "yes%no");
    form.addParameter("CHECKBOX_WITHLABEL", "PRESERVE_UNNAMEDCELL_INSERTS",
                      tr("Preserve Unnamed Cells (group)"), "yes%no");
    // Three columns of radio buttons.
    form.addParameter("RADIO_GROUP", "_IN_UNITS", tr("Coordinate Units"),
                      "3%" + tr("Master") + ",IGDS_MASTER_UNITS%" + tr("Sub") + ",IGDS_SUB_UNITS%"
                          + tr("UOR") + ",IGDS_UORS");
    form.addParameter("CHECKBOX_WITHLABEL", "_DROP_COMPLEX", tr("Drop Complex Chains/Shapes"),
                      "yes%no");
    form.addParameter("CHECKBOX_WITHLABEL", "_PROPAGATE", tr("Propagate Member Linkages"),
                      "yes%no");
    form.addParameter("CHECKBOX_WITHLABEL", "_SPLIT_MULTITEXT", tr("Split Multi Text"), "yes%no");

    for (model::Parameter *optional : {user, password, tables})
        optional->setOptional(true);
}

void QVUXMGESourceController::initQueryView(QVUXQueryView *view)
{
    updateQuery();
    if (QVUXParameter *type = view->parameterNamed(kServerType)) {
        connect(type, &QVUXParameter::valueChanged, this, &QVUXMGESourceController::updateQuery);
        connect(this, &QVUXController::queryAccepted, this, &QVUXMGESourceController::updateQuery);
    }
}

void QVUXMGESourceController::updateQuery()
{
    const QString type = vuxcontrollers::formValue(form(), kServerType);
    const QString kind = type == "ODBC" || type == "ORACLE" ? type : QString("MDB");
    const QString sourceParameter = "_IN_DBSourceName" + kind;
    setConfigString("TABLELIST", tableListConfig("$[" + sourceParameter + "]"));
    setDefaultValue("_IN_DBSourceName", vuxcontrollers::formValue(form(), sourceParameter));
}
