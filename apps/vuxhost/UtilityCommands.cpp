/*
 * Connects the library's small utility dialogs to subcommands. A handler gets the arguments that
 * followed its command's name, makes one main call into the library and turns the outcome into an
 * ExitCode. What the user picked or edited goes to print, and a dialog that returns false gives
 * Failure with nothing printed. The table at the end ties the handlers to their names, argument
 * patterns and summaries.
 */
#include "Command.h"
#include "TextFiles.h"

#include "api/UtilityDialogs.h"
#include "platform/core/QVUXString.h"

using namespace vuxhost;

namespace {

constexpr char kApplicationName[] = "vuxhost";

ExitCode selectItems(const QStringList &items)
{
    QVUXStringArray selection;
    if (!selectionDialog(QVUXStringArray(items), QVUXStringArray(), QVUXStringArray(),
                         QVUXString("Select Items"), false, true, selection, 0))
        return Failure;
    print(selection.toQStringList().join('\n'));
    return Success;
}

ExitCode edit(const QStringList &arguments)
{
    // first() needs a non-empty list, so this relies on run in main.cpp calling accepts() before
    // the handler.
    const QString path = arguments.first();
    const TextFile read = readTextFile(path);
    if (!read.error.isEmpty())
        return fail(read.error);

    QVUXString edited(QString(), QVUXString::utf8Codec);
    if (!textEditDialog(QVUXString(read.text), QVUXString(arguments.value(1)), QVUXString(path),
                        edited, 0))
        return Failure;
    print(edited.toQString());
    return Success;
}

ExitCode message(const QStringList &arguments)
{
    QVUXString text;
    text.set(arguments.first().toLatin1().data());
    showMessage(text, QVUXString(kApplicationName), 0);
    return Success;
}

ExitCode webPage(const QStringList &arguments)
{
    // As given: the dialog says why an address is refused, and needs it to say so.
    return showWebPage(arguments.first().toUtf8().constData()) ? Success : Failure;
}

ExitCode about(const QStringList &)
{
    showAboutDialog(kApplicationName, 0, true);
    return Success;
}

ExitCode support(const QStringList &)
{
    return showContactSupportPage(kApplicationName) ? Success : Failure;
}

ExitCode update(const QStringList &)
{
    // The exit code is Success with or without a newer build; a script has to look for the printed
    // line.
    if (checkForUpdates(nullptr))
        print("A newer build exists.");
    return Success;
}

// These objects are constructed before main's body runs, so main.cpp names none of the handlers.
const Registration registrations[] = {
    {"select", {"ITEM...", "pick from a list and print the choice", selectItems}},
    {"edit", {"FILE [LANGUAGE]", "edit the text of FILE and print the result", edit}},
    {"message", {"TEXT", "show a message", message}},
    {"web-page", {"ADDRESS", "open a page in the browser", webPage}},
    {"about", {"", "show the version", about}},
    {"support", {"", "open the support request page", support}},
    {"update", {"", "check for a newer build", update}},
};

} // namespace
