#include "controllers/designfile/QVUXGML2DestinationController.h"

#include "controllers/common/FormValues.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXGML2DestinationController> factory("gml2_out");

constexpr char kSchemaMode[] = "_OUT_SCHEMA_MODE";
constexpr char kMetafile[] = "METAFILE";
constexpr char kVornProfile[] = "VORN_GML";

QString metafileFor(const QString &schemaMode)
{
    return schemaMode == kVornProfile ? QString(kVornProfile) : QString("GML2");
}

} // namespace

void QVUXGML2DestinationController::initForm(model::Form &form)
{
    form.setDefaultValue(kSchemaMode, "CREATE");
    form.setDefaultValue(kMetafile, "GML2");
    // One column of radio buttons.
    const QString config =
        QStringList{"1", tr("Fixed Schema") + ",FIXED", tr("VUX Profile") + ",CREATE",
                    tr("Vorn Profile") + "," + kVornProfile}
            .join('%');
    form.addParameter("RADIO_GROUP", kSchemaMode, tr("Schema Mode"), config);
    form.setDefaultValue(kMetafile, metafileFor(form.toDict().value(kSchemaMode)));
}

void QVUXGML2DestinationController::initQueryView(QVUXQueryView *view)
{
    if (QVUXParameter *mode = view->parameterNamed(kSchemaMode))
        connect(mode, &QVUXParameter::valueChanged, this,
                &QVUXGML2DestinationController::setMetafile);
}

void QVUXGML2DestinationController::setMetafile()
{
    setDefaultValue(kMetafile, metafileFor(vuxcontrollers::formValue(form(), kSchemaMode)));
}
