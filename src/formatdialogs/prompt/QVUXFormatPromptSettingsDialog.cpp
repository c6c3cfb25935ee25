// The dialog behind "Parameters...".

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/FormatDefaults.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXController.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/formats/FormatUtil.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "util/Icons.h"

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

using namespace ui::param;
using SettingName::kNetworkAuthentication;

/// A controller's dialog may or may not take over the view, and a parent may go while it runs.
struct QVUXFormatPrompt::SettingsDialog
{
    void destroy() const
    {
        // If deleting the dialog takes the view with it, the second pointer has become null and
        // deleting it does nothing.
        delete dialog;
        delete view;
    }

    QPointer<QDialog> dialog;
    QPointer<QVUXQueryView> view;
};

namespace {

constexpr char kAuthenticationState[] = "NETWORK_AUTHENTICATION_VUX_STATE";

/// The format's defaults were made without the authenticator, which comes and goes with the
/// dataset.
void updateAuthenticationDefaults(const QVUXQueryView &view, FormatDefaults defaults,
                                  bool useSession)
{
    QVUXParameter *widget = view.parameterNamed(kNetworkAuthentication);
    if (!widget) {
        // Defaults for a setting that the form no longer has would linger, so its value and its
        // widget state are both withdrawn.
        defaults.removeShippedValues({kNetworkAuthentication, kAuthenticationState});
        return;
    }
    // Added before the starting values are read, so that these include the authenticator along
    // with anything remembered for the session.
    defaults.addShippedValues({{kNetworkAuthentication, widget->parameter()->value()},
                               {kAuthenticationState, widget->getDefaultGuiState()}});

    const FormatDefaults::Values values = defaults.startingValues(useSession);
    if (values.contains(kNetworkAuthentication)) {
        widget->parameter()->setValue(values[kNetworkAuthentication]);
        // The widget has a state besides its value, so both are restored before it is redrawn from
        // the parameter.
        widget->setCurrentGuiState(values[kNetworkAuthentication], values[kAuthenticationState]);
        widget->updateFromParameter();
    }
}

void applyConnectionSettingsOnly(QVUXQueryView &view)
{
    const QVUXParameter *connection = view.parameterNamed("VUX_CONNECTION_GROUP");
    // Without a connection group there is nothing to single out, and the view stays complete.
    if (!qobject_cast<const QVUXParameterGroup *>(connection))
        return;
    for (QVUXParameterGroup *group : view.findChildren<QVUXParameterGroup *>()) {
        // Groups inside a group box of the view are left alone, so those nested in the connection
        // group remain visible.
        if (group != connection && !view.isAncestorOf(QVUXGroupBoxContainingWidget(group)))
            group->hide();
    }
}

} // namespace

bool QVUXFormatPrompt::showSettingsBox(QWidget *parent)
{
    // Also refuses a second call that arrives while the dialog's event loop is running.
    if (!hasEditableSettings() || settingsDialogOpen_)
        return false;
    const bool buttonHadFocus = settingsButton_->hasFocus();
    // Set before the dialog is created, so that signals sent meanwhile do not make
    // instantiateSettingsBox build another view on the same form.
    settingsDialogOpen_ = true;
    settingsButton_->setEnabled(false);
    // The dialog should open with the dataset as it now stands in the prompt.
    updateDatasetInQuery();

    const SettingsDialog box = createSettingsDialog(parent ? parent : this);
    // Taken after the dialog is built, so a cancel undoes the user's edits but not what building
    // the view did to the form.
    const Values before = settingsForm_->toInternalDict();
    const QPointer self(this);
    const bool accepted = box.dialog->exec() == QDialog::Accepted;
    // If the prompt has gone, no member may be touched; the box is a local copy and can still be
    // cleaned up.
    if (!self) {
        box.destroy();
        return false;
    }

    // Reads validity from the view the user has just left, so it has to happen before the box is
    // destroyed.
    if (accepted && box.view)
        updateSettingsBoxValidator(*box.view);
    // The view goes before the flag is cleared, so a new one cannot be built on the form while
    // this one still exists.
    box.destroy();
    settingsDialogOpen_ = false;
    if (accepted) {
        updateDatasetFromSettingBox();
    } else {
        // Values were written to the form while the dialog was open, so a cancel puts the old ones
        // back and has the form checked again.
        settingsForm_->setValues(before);
        invalidateSettingsBox();
    }

    // Enables the button again, which was switched off above. That took away its focus, so the
    // focus is returned afterwards.
    updateSettingsButton();
    if (buttonHadFocus)
        settingsButton_->setFocus();
    if (accepted)
        emit settingBoxAccepted();
    return accepted;
}

QVUXFormatPrompt::SettingsDialog QVUXFormatPrompt::createSettingsDialog(QWidget *parent)
{
    using Help = model::FormatUtil::HelpContentType;
    const model::FormatUtil *formats = model::FormatUtil::instance();
    const QString helpContext =
        formats->helpContext(format(), isSource_ ? Help::ReaderParameters : Help::WriterParameters);
    // Has to run before a view is built, so that the dialog shows the authenticator if the dataset
    // calls for it.
    const bool authenticationChanged = updateSettingsNetworkAuthentication();

    SettingsDialog box = createControllerDialog(helpContext);
    // The controller's dialog is preferred. If there is none, a view may still have been made for
    // the attempt, and it is destroyed before the standard dialog builds its own.
    if (!box.dialog) {
        box.destroy();
        box = createStandardDialog(helpContext, parent);
        if (authenticationChanged)
            updateAuthenticationDefaults(*box.view, {format(), isSource_}, useSessionDefaults_);
    }

    box.dialog->setWindowTitle(tr("%1 Parameters").arg(formats->longName(format())));
    box.dialog->setWindowIcon(isSource_ ? getIcon(":/images/reader.png")
                                        : getIcon(":/images/writer.png"));
    if (showConnectionSettingsOnly_ && box.view)
        applyConnectionSettingsOnly(*box.view);
    return box;
}

QVUXFormatPrompt::SettingsDialog
QVUXFormatPrompt::createControllerDialog(const QString &helpContext)
{
    const QString name = settingsForm_->controllerName();
    // A form with a layout name gets the standard dialog even if it names a controller.
    if (name.isEmpty() || !settingsForm_->layoutName().isEmpty())
        return {};

    SettingsDialog box{nullptr, new QVUXQueryView(*settingsForm_, this, this)};
    adoptSettingsView(*box.view);
    // If the controller is not found, the box goes back with a view but no dialog, and the caller
    // falls back on the standard one.
    if (QVUXController *controller = box.view->controller())
        box.dialog = controller->createSettingsDialog(helpContext, this);
    else
        QVUXLogManager::instance()->logWarning(
            QString("QVUXFormatPrompt::showSettingsBox: No controller found with name '%1'")
                .arg(name));
    return box;
}

QVUXFormatPrompt::SettingsDialog QVUXFormatPrompt::createStandardDialog(const QString &helpContext,
                                                                        QWidget *parent)
{
    // Stored in the form before the dialog is constructed from it.
    settingsForm_->setHelpContexts(
        {{helpContext, tr("%0 Help").arg(model::FormatUtil::instance()->longName(format()))}});
    auto *dialog = new QVUXQueryDialog(*settingsForm_, parent, this);
    if (!showSpatialSettings_)
        dialog->queryView()->hideParameter("USE_SEARCH_ENVELOPE");
    // Applies the hidden settings to this view as well, as is done for the controller's.
    adoptSettingsView(*dialog->queryView());
    return {dialog, dialog->queryView()};
}
