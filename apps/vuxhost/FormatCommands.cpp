/*
 * Puts the dialogs that choose a reader, a writer or both on the command line, along with the
 * settings check and the format guess. The arguments fill a Choice, whose strings serve the dialog
 * both as starting values and as the place for its answers, and printAll() then writes them out.
 * When one of the choosing dialogs returns false, nothing is printed and the command fails.
 */
#include "Command.h"
#include "api/FormatDialogs.h"
#include "platform/core/QVUXString.h"

using namespace vuxhost;

namespace {

/// The strings in which a reader or a writer goes to and fro.
struct Choice
{
    // Callers pass QStringList::value(), so an omitted argument arrives here as an empty string.
    Choice(const QString &format, const QString &dataset, const QString &directives = {})
        : format(format)
        , dataset(dataset)
        , directives(directives)
    {}

    void printAll(const QString &prefix = {}) const
    {
        // The order of this table is the order of the output. It holds references to the members,
        // so it must not outlive the Choice.
        const std::pair<QString, const QVUXString &> fields[] = {
            {"format", format},     {"metafile", metafile},     {"dataset", dataset},
            {"coordsys", coordSys}, {"directives", directives}, {"meta-macros", metaMacros},
            {"ids", idList},
        };
        for (const auto &[name, value] : fields)
            print(prefix + name + ": " + value.toQString());
    }

    QVUXString format;
    QVUXString dataset;
    QVUXString directives;
    QVUXString metafile;
    QVUXString coordSys;
    QVUXString metaMacros;
    QVUXString idList;
};

ExitCode askForReader(const QStringList &arguments)
{
    Choice reader(arguments.value(0), arguments.value(1), arguments.value(2));
    if (!showSourceDialog(reader.format, reader.dataset, QVUXString(), reader.format,
                          reader.metafile, reader.dataset, reader.coordSys, reader.directives,
                          reader.metaMacros, reader.idList, nullptr, 0))
        return Failure;
    reader.printAll();
    return Success;
}

ExitCode askForWriter(const QStringList &arguments)
{
    Choice writer(arguments.value(0), arguments.value(1), arguments.value(2));
    // Unlike the reader's dialog this one takes no idList, so the "ids" line shows that string as
    // it was constructed.
    if (!showDestDialog(writer.format, writer.dataset, QVUXString(), writer.format, writer.metafile,
                        writer.dataset, writer.coordSys, writer.directives, writer.metaMacros,
                        nullptr, 0))
        return Failure;
    writer.printAll();
    return Success;
}

ExitCode askForBoth(const QStringList &arguments)
{
    // The arguments go by position: the first two belong to the reader and the last two to the
    // writer. To preset only the writer, pass two empty strings first.
    Choice reader(arguments.value(0), arguments.value(1));
    Choice writer(arguments.value(2), arguments.value(3));
    if (!showTranslateDialog(reader.format.data(), reader.dataset.data(), writer.format.data(),
                             writer.dataset.data(), "Set Translation Parameters", nullptr, nullptr,
                             reader.format, reader.dataset, reader.metafile, reader.coordSys,
                             reader.directives, reader.metaMacros, reader.idList, writer.format,
                             writer.dataset, writer.metafile, writer.coordSys, writer.directives,
                             writer.metaMacros, 0))
        return Failure;
    reader.printAll("reader ");
    writer.printAll("writer ");
    return Success;
}

ExitCode validateSettings(const QStringList &arguments)
{
    // The usage text only governs how many arguments are accepted, so the word itself is checked
    // here. The comparison is case-sensitive: "Reader" is refused.
    const QString direction = arguments.value(0);
    if (direction != "reader" && direction != "writer")
        return fail("The first argument is either \"reader\" or \"writer\".");

    Choice choice(arguments.value(1), arguments.value(2), arguments.value(3));
    const bool valid = validateSettingsBox(choice.format, choice.dataset, choice.directives, "@",
                                           direction == "reader", 0);
    // Printed before the verdict, so the directives can be seen even when the settings are not
    // valid.
    print(choice.directives.toQString());
    return valid ? Success : fail("The settings are not valid.");
}

ExitCode guess(const QStringList &arguments)
{
    QVUXString format;
    if (!guessFormat(QVUXString(arguments.value(0)), format))
        return fail("No reader is known for this dataset.");
    print(format.toQString());
    return Success;
}

// Built during static initialisation, when each entry adds itself to the command table. For
// "reader|writer FORMAT [DATASET] [DIRECTIVES]", accepts() counts two required words out of four,
// so it takes two to four arguments.
const Registration registrations[] = {
    {"source", {"[FORMAT] [DATASET] [DIRECTIVES]", "ask for a reader and print it", askForReader}},
    {"dest", {"[FORMAT] [DATASET] [DIRECTIVES]", "ask for a writer and print it", askForWriter}},
    {"source-and-dest",
     {"[FORMAT] [DATASET] [FORMAT] [DATASET]", "ask for a reader and a writer at once",
      askForBoth}},
    {"validate-settings",
     {"reader|writer FORMAT [DATASET] [DIRECTIVES]", "check and complete a format's settings",
      validateSettings}},
    {"guess-format", {"DATASET", "print the reader for a dataset's name", guess}},
};

} // namespace
