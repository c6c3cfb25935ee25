/*
 * Drives the dialog library's start-up, clean-up and sweep of temporary objects from the host's
 * side. The tests work on state that the whole process shares, namely the current session, the
 * counts in statistics.ini and the temporary folders, so the order of steps within a test matters.
 * The sweep test plants objects that must go beside objects that must stay, then compares complete
 * folder listings.
 */
#include "api/DialogApi.h"
#include "platform/core/Odbc.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXString.h"
#include "platform/core/Session.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSettings>

#include <sys/wait.h>
#include <unistd.h>

using namespace vuxtest;

namespace {

TEST(DialogApi, TheFirstBuildStringHoldsAndTheSessionIsCountedOnce)
{
    // The null build string comes first and must not take the place: " (one)" is the first real
    // one and is kept, and " (two)" is ignored.
    for (const char *build : {static_cast<const char *>(nullptr), " (one)", " (two)"})
        initDialogs(build, 0, nullptr, nullptr);

    QVUXString text;
    getVersionString(text);
    EXPECT_EQ(text.toQString(), "VUX(R) 2021.1.0.0 (one)");
    EXPECT_EQ(getBuildInfo(QVUXString("BUILDSTRING"), text), 1);
    // A failed lookup returns 0 and leaves text alone, so the next check still sees the answer to
    // BUILDSTRING.
    EXPECT_EQ(getBuildInfo(QVUXString("NO SUCH KEY"), text), 0);
    EXPECT_EQ(text.toQString(), " (one)");

    cleanupDialogs();
    const QSettings counts(QVUXUserAppDataDirectory() + "/statistics.ini", QSettings::IniFormat);
    EXPECT_EQ(counts.value("Sessions/Started").toInt(), 1);
    EXPECT_EQ(counts.value("Locales/" + QLocale().name()).toInt(), 2);
}

TEST(DialogApi, CleanupDestroysOnlyWhatTheLibraryMade)
{
    QVUXGetSession();
    cleanupDialogs();
    EXPECT_EQ(QVUXCore::gSession, nullptr);

    // This session belongs to the test, so clean-up must leave it current and undestroyed, unlike
    // the one that QVUXGetSession made above.
    const std::unique_ptr<IVUXSession> hosts(VUX_createSession());
    initDialogs("", 0, nullptr, hosts.get());
    cleanupDialogs();
    EXPECT_EQ(QVUXGetSession(), hosts.get());
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

/// The tag of a process that has ended.
QString endedRunTag()
{
    const pid_t ended = fork();
    // _exit ends the child without running the exit handlers it inherited from the test program.
    if (ended == 0)
        _exit(0);
    // Until it is reaped, an ended child keeps its process id and could pass for a live run.
    waitpid(ended, nullptr, 0);
    return QString("%1.%2").arg(ended).arg(12345);
}

QStringList entriesOf(const QDir &folder)
{
    // Hidden brings in the names that start with a dot, and System the links whose target is gone.
    return folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDir::Name);
}

TEST(DialogApi, RemovesTemporaryObjectsOfTheProductAndNothingElse)
{
    const QString precious = writeFile("precious/data.txt", "x");
    const QString linkedFolder = QFileInfo(precious).path();
    const QString ended = endedRunTag();
    const QString live = QVUXRunTag();
    // What the product made, in its own folder and in the system's; ended runs' traces go, a live
    // run's stay.
    const QStringList traces{"vux-control-" + ended + "-aB.vxw", "vux-alias-" + ended + "-cD/stage",
                             ".vux-" + ended + "-eF/files/a.shp"};
    const QStringList liveTraces{"vux-control-" + live + "-gH.vxw", "vux-alias-" + live + "-iJ/x",
                                 ".vux-" + live + "-kL/files/a.shp"};
    // What other programs and the user keep in the system's folder, under names that the
    // product's patterns would match.
    const QStringList others{
        "my-project.vxw",   "workspace_backup.txt", "E00survey.dat", "VXF1.csv",
        "w2026.tmp",        "vuxnotes.txt",         "keep.txt",      "lmh-cache-1/sub/f",
        "vux-points-123456"};
    const QDir product(QVUXTempDir());
    for (const QDir &folder : {product, QDir::temp()}) {
        for (const QString &name : traces + liveTraces + others)
            writeFile(folder.filePath(name), "x");
        // Both links lead to the folder of data.txt, so a sweep that followed a link would delete
        // that file.
        QFile::link(linkedFolder, folder.filePath("lmh-cache-1/link"));
        QFile::link(linkedFolder, folder.filePath("VUXTable"));
    }
    const QStringList systemBefore = entriesOf(QDir::temp());
    writeFile(qEnvironmentVariable("ODBCINI"),
              "[__VUX_a]\nDriver=x\n[__vux_b]\nDriver=x\n[my__vux]\nDriver=x\n");

    removeTempObjects();

    QStringList systemKept = systemBefore;
    // Only the first part of a trace is an entry of the folder: "vux-alias-<tag>-cD/stage" counts
    // as "vux-alias-<tag>-cD".
    for (const QString &trace : traces)
        systemKept.removeOne(trace.section('/', 0, 0));
    EXPECT_EQ(entriesOf(QDir::temp()), systemKept);
    EXPECT_TRUE(QFile::exists(QDir::temp().filePath("lmh-cache-1/sub/f")));
    // The product's own folder is swept more widely: of the names in others, only keep.txt
    // survives there.
    QStringList productKept{"keep.txt"};
    for (const QString &name : liveTraces)
        productKept << name.section('/', 0, 0);
    productKept.sort();
    EXPECT_EQ(entriesOf(product), productKept);
    EXPECT_TRUE(QFile::exists(precious));
    // The prefix counts in either case but only at the start of a name, so my__vux stays.
    EXPECT_EQ(QVUXGetAllDSN(), QStringList{"my__vux"});
}

} // namespace
