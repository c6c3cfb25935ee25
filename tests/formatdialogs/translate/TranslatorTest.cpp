/*
 * Checks the translator without any window: what it signals, what it logs and what it leaves
 * behind when runs succeed, fail or are aborted. The fixture records each generation and
 * translation signal as its name and the number of its result, 0 for success, 1 for failure and 2
 * for an abort, and outcome() waits for the processes to end and returns these records. A
 * translation with a mapping file first generates that file and then runs it, with a signal for
 * each step it reaches; without one there is a single step and signal.
 */
#include "formatdialogs/translate/QVUXTranslator.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>

#include <optional>

using namespace vuxtest;

namespace {

class Translator : public testing::Test
{
protected:
    Translator()
    {
        using Result = QVUXTranslator::Result;
        const auto record = [this](const QString &step) {
            return [this, step](Result result) {
                done_ << step + ' ' + QString::number(int(result));
                // A copy of the log at this moment, so that a test can demand that the reason was
                // logged before the signal came.
                logWhenDone_ = log_;
            };
        };
        QObject::connect(&translator_, &QVUXTranslator::generationDone, record("generation"));
        QObject::connect(&translator_, &QVUXTranslator::translationDone, record("translation"));
        QObject::connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, &translator_,
                         [this](QVUXLogLevel, const QString &line) { log_ += line + '\n'; });
    }

    /// The done signals since the last call, once no process is left.
    QString outcome()
    {
        EXPECT_TRUE(waitUntil([this] {
            settle();
            return translator_.findChildren<QProcess *>().isEmpty();
        }));
        return std::exchange(done_, {}).join(", ");
    }

    static QVUXTranslator::TranslateParameters parameters(const QString &source,
                                                          const QString &mappingFile)
    {
        QVUXGenerateRequest request;
        request.source = {"GEOJSON", {source}, {}, {}};
        request.destination = {"GML", {scratchPath("out/a.gml")}, {}, {}};
        request.outputFile = mappingFile;
        return {{QVUXGenerateControlFile(request)}, {mappingFile}};
    }

    QStringList done_;
    QString log_;
    QString logWhenDone_;
    // Declared last and so destroyed first, while the records and the log that its signals write
    // to still exist.
    QVUXTranslator translator_;
};

TEST_F(Translator, GeneratesThenRunsWithMacrosAndExtraLines)
{
    const QString odd = QString::fromUtf8(R"(Ü "q" {b [exit] $(x) `y`)");
    auto job = parameters(writeParks(odd + ".geojson"), scratchPath(odd + ".vux"));
    // Names and values alternate; the last name has no value, and the run must succeed all the
    // same.
    job.run.macros = QStringList{"GML_OUT_NAMESPACE_PREFIX", "city", "unpaired"};
    job.run.extraLines =
        QStringList{"GML_COORDINATE_SYSTEM \"EPSG:3857\"", kIncludeMappingFilePlaceHolder};
    translator_.translate(job);
    EXPECT_EQ(outcome(), "generation 0, translation 0") << log_;
    EXPECT_TRUE(logWhenDone_.contains("Translation was SUCCESSFUL."));
    EXPECT_TRUE(readFile(scratchPath("out/a.gml")).contains("<city:parks"));
    EXPECT_TRUE(featureDump(scratchPath("out/a.gml")).contains(kMercatorOfOne));

    translator_.generate(job.generate);
    EXPECT_EQ(outcome(), "generation 0");
    translator_.translate(parameters(writeParks(), {}));
    EXPECT_EQ(outcome(), "translation 0");
}

TEST_F(Translator, KeepsAndNamesItsControlFileOnRequest)
{
    const QString mapping = writeFile("a.vux", "");
    translator_.setSaveTempFilesEnabled(true);
    translator_.run({mapping, {"A", "x y", "DB_PASSWORD", "s3cret"}, {"EXTRA 1"}});
    outcome();

    // Cuts the file's path out of the log: the text after the first "Reading file: " up to the end
    // of that line.
    const QString file = log_.section("Reading file: ", 1).section('\n', 0, 0);
    EXPECT_THAT(readFile(file).toStdString(),
                testing::MatchesRegex("MACRO A x y\nMACRO DB_PASSWORD vux_decrypt.[0-9a-f]+.\n"
                                      "EXTRA 1\nMACRO VUX_MF_DIR /.*/\nINCLUDE /.*/a.vux\n"));
}

TEST_F(Translator, EachFailureEndsInOneSignalAndSaysWhy)
{
    const QString mapping = scratchPath("a.vux");
    const auto expect = [this](const QString &signalled, const QString &reason) {
        EXPECT_EQ(outcome(), signalled) << reason;
        EXPECT_TRUE(logWhenDone_.contains(reason)) << logWhenDone_;
    };
    translator_.abort();
    translator_.translate(parameters(scratchPath("missing.geojson"), mapping));
    expect("generation 1", "missing.geojson' does not exist");

    translator_.translate(parameters(writeFile("noise.geojson", "noise"), mapping));
    expect("generation 0, translation 1", "Unable to open");

    // Generation writes a.vux while the run wants other.vux, so success of the generating process
    // is not enough.
    translator_.translate({parameters(writeParks(), mapping).generate, {scratchPath("other.vux")}});
    expect("generation 1", "was not generated");

    // Written out, this value would end its MACRO line and start an INCLUDE line of its own, so it
    // is refused.
    translator_.run({mapping, {"A", "x\nINCLUDE other"}});
    expect("translation 1", "line break");

    // Points the engine's home at a folder without an engine. The variable stays set for the
    // process, so the cases that need a working engine come before.
    qputenv("VUX_HOME", QFile::encodeName(scratchPath()));
    translator_.run({mapping});
    expect("translation 1", "Unable to start the engine");
    translator_.generate({mapping});
    expect("generation 1", "Failed to generate");
}

TEST_F(Translator, AHostMayQueueTheResultOrSpyOnIt)
{
    using Result = QVUXTranslator::Result;
    // The spy and the queued connection both copy the argument by its meta type, which works only
    // when Qt's type system knows Result.
    QSignalSpy spy(&translator_, &QVUXTranslator::translationDone);
    std::optional<Result> queued;
    QObject::connect(
        &translator_, &QVUXTranslator::translationDone, &translator_,
        [&queued](Result result) { queued = result; }, Qt::QueuedConnection);
    translator_.run({scratchPath("a.vux"), {"A", "x\nINCLUDE other"}});
    ASSERT_TRUE(waitUntil([&queued] { return queued.has_value(); }));
    EXPECT_EQ(*queued, Result::Failure);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<Result>(), Result::Failure);
}

TEST_F(Translator, AbortEndsEveryProcessAndLeavesNothingBehind)
{
    // The script has a temporary file, and its log arrives, while it runs.
    const QString script = writeFile("slow.tcl", "close [open [VUX_TempFilename] w]\n"
                                                 "puts waiting; flush stdout; after 600000");
    const SilentServer silent;
    translator_.generate({writeFile("slow.par", '"' + script.toUtf8() + '"')});
    translator_.translate(parameters(silent.dataset("silent.geojson"), scratchPath("a.vux")));
    // Ensures that the abort meets work in progress: the script is running, the translation's
    // generation has signalled, and its run has called the server.
    ASSERT_TRUE(waitUntil(
        [&] { return log_.contains("waiting") && !done_.isEmpty() && silent.isCalled(); }));

    translator_.abort();
    const QString signalled = outcome();
    // Two commas mean three signals: the finished generation, the aborted script and the aborted
    // translation.
    EXPECT_EQ(signalled.count(','), 2);
    EXPECT_TRUE(signalled.contains("generation 2") && signalled.contains("translation 2"));
    EXPECT_FALSE(log_.contains("Failed")) << log_;
    EXPECT_TRUE(waitUntil([] {
        return QDir(QVUXTempDir()).entryList({".vux-*"}, QDir::Dirs | QDir::Hidden).isEmpty();
    }));

    // This abort falls between the two steps: generation has succeeded, and the translation still
    // has to report that it was aborted.
    QObject::connect(&translator_, &QVUXTranslator::generationDone, &translator_,
                     &QVUXTranslator::abort);
    translator_.translate(parameters(writeParks(), scratchPath("a.vux")));
    EXPECT_EQ(outcome(), "generation 0, translation 2");

    // The destructor has this one to end.
    translator_.generate({scratchPath("slow.par")});
}

} // namespace
