/*
 * Reads a parameter file into a string, lets the library prompt for its parameters, and prints the
 * resulting text. The file itself stays unchanged.
 */
#include "Command.h"
#include "TextFiles.h"

#include "api/ParameterPrompt.h"
#include "platform/core/QVUXString.h"

using namespace vuxhost;

namespace {

// Goes through a string, because the functions that take a file overwrite it with the result.
ExitCode prompt(const QStringList &arguments)
{
    const QString path = arguments.first();
    const TextFile read = readTextFile(path);
    if (!read.error.isEmpty())
        return fail(read.error);

    QVUXString text(read.text);
    const int result = parameterPromptFromString(text, 0, nullptr, nullptr);
    if (result == PromptResult::Cancelled)
        return Failure;
    // Having nothing to prompt is a failure only if the text is empty too. Otherwise the text is
    // printed without a question having been asked.
    if (result == PromptResult::NothingToPrompt && text.toQString().isEmpty())
        return fail(path + " defines no parameters");
    print(text.toQString());
    return Success;
}

const Registration registration("prompt",
                                {"FILE", "ask for the parameters that FILE defines and print them",
                                 prompt});

} // namespace
