/*
 * Adds a menu entry that opens the arithmetic editor, for parameters that can refer to attributes.
 */
#include "paramwidgets/numbers/ArithmeticEditorEntry.h"

#include "paramform/parameter/QVUXParameter.h"

#include <QMenu>

void addArithmeticEditorEntry(QVUXParameter &widget, QMenu &menu,
                              std::function<QVUXParameterEditor::VuxParameterType()> type)
{
    if (!widget.parameter()->supportsAttributeReference())
        return;
    // The widget is the connection's context, so Qt drops the connection when it is destroyed and
    // the captured reference is not used afterwards. The type is asked for at each click.
    menu.addAction(QVUXParameter::icon(QVUXParameter::Icon::ArithmeticEditor),
                   QVUXParameter::tr("Open Arithmetic Editor..."), &widget,
                   [&widget, type = std::move(type)] {
                       QVUXParameterEditor::launchParameterEditor(
                           &widget, QVUXParameterEditor::ContentsType::Default, type());
                   });
}
