/*
 * Drives the translation prompt as a user would and checks what reaches the disk, the log and the
 * next prompt. A run goes through translate(), which fills in and confirms the modal prompt, waits
 * for the translator and hands back its results; a test may then execute the batch file that was
 * saved and inspect its output. The last tests handle a prompt directly and look at its buttons,
 * its remembered values and the lines it produces. Choices carry over to later prompts of the
 * process, so tests that need an untouched prompt first ask for a process of their own.
 */
#include "formatdialogs/translate/TranslatePrompt.h"

#include "../PromptActions.h"
#include "formatdialogs/translate/QVUXTranslator.h"
#include "support/ConnectionFixtures.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScratchPostgres.h"

#include <QDir>

using namespace vuxtest;
using Mode = TranslationPromptMode;
using Result = QVUXTranslator::Result;
using testing::Contains;
using testing::Eq;

namespace {

constexpr char kMerge[] = "Merge source datasets to one destination";
constexpr char kEachDataset[] = "Separate destination for each source dataset";
constexpr char kEachFile[] = "Separate destination for each source file";
constexpr char kEachFolder[] = "Separate destination for each source folder";

/// The results of the translations and batch files that the prompt leads to.
QList<Result> translate(Mode mode, const QStringList &sources,
                        const std::function<void(TranslatePrompt &)> &fillIn,
                        bool keepFiles = false)
{
    // Declared before the translator, so it is destroyed after it, and a signal sent while the
    // translator goes down still has a list to append to.
    QList<Result> results;
    QVUXTranslator translator;
    translator.setSaveTempFilesEnabled(keepFiles);
    // Both signals feed one list, so a run that reports twice, or through both, yields two entries
    // and fails a comparison with a single result.
    for (const auto done :
         {&QVUXTranslator::translationDone, &QVUXTranslator::batchFileCreationDone})
        QObject::connect(&translator, done, [&results](Result result) { results << result; });

    expectModal<TranslatePrompt>([&](TranslatePrompt &prompt) {
        fillIn(prompt);
        confirm(prompt);
    });
    translator.translateWithPrompt(mode, true, {}, QVUXJoinQuotedList(sources));
    EXPECT_TRUE(waitUntil([&] { return !translator.isRunning(); }));
    // The translator's processes are its children, so an empty search means that none is left.
    // Without this wait the check for leftover files below could look while one still runs.
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return translator.findChildren<QProcess *>().isEmpty();
    }));
    if (!keepFiles) {
        EXPECT_THAT(QDir(QVUXTempDir()).entryList({"vux[-_]*"}, QDir::Files), testing::IsEmpty());
    }
    return results;
}

/// The log, the saved batch files and the temporary files.
QString everythingWritten()
{
    QString written = loggedText();
    for (const QString &folder : {scratchPath("jobs"), QVUXTempDir()}) {
        for (const QString &file : filesBelow(folder))
            written += QString::fromUtf8(readFile(folder + '/' + file));
    }
    return written;
}

// Wants exactly one result, Success: an empty list, a second signal or a failure breaks the
// comparison, and the log is then printed to explain it.
void expectSuccess(const QList<Result> &results)
{
    EXPECT_THAT(results, Eq(QList{Result::Success})) << loggedText();
}

void separateInto(TranslatePrompt &prompt, const QString &choice, const QString &format,
                  const QString &pattern)
{
    // The format comes first because it governs the choice of separation: a format such as NULL
    // puts the prompt back on merging and would undo an earlier click.
    prompt.destPrompt()->setFormat(format);
    click(button(prompt, choice));
    prompt.destPrompt()->setDatasetWithMacros(QVUXJoinQuotedList({scratchPath(pattern)}));
}

TEST(TranslatePromptRun, MergesAndReprojectsWithTheChosenSettings)
{
    // Braces, brackets and the dollar sign are special in Tcl, the language of the engine's
    // scripts, so a path written there without quoting would be split or evaluated.
    const QString odd = QString::fromUtf8("in put/Ü {b} [exit] $x.geojson");
    const QString output = scratchPath("out put/all.gml");
    expectSuccess(translate(Mode::Translate, {writePoint(odd, "A"), writePoint("b.geojson", "B")},
                            [&](TranslatePrompt &prompt) {
                                EXPECT_EQ(prompt.sourcePrompt()->format(), "GEOJSON");
                                choose(prompt.destPrompt(), "GML", {output});
                                // Directives are a flat list of alternating names and values; this
                                // pair is what makes element names start with "city:" in the
                                // output.
                                prompt.destPrompt()->setDirectives({"NAMESPACE_PREFIX", "city"});
                                prompt.destPrompt()->setCoordSys("EPSG:3857");
                            }));
    EXPECT_THAT(attributeValues(output), Eq(QStringList{"A", "B"}));
    EXPECT_TRUE(featureDump(output).contains(kMercatorOfOne));
    EXPECT_TRUE(readFile(output).contains("<city:"));
}

TEST(TranslatePromptRun, WritesOneDestinationForEachDataset)
{
    writePoint("my data/a.geojson", "A");
    writePoint("my data/b.geojson", "B");
    expectSuccess(
        translate(Mode::Translate, {scratchPath("my data/*.geojson")}, [](TranslatePrompt &prompt) {
            // The macro is replaced for each source, so a.geojson goes to out/a.json and b.geojson
            // to out/b.json.
            separateInto(prompt, kEachDataset, "GEOJSON", "out/<basename>.json");
            prompt.destPrompt()->setCoordSys("EPSG:3857");
        }));
    EXPECT_THAT(filesBelow(scratchPath("out")), Eq(QStringList{"a.json", "b.json"}));
    EXPECT_THAT(attributeValues(scratchPath("out/b.json")), Eq(QStringList{"B"}));
    EXPECT_TRUE(featureDump(scratchPath("out/b.json")).contains(kMercatorOfOne));
}

TEST(TranslatePromptRun, SavesABatchFileThatRecreatesTheTreeFolderByFolder)
{
    writePoint("my data/a/one.shp", "1");
    writePoint("my data/a/two.shp", "2");
    writePoint("my data/b/c/three.shp", "3");
    const QString batchFile = writeFile("my jobs/job.v1.bat", "old");
    expectSuccess(translate(
        Mode::BatchScript, {scratchPath("my data/**/*.shp")}, [&](TranslatePrompt &prompt) {
            // Each source folder gives one destination. For "my data/a" the part matched by ** is
            // empty and the base name is a, which gives out/a.gpkg; for "my data/b/c" they are b
            // and c, which gives out/b/c.gpkg.
            separateInto(prompt, kEachFolder, "GEOPACKAGE", "out/**/<basename>.gpkg");
            EXPECT_FALSE(button(prompt, QDialogButtonBox::Ok)->isEnabled());
            typePath(prompt, batchFile);
        }));
    EXPECT_FALSE(QDir(scratchPath("out")).exists());

    const ProgramRun run = runProgram(batchFile);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(filesBelow(scratchPath("out")), Eq(QStringList{"a.gpkg", "b/c.gpkg"}));
    EXPECT_THAT(attributeValues(scratchPath("out/a.gpkg")), Eq(QStringList{"1", "2"}));

    const TranslatePrompt again(Mode::BatchScript);
    EXPECT_EQ(again.batchScriptFile(), batchFile);
    EXPECT_EQ(again.translationMode(), TranslationMode::SeparateFolders);
    EXPECT_EQ(again.destPrompt()->dataset(), scratchPath("out/**/<basename>.gpkg"));
}

TEST(TranslatePromptRun, APlainPromptRunsAScriptAndReportsItsFailure)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    const QString output = scratchPath("out.geojson");
    const auto from = [&](const QString &source) {
        return translate(Mode::Plain, {}, [&](TranslatePrompt &prompt) {
            choose(prompt.sourcePrompt(), "GEOPACKAGE", {source});
            prompt.sourcePrompt()->setIdList({"main roads"});
            choose(prompt.destPrompt(), "GEOJSON", {output});
        });
    };
    expectSuccess(from(writeCity("my city.gpkg")));
    // Running the broken source second lets the next line show that a failed translation leaves
    // the earlier output as it was.
    EXPECT_THAT(from(writeFile("broken.gpkg", "nothing")), Eq(QList{Result::Failure}));
    EXPECT_THAT(attributeValues(output), Eq(QStringList{"A1", "A2"}));
}

TEST(TranslatePromptRun, ReachesADatabaseEmbeddedOrSavedWithoutShowingItsPassword)
{
    const ScratchPostgres server;
    server.run("CREATE EXTENSION postgis");
    const NamedValues login{{"HOST", server.kHost},
                            {"PORT", QString::number(server.port())},
                            {"DATASET", server.kDatabase},
                            {"USER_NAME", server.kUser},
                            {"PASSWORD", server.kPassword}};

    const QString batchFile = scratchPath("jobs/load.bat");
    QDir().mkpath(scratchPath("jobs"));
    expectSuccess(translate(Mode::BatchScript, {writeParks()}, [&](TranslatePrompt &prompt) {
        // The login is flattened to the name, value, name, value form that setDirectives() takes,
        // so this batch file carries the connection itself rather than the name of a saved one.
        QStringList settings;
        for (const auto &[name, value] : login)
            settings << name << value;
        prompt.destPrompt()->setFormat("POSTGIS");
        prompt.destPrompt()->setDirectives(settings);
        typePath(prompt, batchFile);
    }));
    const ProgramRun load = runProgram(batchFile);
    ASSERT_EQ(load.exitCode, 0) << load.log;

    saveDatabaseConnection("My GIS", "PostgreSQL", login);
    const QString output = scratchPath("back.geojson");
    for (const Mode mode : {Mode::Translate, Mode::Plain}) {
        // Removed before each pass so that the second mode cannot be credited with the file of the
        // first.
        QFile::remove(output);
        expectSuccess(translate(mode, {}, [&](TranslatePrompt &prompt) {
            prompt.sourcePrompt()->setFormat("POSTGIS");
            // Here the dataset is only the connection's name; host, user and password have to come
            // from the saved connection.
            prompt.sourcePrompt()->setDatasetWithMacros("My GIS");
            prompt.sourcePrompt()->setDirectives(
                {"NAMED_CONNECTION", "My GIS", "TABLELIST", "parks"});
            choose(prompt.destPrompt(), "GEOJSON", {output});
        }));
        EXPECT_EQ(attributeValues(output).size(), 3);
    }
    EXPECT_EQ(TranslatePrompt(Mode::Translate).sourcePrompt()->datasets(), "My GIS");

    // Joins the log of the batch run, this process's log, the saved batch files and the temporary
    // files, so the password must show up in none of them.
    EXPECT_FALSE((load.log + everythingWritten()).contains("m4rker"));
}

TEST(TranslatePromptRun, SignsInWithThePasswordOfAnAddressWithoutShowingIt)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    LoopbackHttpServer server;
    const QByteArray parks = readFile(writeParks());
    QStringList addresses;
    for (const QString &path : QStringList{"/a.geojson", "/b.geojson"}) {
        server.routeTo(path, [parks](const LoopbackHttpServer::Request &request) {
            // Basic authentication sends the user and password, joined by a colon, in Base64. Any
            // other request gets a 401 with a challenge, so a translation that succeeds must have
            // sent the right login.
            const bool isAnn =
                request.headers["authorization"] == "Basic " + QByteArray("ann:m4rker").toBase64();
            return isAnn ? LoopbackHttpServer::Response{.body = parks}
                         : LoopbackHttpServer::Response{
                             .status = 401, .headers = {{"WWW-Authenticate", "Basic realm=parks"}}};
        });
        addresses << server.url(path).replace("://", "://ann:m4rker@");
    }
    // Keeping the temporary files leaves them for everythingWritten() to search at the end;
    // translate() then skips its check for leftovers.
    const bool keepFiles = true;
    expectSuccess(translate(
        Mode::Translate, addresses,
        [](TranslatePrompt &prompt) {
            choose(prompt.destPrompt(), "GEOJSON", {scratchPath("all.geojson")});
        },
        keepFiles));
    EXPECT_EQ(attributeValues(scratchPath("all.geojson")).size(), 6);

    const QString batchFile = writeFile("jobs/fetch.bat", "old");
    expectSuccess(translate(
        Mode::BatchScript, addresses,
        [&](TranslatePrompt &prompt) {
            separateInto(prompt, kEachDataset, "GEOJSON", "out/<basename>.json");
            typePath(prompt, batchFile);
        },
        keepFiles));
    const ProgramRun run = runProgram(batchFile);
    EXPECT_THAT(filesBelow(scratchPath("out")), Eq(QStringList{"a.json", "b.json"})) << run.log;

    const QString written = run.log + everythingWritten();
    // The encrypted form must be present before the absence of the plain one means anything: it
    // shows that a file holding the address was kept and searched.
    EXPECT_TRUE(written.contains("DEFAULT_MACRO SourceDataset http://ann:vux_decrypt("));
    EXPECT_FALSE(written.contains("m4rker")) << written;
}

TEST(TranslatePromptRun, FindsARelativeSourceFromAnyFolder)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    writePoint("in/a.geojson", "A");
    QDir::setCurrent(scratchPath());
    const auto to = [](const QString &output, const QString &batchFile = {}) {
        return translate(batchFile.isEmpty() ? Mode::Translate : Mode::BatchScript,
                         {"in/a.geojson"}, [&](TranslatePrompt &prompt) {
                             choose(prompt.destPrompt(), "GEOJSON", {scratchPath(output)});
                             if (!batchFile.isEmpty())
                                 typePath(prompt, scratchPath(batchFile));
                         });
    };
    expectSuccess(to("out/now.json"));
    // The script would take the place of this batch file.
    EXPECT_THAT(to("out/never.json", "job.tcl"), Eq(QList{Result::Failure}));
    expectSuccess(to("out/later.json", "job.bat"));
    runProgram(scratchPath("job.bat"));
    // The two names prove two points: later.json comes from running job.bat, and never.json is
    // missing because the refused job wrote nothing.
    EXPECT_THAT(filesBelow(scratchPath("out")), Eq(QStringList{"later.json", "now.json"}));
}

TEST(TranslatePromptRun, NoBatchFileIsLeftWithoutItsScript)
{
    // The prompts open on what was chosen last in the process, and this test needs a first one.
    if (ranInAProcessOfItsOwn())
        return;
    const QString source = writePoint("in/a.geojson", "A");
    // A folder where the script should be defeats even a user who may write anywhere.
    ASSERT_TRUE(QDir().mkpath(scratchPath("jobs/load ü.tcl")));
    const QList<Result> results =
        translate(Mode::BatchScript, {source}, [](TranslatePrompt &prompt) {
            choose(prompt.destPrompt(), "GEOJSON", {scratchPath("out/a.json")});
            // The script is saved next to the batch file under the same name with .tcl, so this
            // one runs into the folder made above.
            typePath(prompt, scratchPath("jobs/load ü.bat"));
        });
    EXPECT_THAT(results, Eq(QList{Result::Failure}));
    EXPECT_FALSE(QFile::exists(scratchPath("jobs/load ü.bat")));
}

TEST(TranslatePrompt, OffersTheSeparationsThatFitTheSource)
{
    const QStringList shapes{writePoint("a.shp", "A"), writePoint("b.shp", "B")};
    TranslatePrompt prompt(Mode::Translate, shapes[0]);
    show(prompt);
    prompt.destPrompt()->setFormat("GML");
    EXPECT_FALSE(button(prompt, kEachFile)->isEnabled());

    typeDatasets(prompt.sourcePrompt(), shapes);
    click(button(prompt, kEachFolder));
    EXPECT_EQ(prompt.translationMode(), TranslationMode::SeparateFolders);
    EXPECT_EQ(prompt.destPrompt()->formatType(), "separate_file");

    const int tall = prompt.height();
    // Changing the source format drops the separation and returns to merging, and the prompt
    // becomes lower again.
    prompt.sourcePrompt()->setFormat("GEOJSON");
    EXPECT_TRUE(button(prompt, kMerge)->isChecked());
    EXPECT_EQ(prompt.destPrompt()->formatType(), "file");
    EXPECT_LT(prompt.height(), tall);

    click(button(prompt, kEachDataset));
    // With NULL as the destination format the prompt falls back to merging and disables even that
    // button.
    prompt.destPrompt()->setFormat("NULL");
    EXPECT_EQ(prompt.translationMode(), TranslationMode::Merge);
    EXPECT_FALSE(button(prompt, kMerge)->isEnabled());
}

TEST(TranslatePrompt, RefusesToOverwriteItsSourceAndKeepsCoordinateSystemsOnlyWhenAccepted)
{
    const QString parks = writeParks("my parks.geojson");
    {
        TranslatePrompt prompt(Mode::Translate, QVUXJoinQuotedList({parks}));
        show(prompt);
        choose(prompt.destPrompt(), "GEOJSON", {parks});
        prompt.destPrompt()->setCoordSys("EPSG:3857");
        expectMessage("cannot be the same");
        confirm(prompt);
        EXPECT_TRUE(prompt.parameterFile().isEmpty());
    }
    const TranslatePrompt again(Mode::Translate);
    EXPECT_EQ(again.sourcePrompt()->dataset(), parks);
    EXPECT_EQ(again.destPrompt()->format(), "GEOJSON");
    // The dataset and the format are remembered although the prompt was refused, but the
    // coordinate system is not.
    EXPECT_EQ(again.destPrompt()->coordSys(), "");
}

TEST(TranslatePrompt, NamesSettingsAndCoordinateSystemsAsTheMappingFileDoes)
{
    const struct
    {
        Mode mode;
        QString writer;
        QStringList lines;
    } cases[] = {
        {Mode::Plain,
         "CSV2",
         {R"(CSV2_IN_COORDINATE_SYSTEM "EPSG:4326")", R"(CSV2_OUT_COORDINATE_SYSTEM "EPSG:3857")"}},
        {Mode::Corvale,
         "GML",
         {R"(CSV2_COORDINATE_SYSTEM "EPSG:4326")", R"(GML_COORDINATE_SYSTEM "EPSG:3857")",
          kIncludeMappingFilePlaceHolder}},
    };
    // In the plain case the reader and the writer are both CSV2, and _IN_ and _OUT_ tell their
    // coordinate systems apart. In the other case the names have no such part, and the place
    // holder has to be the last line.
    for (const auto &[mode, writer, expected] : cases) {
        TranslatePrompt prompt(mode);
        prompt.sourcePrompt()->setFormat("CSV2");
        prompt.sourcePrompt()->setCoordSys("EPSG:4326");
        prompt.destPrompt()->setFormat(writer);
        prompt.destPrompt()->setCoordSys("EPSG:3857");

        QStringList lines, macros;
        prompt.getExtraLines(lines);
        prompt.getRuntimeMacros(macros);
        EXPECT_EQ(lines, expected);
        EXPECT_THAT(macros, Contains(QString("CSV2_IN_SCAN_TYPES")));
        // filter() matches substrings, so this also demands that the setting turns up once and
        // without a format name in front.
        EXPECT_THAT(macros.filter("_MERGE_SCHEMAS"), Eq(QStringList{"_MERGE_SCHEMAS"}));
        // The destination coordinate system closes the list as a name followed by its value, and
        // the value keeps its quotes.
        EXPECT_THAT(macros.mid(macros.size() - 2), Eq(QStringList{"_DEST_CSYS", R"("EPSG:3857")"}));
    }
}

} // namespace
