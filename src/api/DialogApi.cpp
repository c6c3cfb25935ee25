#include "api/DialogApi.h"

#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Odbc.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXStatisticsTracker.h"
#include "platform/core/QVUXString.h"
#include "platform/core/Session.h"

#include <QDir>

#include <utility>

namespace {

void recordBuildString(const QString &buildString)
{
    static QString recorded;
    if (recorded.isEmpty()) {
        recorded = buildString;
        QVUXSetBuildStringHash(recorded);
    }
}

void countStart()
{
    static bool submitted = false;
    auto *tracker = QVUXStatisticsTracker::statisticsTracker();
    if (!std::exchange(submitted, true))
        tracker->submitStats();
    tracker->logLocalizationStats();
}

/// The beginnings of the names of what a run leaves in a temporary folder, before its tag.
const QStringList kTracePrefixes = {"vux-control-", "vux-alias-", "vux-points-", ".vux-"};

/// What the product's own folder holds of ended runs and of earlier sessions. A live run's files
/// stay.
void sweepFiles(const QDir &folder)
{
    // Anything shorter is a root, which is no place for patterns as broad as these.
    constexpr int kShortestPath = 4;
    if (folder.path().size() < kShortestPath)
        return;

    const QStringList passes[] = {
        {"E00*", "workspace_*", "vux*"},
        {"vux*.tmp*", "lmh-*", "lmh_*", "w*.tmp", "VXF*.*", "*.vxw", "vux_*"},
    };
    for (const QStringList &patterns : passes) {
        for (const QString &name : folder.entryList(patterns, QDir::NoFilter, QDir::Unsorted)) {
            if (!QVUXIsTraceOfLiveRun(name))
                QFile::remove(folder.absoluteFilePath(name));
        }
    }
}

void sweepFolders(const QDir &folder)
{
    const QStringList patterns = {"lmh_operationJournal_*",
                                  "lmh-xlate-*",
                                  "lmh_template_*",
                                  "lmh-full-inspect-*",
                                  "lmh-cache-*",
                                  "lmh-viewspace-*",
                                  "VUXTable"};
    for (const QString &name : folder.entryList(patterns, QDir::Dirs))
        QVUXRemoveDirectory(folder.absoluteFilePath(name));
}

void sweepTracesOfEndedRuns(const QString &folder)
{
    for (const QString &prefix : kTracePrefixes)
        QVUXRemoveTracesOfEndedRuns(folder, prefix);
}

void removeTemporaryDataSources()
{
    QStringList temporary;
    for (const QString &name : QVUXGetAllDSN()) {
        if (name.startsWith("__vux", Qt::CaseInsensitive))
            temporary.append(name);
    }
    if (!temporary.isEmpty())
        QVUXDestroyDSN(temporary);
}

} // namespace

void initDialogs(const char *buildString, int argc, char **argv, IVUXSession *session)
{
    // The application object keeps a reference to the count.
    static int keptArgc = argc;
    createQApp(keptArgc, argv, true);
    if (session)
        QVUXSetSession(session);

    const QString build = QString::fromLatin1(buildString);
    recordBuildString(build);
    if (!build.isEmpty())
        countStart();
}

void cleanupDialogs()
{
    QVUXStatisticsTracker::destroyStatisticsTracker();
    if (QVUXCore::gSessionOwned && QVUXCore::gSession) {
        VUX_destroySession(&QVUXCore::gSession);
        QVUXCore::gSessionOwned = false;
    }
    destroyQApplication();
}

void createQApplication(int &argc, char **argv, bool initialize)
{
    createQApp(argc, argv, initialize);
}

void destroyQApplication()
{
    destroyQApp();
}

void initializeQApplication()
{
    initQApp(true);
}

void initializeLocalization()
{
    initLocalization();
}

void initializeAppSpecificLocalization(const QString &applicationName)
{
    initAppSpecificLocalization(applicationName);
}

int getBuildInfo(const IVUXString &key, IVUXString &value)
{
    const auto entry = QVUXBuildInfo().constFind(QVUXString(key).toQString());
    if (entry == QVUXBuildInfo().cend())
        return 0;
    QVUXString(*entry).toIVUXString(value);
    return 1;
}

void getVersionString(IVUXString &version)
{
    QVUXString(QVUXVersionText()).toIVUXString(version);
}

void setLoomhallInfoInstance(IQVUXLoomhallCallback *callback)
{
    QVUXUtil::gLoomhallInfo = callback;
}

IQVUXLoomhallCallback *getLoomhallInfoInstance()
{
    return QVUXUtil::gLoomhallInfo;
}

void removeTempObjects()
{
    const QString productFolder = QVUXTempDir();
    if (productFolder.isEmpty())
        return;
    sweepFiles(productFolder);
    sweepFolders(productFolder);
    sweepTracesOfEndedRuns(productFolder);

    // Other programs and the user keep files in the system's folder, under names of any kind: of
    // those, only what runs of the product left, by their tag, is the product's to remove.
    const QString systemFolder = QDir::tempPath();
    if (systemFolder.isEmpty())
        return;
    if (systemFolder != productFolder)
        sweepTracesOfEndedRuns(systemFolder);
    removeTemporaryDataSources();
}

int vuxprompter::init()
{
    return 0;
}
