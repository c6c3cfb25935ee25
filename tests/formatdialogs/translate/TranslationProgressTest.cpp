/*
 * Checks the window that follows a translator's runs: the counts per feature type, the log, the
 * status text and what Escape does during a run and after it. The fixture ties one window to one
 * translator and collects the results that the window reports; a test starts a run on the
 * translator, waits for the result and the end of the run, and then reads the window. Further
 * tests cover control files left by dead processes and a translator destroyed in mid-run.
 */
#include "formatdialogs/translate/QVUXTranslationProgress.h"
#include "platform/core/Paths.h"
#include "platform/engine/ControlFiles.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace vuxtest;
using Counts = QVUXTranslationProgress::Counts;
using Result = QVUXTranslator::Result;
using State = QVUXTranslationProgress::State;

// Lies outside the unnamed namespace, as PrintTo() below does, because GoogleTest finds both
// through argument-dependent lookup, which searches the global namespace where the class around
// Counts is declared.
bool operator==(const Counts &a, const Counts &b)
{
    return a.featureType == b.featureType && a.read == b.read && a.written == b.written;
}

void PrintTo(const Counts &counts, std::ostream *out)
{
    *out << counts.featureType.toStdString() << ' ' << counts.read << '/' << counts.written;
}

namespace {

QVUXTranslator::TranslateParameters translation(const QString &format, const QString &source,
                                                const QString &destination)
{
    QVUXGenerateRequest request;
    request.source = {format, {source}, {}, {}};
    request.destination = {"GEOPACKAGE", {destination}, {}, {}};
    return {{QVUXGenerateControlFile(request)}, {}};
}

class TranslationProgress : public testing::Test
{
protected:
    TranslationProgress()
    {
        QObject::connect(&progress_, &QVUXTranslationProgress::runEnded,
                         [this](Result result) { results_ << result; });
    }

    QString status() const { return child<QLabel>(progress_)->text(); }
    QString shownLog() const { return child<QPlainTextEdit>(progress_)->toPlainText(); }

    bool waitUntilEnded()
    {
        return waitUntil([this] { return !results_.isEmpty() && !translator_.isRunning(); });
    }

    QVUXTranslator translator_;
    // Is built on translator_, which therefore has to be declared first.
    QVUXTranslationProgress progress_{translator_};
    QList<Result> results_;
};

TEST_F(TranslationProgress, ShowsTheFeaturesOfEachTypeAndTheLogUntilClosed)
{
    EXPECT_FALSE(progress_.isVisible());
    translator_.translate(translation("GEOPACKAGE", writeCity(), scratchPath("out.gpkg")));
    EXPECT_TRUE(progress_.isVisible());
    ASSERT_TRUE(waitUntilEnded()) << loggedText();
    screenshot(progress_);

    EXPECT_EQ(results_, QList{Result::Success});
    EXPECT_EQ(progress_.state(), State::Succeeded);
    EXPECT_EQ(status(), "The translation succeeded.");
    // Each entry gives the type, the features read and the features written; the order of the
    // types counts too.
    EXPECT_THAT(progress_.counts(),
                testing::ElementsAre(Counts{"parks", 3, 3}, Counts{"main roads", 2, 2}));
    EXPECT_TRUE(shownLog().contains("Translation was SUCCESSFUL.")) << shownLog();
    EXPECT_FALSE(shownLog().contains("Features of")) << "the counts are in the table";

    // Escape now closes the window; the next run opens it again, afresh.
    QTest::keyClick(&progress_, Qt::Key_Escape);
    EXPECT_FALSE(progress_.isVisible());
    translator_.translate(
        translation("GEOJSON", scratchPath("missing.geojson"), scratchPath("other.gpkg")));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(progress_.state(), State::Failed);
    EXPECT_THAT(progress_.counts(), testing::IsEmpty());
    EXPECT_EQ(status(), "The translation failed. The log says why.");
    EXPECT_TRUE(shownLog().contains("does not exist")) << shownLog();
}

TEST_F(TranslationProgress, WatchesAScriptAsABatchDeploymentRunsIt)
{
    // The braces keep Tcl from splitting or substituting the paths.
    const QString script = writeFile(
        "deploy.tcl", "vux Generate GEOJSON GEOPACKAGE {" + writeParks().toUtf8()
                          + "} {} DEST_DATASET {" + scratchPath("out.gpkg").toUtf8() + "}\n");
    translator_.runScript(script);
    ASSERT_TRUE(waitUntilEnded()) << loggedText();
    EXPECT_EQ(results_, QList{Result::Success});
    EXPECT_THAT(progress_.counts(), testing::ElementsAre(Counts{"parks", 3, 3}));
    EXPECT_EQ(attributeValues(scratchPath("out.gpkg")).size(), 3);
}

TEST_F(TranslationProgress, CancelEndsTheEngineAndSaysSo)
{
    const SilentServer silent;
    translator_.translate(
        translation("GEOJSON", silent.dataset("silent.geojson"), scratchPath("out.gpkg")));
    show(progress_);
    // Cancelling must hit an engine at work, so the test goes on only once the engine has asked
    // the server for the source.
    ASSERT_TRUE(waitUntil([&] { return silent.isCalled(); }));
    EXPECT_EQ(status(), "Translating...");
    EXPECT_TRUE(button(progress_, QDialogButtonBox::Cancel)->isEnabled());
    screenshot(progress_);
    // Escape is Cancel wherever the focus is, as in the log that the user reads.
    child<QPlainTextEdit>(progress_)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntilEnded());
    screenshot(progress_);

    EXPECT_EQ(results_, QList{Result::Aborted});
    EXPECT_EQ(progress_.state(), State::Cancelled);
    EXPECT_TRUE(status().contains("cancelled")) << status();
    EXPECT_TRUE(button(progress_, QDialogButtonBox::Close)->hasFocus());
    EXPECT_TRUE(progress_.isVisible());
    EXPECT_FALSE(QFileInfo::exists(scratchPath("out.gpkg")));
}

/// A killed host leaves its control file; the next run removes it, but no live one's.
TEST_F(TranslationProgress, ARunRemovesTheControlFilesOfKilledHosts)
{
    // Yields a process number that was valid and no longer is: the child leaves at once through
    // _exit(), which skips the exit handlers it inherited, and waitpid() reaps it so that it does
    // not linger as a zombie.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    // The number in the name says which process the file belongs to; QVUXRunTag() supplies that
    // part for the running one.
    const QString gone = QVUXTempDir() + QString("/vux-control-%1.5-aBcDeF.tmp").arg(ended);
    const QString live = QVUXTempDir() + "/vux-control-" + QVUXRunTag() + "-GhIjKl.tmp";
    for (const QString &file : {gone, live})
        writeFile(file, "RUN");

    translator_.translate(translation("GEOPACKAGE", writeCity(), scratchPath("out.gpkg")));
    ASSERT_TRUE(waitUntilEnded()) << loggedText();
    EXPECT_EQ(results_, QList{Result::Success});
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(live));
    // The run spares this file, so the test has to delete it.
    QFile::remove(live);
}

TEST(TranslatorLifetime, ItsEngineEndsWithIt)
{
    const SilentServer silent;
    auto translator = std::make_unique<QVUXTranslator>();
    translator->translate(
        translation("GEOJSON", silent.dataset("silent.geojson"), scratchPath("out.gpkg")));
    qint64 engine = 0;
    ASSERT_TRUE(waitUntil([&] {
        const auto processes = translator->findChildren<QProcess *>();
        // Zero stands for no engine yet. The number is read before the translator goes, as the
        // process object goes with it.
        engine = processes.isEmpty() ? 0 : processes.first()->processId();
        return engine != 0 && silent.isCalled();
    }));
    translator.reset();
    // Linux keeps an entry under /proc even for a dead process until it is reaped, so the
    // destructor must both end the engine and wait for it.
    EXPECT_FALSE(QFileInfo::exists(QString("/proc/%1").arg(engine)));
}

} // namespace
