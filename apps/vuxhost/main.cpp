// An example host: a thin program over the exported functions, with a subcommand for each dialog.

#include "Command.h"
#include "Photographer.h"

#include "api/DialogApi.h"
#include "platform/core/QVUXThemeSettings.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

using namespace vuxhost;

namespace {

QString commandList()
{
    QString text = "Commands:\n";
    // Name and arguments are padded to 32 characters to line up the summaries: "select ITEM..."
    // has 14, so 18 spaces follow. A longer entry is not cut and pushes its summary to the right.
    for (const auto &[name, command] : commands())
        text += "  " + (name + ' ' + command.arguments).leftJustified(32) + ' ' + command.summary
                + '\n';
    return text;
}

bool hasDisplay()
{
    const auto variables = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    // One non-empty variable is enough, and one that is set but empty counts as missing.
    return !std::all_of(variables.begin(), variables.end(), qEnvironmentVariableIsEmpty);
}

void dropOffscreenComplaints(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

ExitCode takeScreenshot(const Command &command, const QStringList &arguments, const QString &path)
{
    // Made before the command runs, because run blocks while its dialog is open. The command's own
    // exit code is dropped: the saved picture decides the result.
    Photographer photographer(path);
    qInstallMessageHandler(dropOffscreenComplaints);
    command.run(arguments);
    return photographer.succeeded() ? Success : fail("no picture was saved to " + path);
}

ExitCode run(bool onDisplay)
{
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption screenshot("screenshot",
                                        "Save a picture of the first dialog and exit.", "PNG");
    const QCommandLineOption dark("dark", "Use the dark palette.");

    QCommandLineParser parser;
    parser.addOptions({help, screenshot, dark});
    parser.addPositionalArgument("COMMAND", "One of the commands below.",
                                 "[COMMAND [ARGUMENT...]]");
    // parse, unlike process, returns on an error instead of ending the program, so main still
    // reaches cleanupDialogs.
    if (!parser.parse(QApplication::arguments())) {
        fail(parser.errorText());
        return BadUsage;
    }

    const QString usage = parser.helpText() + '\n' + commandList();
    if (parser.isSet(help)) {
        print(usage.trimmed());
        return Success;
    }

    const QStringList arguments = parser.positionalArguments().mid(1);
    // With no positional arguments, value falls back to the default command and mid(1) gives it an
    // empty list.
    const auto found = commands().find(parser.positionalArguments().value(0, kDefaultCommand));
    if (found == commands().end() || !found->second.accepts(arguments)) {
        std::fputs(qPrintable(usage), stderr);
        return BadUsage;
    }

    if (parser.isSet(dark))
        QVUXThemeSettings::applyDarkTheme();
    if (parser.isSet(screenshot))
        return takeScreenshot(found->second, arguments, parser.value(screenshot));
    return onDisplay ? found->second.run(arguments) : fail("there is no display; try --screenshot");
}

} // namespace

int main(int argc, char **argv)
{
    // Asked before the variable is set below; afterwards hasDisplay would find it and answer true.
    // Qt reads it as the application starts, so it must be in place before initDialogs.
    const bool onDisplay = hasDisplay();
    if (!onDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    initDialogs("", argc, argv, nullptr);
    const ExitCode code = run(onDisplay);
    cleanupDialogs();
    return code;
}
