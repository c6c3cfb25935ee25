/*
 * Shows the name of a Vorn coordinate system while the parameter stores its full value. system_ is
 * the link between the two: the dialog or a parsed parameter value fills it, and valueText()
 * builds from it the text to store. The line edit is read-only, so a system is chosen in the
 * dialog, which needs the shared system list to load first. Whether the stored text is wrapped in
 * quotes depends on the parameter's literal type.
 */
#include "paramwidgets/coordsys/QVUXParameterVornCoordSys.h"

#include "paramwidgets/coordsys/VornCoordSysDialog.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/Icons.h"

#include <QMenu>

using namespace ui::param;

namespace {

constexpr char kUnknownName[] = "Unknown";
constexpr int kLongestCaptionInTitle = 50;

const model::StdParameterFactory<QVUXParameterVornCoordSys> factory("VORN_COORDSYS");

} // namespace

QVUXParameterVornCoordSys::QVUXParameterVornCoordSys(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    // The line edit holds just a name, from which the full value could not be rebuilt, so typing
    // is shut off.
    setLineEditReadOnly(true);
    setupUi();
}

void QVUXParameterVornCoordSys::retranslateUi()
{
    setLineEditTooltip(tr("Select a coordinate system"), {});
    setWhatsThis(tr("Press the button to choose from a list of coordinate systems or to see their "
                    "properties."));
    browseButton()->setToolTip(tr("Open the coordinate system gallery"));
}

void QVUXParameterVornCoordSys::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu) {
        menu->addAction(getIcon(":/images/select_coordinate_system.png"),
                        tr("Select Coordinate System..."), this,
                        &QVUXParameterVornCoordSys::showDialog);
    }
}

void QVUXParameterVornCoordSys::showDialog()
{
    doEditDialog(this);
}

QString QVUXParameterVornCoordSys::dialogTitle() const
{
    // A caption of exactly 50 characters still goes into the title; one of 51, or an empty one,
    // gives the general title.
    const QString caption = parameter()->captionNoColon();
    return caption.isEmpty() || caption.size() > kLongestCaptionInTitle
               ? tr("Select Coordinate System")
               : tr("Select '%1'").arg(caption);
}

bool QVUXParameterVornCoordSys::doEditDialog(QWidget *parent)
{
    VornCoordSysList &systems = VornCoordSysList::instance();
    // A list that fails to load is explained to the user, whereas one that loads without entries
    // ends quietly.
    if (!systems.load()) {
        QVUXMessageBox::showInformation(parent, tr("Could not find Vorn coordinate systems"),
                                        tr("Please ensure that a 64-bit Tramik product with "
                                           "Quorvex is installed and licensed."));
        return false;
    }
    if (systems.entries().isEmpty())
        return false;

    // The path lets the dialog open at the current system. Before a system has been set there is
    // no name to look up, and the path is empty.
    const QString currentPath = system_.name.isEmpty() ? QString() : systems.pathFor(system_);
    const QPointer dialog(
        new VornCoordSysDialog(currentPath, parameter()->query()->primaryHelpContext(), parent));
    dialog->setWindowTitle(dialogTitle());
    const QPointer self(this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The selection has to be read before the dialog is deleted. self is tested only afterwards,
    // so the dialog is disposed of even if this widget was destroyed while it was open.
    const VornCoordSysList::Entry *entry = accepted ? dialog->selectedEntry() : nullptr;
    delete dialog;
    if (!entry || !self)
        return false;

    // system_ must be assigned first, because valueText() reads it.
    system_ = entry->value();
    setToDisplayValue(valueText());
    return true;
}

bool QVUXParameterVornCoordSys::isEncoded() const
{
    return definition().literalType == def::LiteralType::Encoded;
}

QString QVUXParameterVornCoordSys::valueText() const
{
    // A system named "Unknown" is stored as no value at all.
    if (system_.name == kUnknownName)
        return {};
    // For a system whose text is a|b|c, an encoded parameter stores a|b|c and any other literal
    // type stores "a|b|c" with the quotes.
    return isEncoded() ? system_.toString() : '"' + system_.toString() + '"';
}

void QVUXParameterVornCoordSys::updateFromUserInputLiteralValue(const QString &)
{
    // The given text is ignored because it is at most the system's name. Passing it on would
    // replace the full value with that name.
    QVUXParameter::updateFromUserInputLiteralValue(valueText());
}

void QVUXParameterVornCoordSys::updateFromLiteralParameterValue()
{
    const QString value = parameter()->displayValueString();
    if (value.isEmpty()) {
        setLineEdit({});
        return;
    }
    // Quotes are taken off the stored value too, so that an encoded parameter holds the same form
    // that valueText() produces.
    if (isEncoded())
        parameter()->setDisplayValue(VornCoordSysValue::unquoted(value));

    // A value that does not parse leaves system_ and the shown name as they were, and no change is
    // announced.
    if (const std::optional<VornCoordSysValue> system = VornCoordSysValue::parse(value)) {
        system_ = *system;
        setLineEdit(system_.name);
        emit valueChanged(parameter()->displayValueString());
    }
}
