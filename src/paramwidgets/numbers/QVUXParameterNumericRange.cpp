/*
 * Lets a range be typed as text or set in a dialog built around QVUXNumericRangeView. The dialog
 * works on a form of its own, and the parameter changes only when the dialog is accepted.
 */
#include "paramwidgets/numbers/QVUXParameterNumericRange.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramwidgets/numbers/QVUXNumericRangeView.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterNumericRange> registration{"NUMERIC_RANGE"};

} // namespace

QVUXParameterNumericRange::QVUXParameterNumericRange(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterNumericRange::retranslateUi()
{
    const QString hint = tr("Enter a range of allowed values");
    setLineEditTooltip(hint, hint);
}

bool QVUXParameterNumericRange::doEditDialog(QWidget *parent)
{
    model::Form *form = parameter()->query();
    // With no options set, the view has no precision and reads the text up to the first '%'.
    auto *view = new QVUXNumericRangeView(parameter()->value(), form->uiContext(), {}, nullptr);
    const ScopedDialog<QVUXQueryDialog> dialog(view, parent);
    view->query()->connectQueries(*form);
    dialog->setWindowTitle(tr("Specify Range"));
    if (!dialog.accepted())
        return false;
    // Reached only after acceptance, while the dialog is still in scope; cancelling leaves the old
    // value alone.
    setToValue(view->range());
    return true;
}
