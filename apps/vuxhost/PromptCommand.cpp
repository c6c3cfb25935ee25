#include "Command.h"

#include "api/ParameterPrompt.h"
#include "platform/core/QVUXString.h"

#include <QFile>

using namespace vuxhost;

namespace {

// Goes through a string, because the functions that take a file overwrite it with the result.
ExitCode prompt(const QStringList &arguments)
{
    QFile file(arguments.first());
    if (!file.open(QIODevice::ReadOnly))
        return fail("cannot read " + file.fileName() + ": " + file.errorString());

    QVUXString text;
    text.set(file.readAll().constData());
    const int result = parameterPromptFromString(text, 0, nullptr, nullptr);
    if (result == PromptResult::Cancelled)
        return Failure;
    if (result == PromptResult::NothingToPrompt && text.toQString().isEmpty())
        return fail(file.fileName() + " defines no parameters");
    print(text.toQString());
    return Success;
}

const Registration registration("prompt",
                                {"FILE", "ask for the parameters that FILE defines and print them",
                                 prompt});

} // namespace
