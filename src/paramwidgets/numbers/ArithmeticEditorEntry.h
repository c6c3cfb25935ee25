#pragma once

#include "editors/QVUXParameterEditor.h"

#include <functional>

class QMenu;

/// Adds "Open Arithmetic Editor..." to the value menu of a widget whose value may refer to
/// attributes. The type is asked for each time, since the parameter's may change.
void addArithmeticEditorEntry(QVUXParameter &widget, QMenu &menu,
                              std::function<QVUXParameterEditor::VuxParameterType()> type);
