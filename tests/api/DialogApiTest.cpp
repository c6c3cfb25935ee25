#include "api/DialogApi.h"
#include "platform/core/Odbc.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXString.h"
#include "platform/core/Session.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSettings>

using namespace vuxtest;

namespace {

TEST(DialogApi, TheFirstBuildStringHoldsAndTheSessionIsCountedOnce)
{
    for (const char *build : {static_cast<const char *>(nullptr), " (one)", " (two)"})
        initDialogs(build, 0, nullptr, nullptr);

    QVUXString text;
    getVersionString(text);
    EXPECT_EQ(text.toQString(), "VUX(R) 2021.1.0.0 (one)");
    EXPECT_EQ(getBuildInfo(QVUXString("BUILDSTRING"), text), 1);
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

    const std::unique_ptr<IVUXSession> hosts(VUX_createSession());
    initDialogs("", 0, nullptr, hosts.get());
    cleanupDialogs();
    EXPECT_EQ(QVUXGetSession(), hosts.get());
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST(DialogApi, RemovesTemporaryObjectsAndNothingElse)
{
    const QString precious = writeFile("precious/data.txt", "x");
    const QString linkedFolder = QFileInfo(precious).path();
    for (const QDir &folder : {QDir(QVUXTempDir()), QDir::temp()}) {
        for (const QString &name :
             QStringList{"vux_1.log", "a.vxw", "lmh-cache-1/sub/f", "keep.txt"})
            writeFile(folder.filePath(name), "x");
        QFile::link(linkedFolder, folder.filePath("lmh-cache-1/link"));
        QFile::link(linkedFolder, folder.filePath("VUXTable"));
    }
    writeFile(qEnvironmentVariable("ODBCINI"),
              "[__VUX_a]\nDriver=x\n[__vux_b]\nDriver=x\n[my__vux]\nDriver=x\n");

    removeTempObjects();

    EXPECT_EQ(QDir(QVUXTempDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"keep.txt"});
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), QStringList{"keep.txt"});
    EXPECT_FALSE(QDir::temp().exists("lmh-cache-1"));
    EXPECT_TRUE(QFile::exists(precious));
    EXPECT_EQ(QVUXGetAllDSN(), QStringList{"my__vux"});
}

} // namespace
