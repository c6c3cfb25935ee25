#pragma once

#include "platform/paramdef/PromptReturn.h"
#include "vuxprompter_export.h"

#include <QString>

class IVUXString;

namespace ui::param::def {
class IUIContext;
}

/// What the prompt functions return.
namespace PromptResult {
enum Code : int {
    Cancelled = 0, ///< or failed: the text could not be read, or the result not written
    Accepted = 1,
    Next = 100,           ///< accepted, and the text has a "GUI MORE" line
    NothingToPrompt = 101 ///< no dialog was shown; the values were still written back
};
}

/// The exported functions' name for the prompt's report.
using ParameterPromptResults = PromptReturn;

// Each function shows definition lines as a form in a modal dialog over the native window `parent`
// (0 for none). Unless it is cancelled, it replaces the definition text, in the file or the string,
// by alternating name and value lines. The context and the results may be null.
extern "C" {

/// missingOnly drops the parameters that have a value, guiOnly the macros that have no GUI line.
VUXPROMPTER_EXPORT int parameterPrompt(QString &textOrPath, bool isFile, bool missingOnly,
                                       bool guiOnly, quint64 parent,
                                       ui::param::def::IUIContext *context,
                                       ParameterPromptResults *results);

VUXPROMPTER_EXPORT int parameterPromptFromFile(const char *path, quint64 parent,
                                               ui::param::def::IUIContext *context);

VUXPROMPTER_EXPORT int parameterPromptFromString(IVUXString &text, quint64 parent,
                                                 ui::param::def::IUIContext *context,
                                                 ParameterPromptResults *results);

VUXPROMPTER_EXPORT int parameterPromptGUIOnlyFromFile(const char *path, quint64 parent,
                                                      ui::param::def::IUIContext *context);

VUXPROMPTER_EXPORT int promptMissingParameters(const char *path, quint64 parent);
}
