/*
 * Serves both "igds_in" and "dgnv8_in", deriving USE_LEVEL_NAMES from METAFILE once at setup and
 * again whenever METAFILE changes. A form without METAFILE gets neither the connection nor the
 * default.
 */
#include "controllers/designfile/QVUXIgdsSourceController.h"

#include "controllers/common/FormValues.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"

namespace {

const QVUXControllerFactoryImp<QVUXIgdsSourceController> igdsFactory("igds_in");
const QVUXControllerFactoryImp<QVUXIgdsSourceController> dgnV8Factory("dgnv8_in");

constexpr char kMetafile[] = "METAFILE";

} // namespace

void QVUXIgdsSourceController::initQueryView(QVUXQueryView *view)
{
    QVUXParameter *metafile = view->parameterNamed(kMetafile);
    if (!metafile)
        return;
    connect(metafile, &QVUXParameter::valueChanged, this, &QVUXIgdsSourceController::updateQuery);
    updateQuery();
}

void QVUXIgdsSourceController::updateQuery()
{
    static const QStringList byName = {"designNames", "designScanLevelNames", "dgnv8Names",
                                       "dgnv8ScanLevelNames"};
    // The match is exact and case-sensitive: "dgnv8Names" gives YES, while a value outside the
    // list, an empty one included, gives NO.
    const bool names = byName.contains(vuxcontrollers::formValue(form(), kMetafile));
    setDefaultValue("USE_LEVEL_NAMES", names ? QString("YES") : QString("NO"));
}
