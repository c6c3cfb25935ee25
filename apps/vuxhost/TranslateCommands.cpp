/*
 * Runs translations, generated mapping files and batch scripts from the command line. A command
 * collects its input from the arguments or a dialog, starts the translator of a Run, and calls
 * wait(), which keeps the event loop turning and converts the recorded result into an exit code.
 * Files made for a single run are removed only after wait() has returned. Making a custom format
 * is the exception: it needs no Run.
 */
#include "Command.h"

#include "api/GenerateDialogs.h"
#include "formatdialogs/batch/QVUXBatchDeployWizard.h"
#include "formatdialogs/customformats/QVUXCustomFormatManager.h"
#include "formatdialogs/translate/QVUXTranslationProgress.h"
#include "formatdialogs/translate/QVUXTranslator.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXString.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "util/QuotedLists.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace vuxhost;
using Result = QVUXTranslator::Result;

namespace {

/// A translator whose log goes to the standard output, and whose runs a window shows. After a
/// failure or a cancel, the window stays until it is closed.
class Run
{
public:
    Run()
    {
        QObject::connect(&progress_, &QVUXTranslationProgress::runEnded, &progress_,
                         [this](Result result) {
                             // wait() goes on while the window is visible, so closing it here is
                             // what lets a successful run end without the user.
                             if (result == Result::Success)
                                 progress_.close();
                         });
        // The log manager is shared and outlives this object. With the translator as context, the
        // connection ends along with the Run.
        QObject::connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, &translator,
                         [](QVUXLogLevel level, const QString &line) {
                             if (level != QVUXLogLevel::Status)
                                 print(line);
                         });
        const auto note = [this](Result result) { result_ = result; };
        // Generating, translating and writing a batch file each report their end by a signal of
        // their own. All three store into result_, so the last one to arrive decides the exit
        // code.
        for (const auto done : {&QVUXTranslator::generationDone, &QVUXTranslator::translationDone,
                                &QVUXTranslator::batchFileCreationDone})
            QObject::connect(&translator, done, note);
    }

    ExitCode wait()
    {
        // Sleeps until events arrive, then tests again. Both conditions are needed: the window may
        // stay open after the translator has stopped.
        while (translator.isRunning() || progress_.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (result_ == Result::Aborted)
            return Cancelled;
        return result_ == Result::Success ? Success : Failure;
    }

    QVUXTranslator translator;

private:
    // Must stay declared after the translator, which it is built from; it is also destroyed before
    // it.
    QVUXTranslationProgress progress_{translator};
    // Starts as Failure, so a run that ends without any of the done signals does not count as a
    // success.
    Result result_ = Result::Failure;
};

// Resolves relative paths against the current folder. A dataset with "://" in it is a URL and
// stays as given.
QStringList absolutePaths(QStringList paths)
{
    for (QString &path : paths) {
        if (!path.contains("://"))
            path = QFileInfo(path).absoluteFilePath();
    }
    return paths;
}

// The mode is a template argument so that each instance is a plain function with the signature
// that Command::run expects.
template<TranslationPromptMode mode>
ExitCode translate(const QStringList &datasets)
{
    Run run;
    run.translator.translateWithPrompt(mode, true, {}, QVUXJoinQuotedList(absolutePaths(datasets)));
    return run.wait();
}

ExitCode generate(const QVUXString &parameterFile, const QVUXString &generatedFile)
{
    Run run;
    run.translator.generate({parameterFile.toQString()});
    const ExitCode code = run.wait();
    // The dialog made it for this run alone.
    QFile::remove(parameterFile.toQString());
    if (code == Success)
        print(generatedFile.toQString());
    return code;
}

/// The arguments after the mapping file are pairs of a macro's name and its value.
ExitCode runMappingFile(const QStringList &arguments)
{
    // The mapping file plus whole pairs makes an odd count: three arguments are a file, a name and
    // a value, while with two a name lacks its value.
    if (arguments.size() % 2 == 0)
        return fail("each macro needs a value");
    Run run;
    run.translator.run(
        {.mappingFile = absolutePaths(arguments.mid(0, 1)).first(), .macros = arguments.mid(1)});
    return run.wait();
}

ExitCode generateMapping(const QStringList &)
{
    QVUXString parameterFile, mappingFile, sourceFolder;
    return generateMappingFile(parameterFile, mappingFile, sourceFolder, 0)
               ? generate(parameterFile, mappingFile)
               : Failure;
}

ExitCode generateWorkspace(const QStringList &arguments)
{
    QVUXString parameterFile(arguments.value(0)), workspace;
    return generateWorkspaceFile(parameterFile, workspace, 0) ? generate(parameterFile, workspace)
                                                              : Failure;
}

ExitCode deployBatch(const QStringList &arguments)
{
    const QString workspace = absolutePaths(arguments).first();
    // An unreadable file counts as one without lines, and so ends in the failure message below.
    const QStringList lines = QVUXReadEngineFile(workspace).value_or(QStringList());
    // Gives the rest of the first line with this start as a list of one, or an empty list if there
    // is none: "READER_TYPE ABC" yields {"ABC"}. The space that ends each start keeps longer
    // keywords from matching.
    const auto after = [&lines](const QString &start) {
        for (const QString &line : lines) {
            if (line.startsWith(start))
                return QStringList(line.mid(start.size()));
        }
        return QStringList();
    };
    const QStringList reader = after("READER_TYPE ");
    const QStringList writer = after("WRITER_TYPE ");
    if (reader.isEmpty() || writer.isEmpty())
        return fail(workspace + " is no workspace with a reader and a writer");

    QVUXBatchDeployWizard wizard(reader, reader, after("READER_KEYWORD "), {"SourceDataset"},
                                 after("DEFAULT_MACRO SourceDataset "), writer, writer, writer,
                                 {"DestDataset"}, after("DEFAULT_MACRO DestDataset "), workspace,
                                 QVUXEnginePath());
    // Finish closes the wizard only once its scripts are written.
    if (wizard.exec() != QDialog::Accepted)
        return Cancelled;
    const QString script = wizard.getExecuteFileName();
    // The wizard was accepted but names no script to run now, which is a success.
    if (script.isEmpty())
        return Success;
    Run run;
    run.translator.runScript(script);
    const ExitCode code = run.wait();
    QFile::remove(script);
    return code;
}

ExitCode createCustomFormat(const QStringList &)
{
    return QVUXCustomFormatManager::instance()->createCustomFormat(nullptr) ? Success : Cancelled;
}

// The "..." in a usage text lifts the upper limit in accepts(), so translate takes no dataset or
// any number of them.
const Registration registrations[] = {
    {"translate",
     {"[DATASET...]", "ask for a translation, run it and print its log",
      translate<TranslationPromptMode::Translate>}},
    {"batch-script",
     {"[DATASET...]", "ask for a translation and save it as a batch file",
      translate<TranslationPromptMode::BatchScript>}},
    {"run",
     {"MAPPING_FILE [MACROS...]",
      "run a mapping file or workspace, with pairs of macro names and values", runMappingFile}},
    {"generate-mapping", {"", "generate a mapping file", generateMapping}},
    {"generate-workspace",
     {"[DATASET]", "generate a workspace and print its path", generateWorkspace}},
    {"batch-deploy", {"WORKSPACE", "run a workspace over many datasets", deployBatch}},
    {"custom-format", {"", "make a custom format", createCustomFormat}},
};

} // namespace
