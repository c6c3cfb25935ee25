#include "paramwidgets/values/QVUXParameterGeometryPick.h"

#include "editors/QVUXParameterEditor.h"
#include "paramform/parameter/QVUXParameterFactory.h"

namespace {

const QVUXParameterRegistration<QVUXParameterGeometryPick> registration{"GEOMETRY_PICK"};

} // namespace

QVUXParameterGeometryPick::QVUXParameterGeometryPick(ui::param::model::Parameter &parameter,
                                                     QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterGeometryPick::retranslateUi()
{
    setLineEditTooltip(tr("Enter a geometry in GeoJSON"), {});
}

bool QVUXParameterGeometryPick::doEditDialog(QWidget *parent)
{
    return QVUXParameterEditor::launchParameterEditor(this, QVUXParameterEditor::ContentsType::Json,
                                                      QVUXParameterEditor::VuxParameterType::Text,
                                                      parent);
}
