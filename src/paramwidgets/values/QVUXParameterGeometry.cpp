/*
 * Keeps a geometry's XML as the parameter's value while the read-only line edit shows a short text
 * for it. A new parameter value and the dialog opened from the edit menu both end in setValue(),
 * which brings the shown text, the stored value and the validator's string into step.
 */
#include "paramwidgets/values/QVUXParameterGeometry.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/pickers/QVUXGeometryDialog.h"
#include "util/Icons.h"

#include <QMenu>

namespace {

const QVUXParameterRegistration<QVUXParameterGeometry> registration{"GEOMETRY"};

} // namespace

QVUXParameterGeometry::QVUXParameterGeometry(ui::param::model::Parameter &parameter,
                                             QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setLineEditReadOnly(true);
    setupUi();
}

void QVUXParameterGeometry::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/set_geometry.png"), tr("Set Geometry..."), this,
                    &QVUXParameterGeometry::showDialog);
}

void QVUXParameterGeometry::setValue(const QString &xmlData, const QString &msg)
{
    showInLineEdit(msg);
    const bool changed = storeUserInput(xmlData, ValueType::Literal);
    // The validator gets the new string before valueChanged goes out, so that listeners do not
    // meet it with the old one.
    getNamedStringValidator()->setString(xmlData);
    if (changed)
        emit valueChanged(xmlData);
}

void QVUXParameterGeometry::updateFromLiteralParameterValue()
{
    const QString xml = parameter()->displayValueString();
    const std::optional<SimpleGeometry> geometry = SimpleGeometry::fromXml(xml);
    // XML that parses is stored as toXml() writes it; anything else is kept unchanged.
    setValue(geometry ? geometry->toXml() : xml, SimpleGeometry::describe(xml));
}

void QVUXParameterGeometry::showDialog()
{
    doEditDialog(this);
}

bool QVUXParameterGeometry::doEditDialog(QWidget *parent)
{
    const ScopedDialog<QVUXGeometryDialog> dialog(parent);
    // Only a literal holds XML, so for another value type the dialog opens without one being set.
    if (parameter()->displayValueType() == ValueType::Literal)
        dialog->setXML(parameter()->displayValueString());
    if (!dialog.accepted())
        return false;
    setValue(dialog->getXML(), dialog->getCurrentPage());
    return true;
}
