/*
 * Extends the list of choices with a separator and a last entry that opens the way to free typing.
 * Picking that entry stores nothing of its own text: it empties the value and moves the focus to
 * the line edit.
 */
#include "paramwidgets/choices/QVUXParameterFloatOrChoice.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

namespace {
const QVUXParameterRegistration<QVUXParameterFloatOrChoice> registration{"FLOAT_OR_CHOICE",
                                                                         "INT_OR_CHOICE"};
}

QVUXParameterFloatOrChoice::QVUXParameterFloatOrChoice(ui::param::model::Parameter &parameter,
                                                       QWidget *parent)
    : QVUXParameterChoice(parameter, parent, false)
{
    setupUi();
    if (!parameter.optional())
        lineEdit()->setDefaultText(tr("<Type to input a custom numeric value>"));
}

QString QVUXParameterFloatOrChoice::customValueText()
{
    return tr("Custom Value...");
}

void QVUXParameterFloatOrChoice::loadChoices()
{
    QVUXParameterChoice::loadChoices();

    // Qt selects the first item added to an empty combo box and signals it, which would look like
    // a user's choice.
    const QSignalBlocker blocker(comboBox());
    comboBox()->insertSeparator(comboBox()->count());
    comboBox()->addItem(customValueText());
    initializeChoiceMenu();
}

void QVUXParameterFloatOrChoice::updateFromUserInputLiteralValue(const QString &text)
{
    // The entry is known only by its translated text, so both places must take it from
    // customValueText().
    if (text != customValueText()) {
        QVUXParameterChoice::updateFromUserInputLiteralValue(text);
        return;
    }
    setToDisplayValue({});
    lineEdit()->setFocus(Qt::TabFocusReason);
}
