/*
 * Carries out commands, each a list of words whose first one decides what runs: a parameter file,
 * a command file, a script, a name check, a generated mapping or a translation. Files and scripts
 * come back into execute for the commands they hold, so the depth, the command count, the call
 * stack and the log settings span the whole nest. Errors travel as exceptions to the nearest
 * execute, which logs them and returns an exit code. A BatchEnd also sets a flag that makes later
 * commands fail at once.
 */
#include "vux/engine/Engine.h"

#include "platform/engine/ControlFiles.h"
#include "vux/engine/EngineError.h"
#include "vux/engine/Options.h"
#include "vux/engine/TclInterpreter.h"
#include "vux/engine/mapping/Generator.h"
#include "vux/engine/mapping/MappingFile.h"
#include "vux/engine/writing/Translation.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cstdio>

#include <cstdlib>

namespace vuxengine {
namespace {

/// Command files, parameter files and scripts that call each other.
constexpr int kMaximumDepth = 16;
constexpr char kGenerate[] = "Generate";
constexpr char kParameterFile[] = "PARAMETER_FILE";
constexpr char kCommandFile[] = "COMMAND_FILE";
constexpr char kValidateName[] = "VALIDATE_NAME";

constexpr char kUsage[] = R"(The command is incomplete. Usage:
  vux <mapping file, workspace or Tcl script> [options]
  vux Generate <source format> <destination format> <source dataset> <output file> [options]
  vux PARAMETER_FILE <file> [options]
  vux COMMAND_FILE <file> [options]
  vux VALIDATE_NAME <script> <name> <yes on the first round, else no>)";

/// How many words come before the options of the command that begins with \a first.
int commandLength(const QString &first)
{
    // The count includes the first word itself. Of the seven words `Generate A B in out NAME
    // value`, five are the command and the last two go to Options::parse. Any unknown first word
    // counts as a path, with a length of 1.
    if (first == kGenerate)
        return 5;
    if (first == kValidateName)
        return 4;
    return first == kParameterFile || first == kCommandFile ? 2 : 1;
}

/// A failure after which no further command of the batch runs, be it in a command file or a script.
class BatchEnd : public EngineError
{
public:
    using EngineError::EngineError;
};

/// The lines of a file that hold a command, by their numbers.
QList<std::pair<int, QString>> commandLines(const QString &path)
{
    QString error;
    const auto lines = QVUXReadEngineFileLines(path, &error);
    if (!lines)
        throw EngineError(QString("Unable to read the file '%1'. %2").arg(path, error));
    // The second \s matters: without it the match could step back and take a blank before a # for
    // the start of a command.
    static const QRegularExpression command(R"(^\s*[^#\s])");
    QList<std::pair<int, QString>> found;
    // Numbers start at 1 and count the skipped lines too, so that a message names the line as an
    // editor shows it.
    for (int i = 0; i < lines->size(); ++i) {
        if (lines->at(i).contains(command))
            found.append({i + 1, lines->at(i)});
    }
    return found;
}

/// The text of a progress line. It names a file, so nothing in it is evaluated.
std::optional<QString> progressText(const QString &line)
{
    // The capture is lazy, so that a closing \n stays out of it: `INCLUDE [puts_real "\nStep
    // 1\n"]` gives `Step 1`.
    static const QRegularExpression progress(
        R"(^INCLUDE \[puts_real "(?:\\n)?(.*?)(?:\\n)?" *\]\s*$)");
    const auto match = progress.match(line);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

// The search moves on by one word, not by pairs, because options begin at a different place in
// each kind of command: at word 1 after a mapping file, at word 5 after Generate. Canonical paths
// make two spellings of one file a single entry.
QSet<QString> sourceFilesOf(const QList<std::pair<int, QString>> &lines)
{
    static const QRegularExpression sourceOption(R"(^(--SourceDataset.*|\+.*DATASET)$)");
    QSet<QString> files;
    for (const auto &[number, line] : lines) {
        const QStringList words = QVUXSplitCommandLine(line);
        for (int i = 1; i + 1 < words.size(); ++i) {
            if (words[i].contains(sourceOption))
                files << QFileInfo(words[i + 1]).canonicalFilePath();
        }
    }
    return files;
}

/// Sources of one name from several folders end in one file, unless the tree is recreated.
void warnOfSharedDestinations(const QStringList &words, QSet<QString> &seen, EngineLog &log)
{
    for (int i = 1; i + 1 < words.size(); ++i) {
        const QString &destination = words[i + 1];
        if (!words[i].startsWith("--DestDataset"))
            continue;
        // Only an existing regular file counts, so several runs may share a destination folder
        // without a warning.
        if (seen.contains(destination) && QFileInfo(destination).isFile()) {
            log.warning(
                QString("An earlier run of this batch has also written to '%1'.").arg(destination));
        }
        seen << destination;
    }
}

void save(const QString &path, const QStringList &lines)
{
    // QSaveFile replaces the target only in commit, so a failed write leaves an earlier file as it
    // was.
    QSaveFile file(path);
    const QString text = QString(kEncodingLine) + '\n' + lines.join('\n') + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw EngineError(QString("Unable to write '%1': %2").arg(path, file.errorString()));
}

} // namespace

int Engine::execute(const QStringList &words)
{
    // Both guards stand outside the try block, so they act after the catch blocks: an error is
    // still logged with the settings of the command that failed, and only then do the caller's
    // settings return.
    const QScopedValueRollback depth(depth_, depth_ + 1);
    const auto restoreLog =
        qScopeGuard([this, outer = log_.settings()] { log_.setSettings(outer); });
    try {
        // The error that ended the batch is in the log already, so later commands fail without a
        // message.
        if (batchEnded_)
            return EXIT_FAILURE;
        // The count covers nested commands and is not reset between calls: 100,000 commands run
        // and the next one ends the batch.
        if (++commands_ > kMaximumCommands) {
            throw BatchEnd(place()
                           + QString("The batch would run more than %1 commands, the most that "
                                     "one run carries out. The batch ends.")
                                 .arg(kMaximumCommands));
        }
        const int length = commandLength(words.value(0));
        if (words.size() < length)
            throw EngineError(kUsage);
        // Each file adds one level to the command that runs it; what else nests, as a script that
        // validates a name, is bounded alike.
        if (depth_ > kMaximumDepth + 1)
            throw EngineError("The command files and scripts call each other without end.");

        const Options options = Options::parse(words.mid(length));
        // The options are laid over the settings of the caller, so a command inside a file
        // inherits the file's log unless it names its own.
        log_.setSettings(log_.settings().with(options));
        return dispatch(words.mid(0, length), options);
    } catch (const BatchEnd &error) {
        // An outer execute can receive a BatchEnd for a failure that an inner one has logged. The
        // flag keeps it from being logged twice.
        if (!batchEnded_)
            log_.error(QString::fromUtf8(error.what()));
        batchEnded_ = true;
        return EXIT_FAILURE;
    } catch (const std::exception &error) {
        log_.error(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}

QString Engine::place() const
{
    // The empty text lets callers put place() before any message, also for a command that comes
    // from no file.
    if (callStack_.isEmpty())
        return {};
    const Frame &frame = callStack_.last();
    return frame.line > 0 ? QString("In '%1', line %2: ").arg(frame.file).arg(frame.line)
                          : QString("In '%1': ").arg(frame.file);
}

void Engine::enter(const QString &path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    // Canonical paths resolve symbolic links, so a file that calls itself by another name is found
    // too. A missing file has no canonical path and skips this test.
    if (!canonical.isEmpty()) {
        for (const Frame &frame : std::as_const(callStack_)) {
            if (frame.file == canonical) {
                throw BatchEnd(place()
                               + QString("'%1' is running already, and a file that calls itself "
                                         "would never end. The batch ends.")
                                     .arg(path));
            }
        }
    }
    // Sixteen frames fit and the 17th is refused. This fails only the one command, while a file
    // that calls itself ends the batch. The new frame is not on the stack yet, so place() names
    // the caller.
    if (callStack_.size() >= kMaximumDepth) {
        throw EngineError(place()
                          + QString("'%1' would be the %2th command file, parameter file or script "
                                    "that call each other; at most %3 may.")
                                .arg(path)
                                .arg(kMaximumDepth + 1)
                                .arg(kMaximumDepth));
    }
    callStack_.append({canonical.isEmpty() ? file.absoluteFilePath() : canonical, 0});
}

int Engine::dispatch(const QStringList &command, const Options &options)
{
    // The execute method has checked the number of words, so the fixed positions read below exist.
    const QString &first = command.first();
    const bool isFile = first == kParameterFile || first == kCommandFile
                        || first.endsWith(".tcl", Qt::CaseInsensitive);
    if (isFile)
        enter(first.endsWith(".tcl", Qt::CaseInsensitive) ? first : command.last());
    // The guard is made only after enter has succeeded. If enter throws, no frame was added, and
    // removing one would drop the caller's.
    const auto leave = qScopeGuard([this, isFile] {
        if (isFile)
            callStack_.removeLast();
    });

    // Files and scripts do not receive the options; of these, only the log settings that execute
    // has applied reach the commands inside.
    if (first == kParameterFile)
        return runParameterFile(command.last());
    if (first == kCommandFile)
        return runCommandFile(command.last());
    // Each vux call of the script re-enters execute, where it is counted and nested one level
    // deeper. The second function lets the interpreter stop the script once the batch has ended.
    if (first.endsWith(".tcl", Qt::CaseInsensitive))
        return TclInterpreter([this](const QStringList &words) { return execute(words); },
                              [this] { return batchEnded_; })
            .run(first);
    if (first == kValidateName) {
        const QString name = TclInterpreter([this](const QStringList &words) {
                                 return execute(words);
                             }).validateName(command.at(1), command.at(2), command.at(3) == "yes");
        // The name is the answer to the caller, so it bypasses the log and its settings.
        std::fputs((name + '\n').toUtf8().constData(), stdout);
        return EXIT_SUCCESS;
    }

    // A first word that matched nothing above is taken as the path of a mapping file.
    if (first == kGenerate)
        generate(command, options);
    else
        run(MappingFile::fromFile(first, options));
    return EXIT_SUCCESS;
}

int Engine::runParameterFile(const QString &path)
{
    // The command lines are joined into one command: `a.map`, `# note` and `NAME value` become
    // `a.map NAME value`.
    const auto lines = commandLines(path);
    QStringList text;
    for (const auto &[number, line] : lines)
        text << line;
    // The first command line stands for the whole command in messages.
    callStack_.last().line = lines.isEmpty() ? 0 : lines.first().first;
    return execute(QVUXSplitCommandLine(text.join(' ')));
}

int Engine::runCommandFile(const QString &path)
{
    const auto lines = commandLines(path);
    // The sources of all lines are gathered before the first one runs, so an early run already
    // knows what a later one reads. Those of an outer command file stay included, and the outer
    // set returns at the end.
    const QScopedValueRollback sources(batchSources_, batchSources_ + sourceFilesOf(lines));

    int failures = 0;
    QSet<QString> destinations;
    for (const auto &[number, line] : lines) {
        // Set before the command runs, since place() reads it for errors raised further down.
        callStack_.last().line = number;
        if (const auto text = progressText(line)) {
            EngineLog::print('\n' + *text + '\n');
            continue;
        }
        const QStringList words = QVUXSplitCommandLine(line);
        warnOfSharedDestinations(words, destinations, log_);
        // A failed command does not stop the file; the remaining lines still run.
        if (execute(words) != EXIT_SUCCESS)
            ++failures;
        // The message is empty because the failure is logged already; this only carries the end
        // outwards.
        if (batchEnded_)
            throw BatchEnd(QString());
    }
    // Makes the file itself fail, so that a file or script around it learns of failures inside.
    if (failures > 0)
        throw EngineError(QString("Commands of the batch that failed: %1.").arg(failures));
    return EXIT_SUCCESS;
}

void Engine::generate(const QStringList &command, const Options &options)
{
    const Generation generation{.sourceFormat = command[1].toUpper(),
                                .destFormat = command[2].toUpper(),
                                .sourceDataset = command[3],
                                .outputFile = command[4],
                                .options = options};
    const QStringList lines = generateMapping(generation, log_);
    // Without an output file the mapping is run straight from memory and nothing is saved.
    if (generation.outputFile.isEmpty())
        return run(MappingFile::fromLines(lines));
    save(generation.outputFile, lines);
    log_.info(QString("Generated '%1'.").arg(generation.outputFile));
}

void Engine::run(const MappingFile &mapping)
{
    if (mapping.debugTopics().contains("MAPPING_FILE"))
        log_.info(mapping.directiveLines().join('\n'));
    if (mapping.launchesViewer())
        log_.warning("The viewer is not available.");

    TranslationTask task = mapping.task();
    // Empty unless a command file is running.
    task.otherSources = batchSources_;
    // An exception from here skips the line that reports success.
    translate(task, log_);
    log_.info("Translation was SUCCESSFUL.");
}

} // namespace vuxengine
