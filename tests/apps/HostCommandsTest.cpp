/*
 * Runs the host's generating commands inside the test process and answers their prompts from
 * handlers set up beforehand. Each test then checks the exit code and that no parameter file is
 * left in the temporary folder.
 */
#include "../formatdialogs/PromptActions.h"
#include "formatdialogs/translate/QVUXGeneratePrompt.h"
#include "support/Datasets.h"
#include "support/TestSupport.h"

#include "Command.h"

#include <QDir>

using namespace vuxtest;

namespace {

// Returns only when the command is done, so handlers for its dialogs have to be in place before
// the call.
vuxhost::ExitCode runCommand(const QString &command, const QStringList &arguments = {})
{
    const auto found = vuxhost::commands().find(command);
    EXPECT_NE(found, vuxhost::commands().end()) << command.toStdString();
    return found->second.run(arguments);
}

QStringList parameterFiles()
{
    return QDir(QVUXTempDir()).entryList({"vux-parameters-*"}, QDir::Files);
}

TEST(HostCommands, GeneratingAMappingFileAsksBeforeReplacingAnotherKindOfFile)
{
    const QString notes = writeFile("notes.txt", "my notes\n");
    // The suffix makes the folder look like a file by name, so only a check of what is there can
    // refuse it.
    const QString folder = scratchPath("a folder.vux");
    QDir().mkpath(folder);
    const QString parks = writeParks();
    expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
        choose(child<QVUXFormatPrompt>(prompt, "srcprompt"), "GEOJSON", {parks});
        choose(child<QVUXFormatPrompt>(prompt, "destprompt"), "GEOPACKAGE",
               {scratchPath("parks.gpkg")});
        typePath(prompt, folder);
        // The message is modal and opens within confirm(), so it is announced first.
        expectMessage("is a folder");
        confirm(prompt);
        typePath(prompt, notes);
        // No comes before Yes, because Yes ends the prompt and replaces the file. After No the
        // prompt must still be open and the notes unchanged.
        expectMessage("exists and is not a mapping file", "No");
        confirm(prompt);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(readFile(notes), "my notes\n");
        expectMessage("exists and is not a mapping file", "Yes");
        confirm(prompt);
    });
    EXPECT_EQ(runCommand("generate-mapping"), vuxhost::Success);
    EXPECT_TRUE(readFile(notes).contains("READER_TYPE GEOJSON"));
    EXPECT_THAT(parameterFiles(), testing::IsEmpty());

    // A mapping file is replaced without a question.
    expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) { confirm(prompt); });
    EXPECT_EQ(runCommand("generate-mapping"), vuxhost::Success);
    EXPECT_THAT(parameterFiles(), testing::IsEmpty());
}

TEST(HostCommands, GeneratingAWorkspaceLeavesNoParameterFile)
{
    const QString parks = writeParks();
    expectModal<QVUXGeneratePrompt>([&](QVUXGeneratePrompt &prompt) {
        choose(child<QVUXFormatPrompt>(prompt, "srcprompt"), "GEOJSON", {parks});
        choose(child<QVUXFormatPrompt>(prompt, "destprompt"), "GEOPACKAGE",
               {scratchPath("parks.gpkg")});
        confirm(prompt);
    });
    EXPECT_EQ(runCommand("generate-workspace"), vuxhost::Success);
    EXPECT_THAT(parameterFiles(), testing::IsEmpty());
}

} // namespace
