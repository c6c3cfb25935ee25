/*
 * Lets the user choose layers in a dialog and enters the result as the parameter's text. The menu
 * action calls showDialog(), which runs doEditDialog(). That method hands the current text to the
 * dialog and takes the new one from the same variable.
 */
#include "paramwidgets/datasets/QVUXParameterVornLayer.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/formats/FormatUtil.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/pickers/VornLayerProvider.h"
#include "util/Icons.h"

#include <QMenu>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterVornLayer> registration{"VORN_LAYER"};

} // namespace

QVUXParameterVornLayer::QVUXParameterVornLayer(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterVornLayer::retranslateUi()
{
    setLineEditTooltip(tr("Select an Tramik Layer"), {});
}

// Only the menu is used; without one, no action is added.
void QVUXParameterVornLayer::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu) {
        menu->addAction(getIcon(":/images/choose_layer.png"), tr("Choose Layer..."), this,
                        &QVUXParameterVornLayer::showDialog);
    }
}

void QVUXParameterVornLayer::showDialog()
{
    doEditDialog(this);
}

QString QVUXParameterVornLayer::contextName() const
{
    const QVUXFormatPrompt *prompt = findFormatPrompt();
    return prompt ? model::FormatUtil::instance()->longName(prompt->format())
                  : window()->windowTitle();
}

bool QVUXParameterVornLayer::doEditDialog(QWidget *)
{
    // Also stands in for the caption in the dialog's title when the parameter has none.
    const QString context = contextName();
    const QString caption = parameter()->captionNoColon();
    const auto *settings = definition().settingsIf<def::FileSettings>();
    const QString mode = settings && settings->multiple ? QString("MULTI") : QString("SINGLE");

    const QPointer alive(this);
    QString layers = lineEdit()->text();
    // The dialog has to run before the pointer is tested, as this widget may be destroyed while it
    // is open. Cancelling returns false and leaves the line edit unchanged.
    if (!QVUXVornShowLayerDialog(
            layers, context, tr("Select %1").arg(caption.isEmpty() ? context : caption), mode, this)
        || !alive)
        return false;
    enterText(layers);
    return true;
}
