/*
 * Registers one widget for three number types and lets the parameter's number settings, not the
 * name of its type, decide whether whole numbers are wanted.
 */
#include "paramwidgets/numbers/QVUXParameterNumber.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramwidgets/numbers/ArithmeticEditorEntry.h"

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterNumber> registration{"INT", "INTEGER", "FLOAT"};

bool takesIntegers(const def::Parameter &definition)
{
    return definition.settingsOrDefault<def::NumberSettings>().integerMultipleOf();
}

} // namespace

QVUXParameterNumber::QVUXParameterNumber(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterNumber::retranslateUi()
{
    setLineEditTooltip(takesIntegers(definition()) ? tr("Enter an integer")
                                                   : tr("Enter a floating point value"),
                       {});
}

void QVUXParameterNumber::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    // Without a value menu there is nowhere to put the entry; the layout is not used.
    if (!menu)
        return;
    using Type = QVUXParameterEditor::VuxParameterType;
    // The settings are looked up when the lambda is called, not when the menu is built.
    addArithmeticEditorEntry(
        *this, *menu, [this] { return takesIntegers(definition()) ? Type::Integer : Type::Float; });
}
