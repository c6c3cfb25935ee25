/*
 * Runs the modal dialogs that ask the user for a value and hands back the choice, leaving it to
 * the caller to store it in the parameter. Each prompt starts from the parameter or the text it is
 * given, and an empty optional means that there is nothing to store. Choosing an attribute can
 * take two dialogs, the second for the element of a list.
 */
#include "paramform/parameter/ValuePrompts.h"

#include "authoring/conditions/QVUXConditionalDlg.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/completion/QVUXCachedDataModel.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

using namespace ui::param;

namespace {

// Gives true at once if the values are there already. Otherwise the progress dialog is accepted by
// the signal that reading has finished, so false means that it was closed some other way.
bool waitFor(const QVUXCachedDataModel &values, QWidget *parent)
{
    if (values.isDone())
        return true;
    const ScopedDialog<QVUXProgressDialog> progress(
        QVUXParameter::tr("Cached Values"), QVUXParameter::tr("Fetching Values..."), parent);
    // The dialog is the receiver, so the connection ends with it, even though the model lives on.
    QObject::connect(&values, &QVUXCachedDataModel::readingFinished, progress.get(),
                     &QDialog::accept);
    return progress.accepted();
}

} // namespace

std::optional<QString> promptAttribute(QVUXParameter &widget)
{
    const model::Parameter &parameter = *widget.parameter();
    auto *list = new QVUXSelectionWidget({.singleSelection = true, .keepOrder = true});
    list->setItems(sortedAttributes(parameter));
    // The current value is preselected only if it is an attribute; a literal with the same text is
    // not.
    if (parameter.displayValueType() == def::ValueType::Attribute)
        list->setSingleSelection(parameter.displayValueString());

    const std::optional<QStringList> selection =
        QVUXSelectionDialog(list, QVUXParameter::tr("Select Attribute"), &widget);
    // Accepting with nothing selected counts as cancelling.
    if (!selection || selection->isEmpty())
        return std::nullopt;
    // Cancelling this second dialog gives up the whole choice.
    return promptListElement(widget, selection->first());
}

std::optional<QString> promptListElement(QVUXParameter &widget, const QString &name)
{
    return promptListElement(widget.parameter()->captionNoColon(), name, &widget);
}

std::optional<QString> promptListElement(const QString &title, const QString &name, QWidget *parent)
{
    // Plain names return without a dialog, so callers need not test the name first.
    if (!isListAttribute(name))
        return name;
    const ScopedDialog<QVUXListPromptDlg> dialog(title, name, parent);
    if (!dialog.accepted())
        return std::nullopt;
    return dialog->selectedListAttribute();
}

std::optional<QStringList> promptListElements(QVUXParameter &widget, const QStringList &names)
{
    const ScopedDialog<QVUXMultiListPromptDlg> dialog(widget.parameter()->captionNoColon(), names,
                                                      &widget);
    if (!dialog.accepted())
        return std::nullopt;
    return dialog->selectedListAttributes();
}

// The delimiter decides the mode. With "," the literal "a,b" preselects a and b, and the picks are
// joined by "," again; without one, the whole text is a single entry.
std::optional<QString> promptCachedValues(QVUXParameter &widget, const QVUXCachedDataModel &values,
                                          const std::optional<QString> &delimiter)
{
    if (!waitFor(values, &widget))
        return std::nullopt;

    auto *list = new QVUXSelectionWidget({.singleSelection = !delimiter});
    list->setCustomModel(&values);
    const auto &[text, type] = widget.parameter()->displayValue();
    if (type == def::ValueType::Literal)
        list->setSelection(delimiter ? QVUXStringToList(text, *delimiter) : QStringList(text));

    const std::optional<QStringList> selection =
        QVUXSelectionDialog(list, QVUXParameter::tr("Select Value"), &widget);
    if (!selection)
        return std::nullopt;
    const QString value =
        delimiter ? QVUXListToString(*selection, *delimiter) : selection->value(0);
    // An empty selection ends up here as an empty string, from value(0) too, and is reported as no
    // value.
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QString> promptTerminationMessage(QVUXParameter &widget)
{
    model::Form &widgetForm = *widget.parameter()->query();
    // The dialog works on a temporary form that shares the UI context, and widgetForm is updated
    // only after acceptance.
    model::Form form(widgetForm.uiContext());
    const model::Parameter *message = form.addFromGuiType(def::guitype::Type(
        "STRING_ENCODED", {}, "ERR_MSG", {}, QVUXParameter::tr("Termination Message")));

    const ScopedDialog<QVUXQueryDialog> dialog(form, &widget);
    dialog->setWindowTitle(QVUXParameter::tr("Translation Message"));
    if (!dialog.accepted())
        return std::nullopt;
    widgetForm.updateUserParametersOrAttributesFromQuery(form);
    // The parameter was added to the temporary form, so its value is taken before that goes out of
    // scope.
    return message->value();
}

// An empty string is a valid answer here, unlike in promptCachedValues(); only an empty optional
// means cancelled.
std::optional<QString> promptConditional(QVUXParameter &widget, const QString &current)
{
    const ScopedDialog<QVUXConditionalDlg> dialog(&widget, *widget.parameter()->query(), &widget);
    dialog->setValue(current);
    if (!dialog.accepted())
        return std::nullopt;
    return dialog->getValue();
}
