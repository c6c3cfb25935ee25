/*
 * Runs the engine against destinations that something else also touches, and checks both its
 * result and what is left on disk. The tests turn a source and a destination into a control file,
 * run the engine on it, then compare exit code, log text and files. Other parties are played by a
 * shell running as nobody, by engines released together, by a lock held in the test process and by
 * a forked child with an open SQLite transaction. The last tests cover the temporary files behind
 * PointSpool: who may read them, when they are removed, and what happens when one loses its name.
 */
#include "api/DialogApi.h"
#include "platform/core/Paths.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "support/ChildProcess.h"
#include "support/Datasets.h"
#include "support/EngineRuns.h"
#include "support/TestSupport.h"
#include "vux/gdal/DatasetError.h"
#include "vux/gdal/pointcloud/PointSpool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace vuxtest;
using Side = QVUXGenerateRequest::Side;

/// \file
/// Destinations in folders that others can write too, and destinations that two runs write at once.

namespace {

QString controlFile(const Side &source, const Side &destination)
{
    QVUXGenerateRequest request;
    request.source = source;
    request.destination = destination;
    return QVUXGenerateControlFile(request);
}

// Runs the engine from a GeoJSON source to one destination. A failed run is returned like any
// other, so callers must check the exit code themselves.
ProgramRun translate(const QString &source, const QString &format, const QString &destination)
{
    return runEngine({"PARAMETER_FILE",
                      controlFile({"GEOJSON", {source}, {}, {}}, {format, {destination}, {}, {}})});
}

/// Points named "NAME i", in a feature type of that name.
QString writePoints(const QString &file, const QString &name, int count)
{
    QByteArray features;
    for (int i = 0; i < count; ++i) {
        // The comma goes before every feature but the first. Points fill rows of 90, so number 95
        // lies at (5, 1), and the 1400 points of the largest caller reach only row 15, which keeps
        // the coordinates valid as degrees.
        features += QByteArray(i ? "," : "") + R"({"type": "Feature", "properties": {"name": ")"
                    + name.toUtf8() + ' ' + QByteArray::number(i)
                    + R"("}, "geometry": {"type": "Point", "coordinates": [)"
                    + QByteArray::number(i % 90) + ", " + QByteArray::number(i / 90) + "]}}";
    }
    return writeFile(file, R"({"type": "FeatureCollection", "name": ")" + name.toUtf8()
                               + R"(", "features": [)" + features + "]}");
}

uid_t ownerOf(const QString &path)
{
    // lstat looks at a link itself, not at its target, so a planted link reports the user who made
    // it. A path that cannot be examined gives uid_t(-1), which matches neither of the owners the
    // tests expect.
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

/// A folder that the user nobody may write too, sticky as /tmp is, with a shell that plants
/// entries in it as that user.
class SharedFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        const passwd *nobody = getpwnam("nobody");
        if (geteuid() != 0 || !nobody || !QFileInfo::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "This needs root, the user nobody and setpriv, to act as another user.";
        // Copied out because getpwnam returns a pointer to storage that a later call may
        // overwrite.
        nobody_ = nobody->pw_uid;
        // The test's own temporary folder is closed to other users.
        shared_ = std::make_unique<QTemporaryDir>("/tmp/vux-shared-XXXXXX");
        ASSERT_TRUE(shared_->isValid());
        // QTemporaryDir creates its folder for the owner alone, so it is opened explicitly. The
        // mode goes through chmod because, unlike a mode given at creation, it is not reduced by
        // the umask.
        ASSERT_EQ(chmod(QFile::encodeName(shared_->path()).constData(), 01777), 0);
    }

    QString path(const QString &name) const { return shared_->filePath(name); }

    /// Runs \a command in the shared folder as nobody.
    void plant(const QString &command) const
    {
        QProcess shell;
        shell.setWorkingDirectory(shared_->path());
        shell.setProcessChannelMode(QProcess::MergedChannels);
        // The cleared umask leaves planted files writable by everyone, so a refusal by the engine
        // has to come from who owns the entry and not from its mode.
        shell.start("/usr/bin/setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                         "/bin/sh", "-c", "umask 000; " + command});
        ASSERT_TRUE(shell.waitForFinished(-1));
        ASSERT_EQ(shell.exitCode(), 0) << command.toStdString() << ": " << shell.readAll().data();
    }

    uid_t nobody_ = 0;
    std::unique_ptr<QTemporaryDir> shared_;
};

// Each case plants one entry as nobody, points the engine at it and expects a refusal that names
// the entry. The file or folder behind it must keep its contents and its owner. The test ends with
// the opposite case, a link of the user's own, which must still work.
TEST_F(SharedFolder, NothingIsWrittenThroughAnotherUsersEntries)
{
    const QString source = writePoint("one.geojson", "New");
    const QString mine = writeFile("mine.geojson", "my own data");
    // Narrowed to the owner here so that the end of the test can tell whether writing through the
    // link kept the mode.
    QFile::setPermissions(mine, QFile::ReadOwner | QFile::WriteOwner);
    const QString gpkg = path("city.gpkg");
    ASSERT_TRUE(QFile::copy(writeCity(), gpkg));
    // Taken before any case runs, as the bytes that the refused GeoPackage run must leave
    // unchanged.
    const QByteArray city = readFile(gpkg);

    const struct
    {
        // The shell command that sets the case up, the output format, the destination relative to
        // the shared folder, and the text that the log must contain.
        QString plant, format, destination, reason;
        /// What must be as it was, and owned by whom.
        QString kept;
        QByteArray contents;
        bool keptIsNobodys;
    } cases[] = {
        {"ln -s " + mine + " out.geojson", "GEOJSON", "out.geojson",
         "out.geojson': it belongs to nobody", mine, "my own data", false},
        {"mkdir theirs && echo theirs > theirs/data.json && chmod 666 theirs/data.json && "
         "ln -s theirs/data.json their.geojson",
         "GEOJSON", "their.geojson", "their.geojson': it belongs to nobody",
         path("theirs/data.json"), "theirs\n", true},
        {"echo planted > plain.geojson", "GEOJSON", "plain.geojson",
         "plain.geojson': it belongs to nobody", path("plain.geojson"), "planted\n", true},
        {"mkdir -p elsewhere && ln -s elsewhere linked",
         "SHAPEFILE",
         "linked/points.shp",
         "linked' is a link that belongs to nobody",
         path("elsewhere"),
         {},
         true},
        {"echo ATTACKER-INJECTED > city.gpkg-journal", "GEOPACKAGE", "city.gpkg",
         "city.gpkg-journal': it belongs to nobody", gpkg, city, false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.destination.toStdString());
        plant(each.plant);
        const ProgramRun run = translate(source, each.format, path(each.destination));
        EXPECT_EQ(run.exitCode, 1) << run.log;
        EXPECT_TRUE(run.log.contains(each.reason)) << run.log;
        const QFileInfo kept(each.kept);
        // Only the linked folder case keeps a directory. It has to stay empty, hidden entries
        // included, which shows that no part of the shapefile was written through the link.
        if (kept.isDir())
            EXPECT_EQ(
                QDir(each.kept).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList());
        else
            EXPECT_EQ(readFile(each.kept), each.contents);
        // SetUp skips the test unless it runs as root, so geteuid() stands for root's own files
        // here. A file replaced by the engine would show up as a change of owner even if its
        // contents were equal.
        EXPECT_EQ(ownerOf(each.kept), each.keptIsNobodys ? nobody_ : geteuid());
    }
    // SQLite takes a file of this name for the rollback journal of city.gpkg and could play it
    // back or delete it when opening the database. Finding it intact shows that the run stopped
    // before that.
    EXPECT_EQ(readFile(path("city.gpkg-journal")), "ATTACKER-INJECTED\n");
    EXPECT_EQ(QDir(shared_->path()).entryList({".vux-*"}, QDir::AllEntries | QDir::Hidden),
              QStringList())
        << "no staging is left";

    // The user's own link to the user's own file is written through, and the file keeps its mode.
    ASSERT_TRUE(QFile::link(mine, path("own.geojson")));
    const ProgramRun run = translate(source, "GEOJSON", path("own.geojson"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(QFileInfo(path("own.geojson")).isSymLink());
    EXPECT_EQ(attributeValues(mine), QStringList{"New"});
    // Qt reports the User flags for whoever runs the process, next to the Owner flags, so a file
    // with mode 0600 shows both pairs when its owner asks.
    EXPECT_EQ(QFileInfo(mine).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

/// Starts the engine with each list of arguments at the same moment: each waits for the end of its
/// input, which the test closes for all at once.
std::vector<ProgramRun> runTogether(const QList<QStringList> &runs)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers that it can move when
    // it grows.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : runs) {
        auto &process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setWorkingDirectory(QDir::rootPath());
        // The shell receives the engine's path as $0 and the arguments as $@. cat blocks until the
        // input closes, and exec then puts the engine in the shell's place, so the exit code read
        // later is the engine's own.
        process->start("/bin/sh",
                       QStringList{"-c", R"(cat > /dev/null; exec "$0" "$@")", QVUXEnginePath()}
                           + arguments);
        EXPECT_TRUE(process->waitForStarted());
    }
    // Closed only after every process has started, so the time taken to launch one does not give
    // another a head start.
    for (const auto &process : processes)
        process->closeWriteChannel();
    std::vector<ProgramRun> results;
    // Results are stored in the order of the argument lists, whichever run ends first. Callers
    // rely on this to match a result to its run by index.
    for (const auto &process : processes) {
        EXPECT_TRUE(process->waitForFinished(-1));
        results.push_back({process->exitCode(), QString::fromUtf8(process->readAll())});
    }
    return results;
}

constexpr int kRunsAtOnce = 4;
/// Enough to see a race that one try in ten loses.
constexpr int kRounds = 30;

TEST(RunsAtOnce, OntoOneShapefileLeaveOneRunsWholeOutput)
{
    const QString folder = scratchPath("shared");
    QList<QStringList> runs;
    QList<QByteArray> alone;
    for (int i = 0; i < kRunsAtOnce; ++i) {
        const QString source =
            writePoints(QString("in/%1.geojson").arg(i), "points", 500 + 300 * i);
        const Side from{"GEOJSON", {source}, {}, {}};
        const QString reference = scratchPath(QString("alone-%1").arg(i));
        ASSERT_EQ(
            runEngine({"PARAMETER_FILE", controlFile(from, {"SHAPEFILE", {reference}, {}, {}})})
                .exitCode,
            0);
        alone << readFile(reference + "/points.shp") + readFile(reference + "/points.dbf");
        runs << QStringList{"PARAMETER_FILE", controlFile(from, {"SHAPEFILE", {folder}, {}, {}})};
    }
    // The folder is not emptied between rounds, so later rounds replace existing output. A race
    // lost once in ten tries would go unseen through all 30 rounds with a chance of 0.9 to the
    // power of 30, about 4%.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int succeeded = 0;
        for (const ProgramRun &run : runTogether(runs)) {
            // A run may lose to the others, but then its log must name the folder. At least one
            // run per round has to succeed.
            succeeded += run.exitCode == 0;
            EXPECT_TRUE(run.exitCode == 0 || run.log.contains(folder)) << run.log;
        }
        EXPECT_GT(succeeded, 0);
        EXPECT_TRUE(
            alone.contains(readFile(folder + "/points.shp") + readFile(folder + "/points.dbf")))
            << "the .shp and .dbf of one run";
        // The exact listing, hidden entries included, also rules out leftover staging or lock
        // files beside the output.
        EXPECT_EQ(
            QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({"points.cpg", "points.dbf", "points.prj", "points.shp", "points.shx"}));
    }
}

// Each run adds a layer of its own, so successful runs must not undo one another. The expected
// values are those of the base file plus 200 for each run that reported success: three successes
// add 600.
TEST(RunsAtOnce, AddingLayersToOneGeoPackageKeepEverySuccessfulRunsLayer)
{
    QList<QStringList> runs;
    const QString gpkg = scratchPath("shared.gpkg");
    for (int i = 0; i < kRunsAtOnce; ++i) {
        const QString name = QString("layer%1").arg(i);
        const Side from{"GEOJSON", {writePoints("in/" + name + ".geojson", name, 200)}, {}, {}};
        runs << QStringList{"PARAMETER_FILE", controlFile(from, {"GEOPACKAGE", {gpkg}, {}, {}})};
    }
    const QString base = writeCity("base.gpkg");
    const QStringList before = attributeValues(base);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // QFile::copy does not overwrite, so the previous round's file has to go first. Every
        // round then starts from the same base without added layers.
        QFile::remove(gpkg);
        ASSERT_TRUE(QFile::copy(base, gpkg));
        QStringList expected = before;
        const std::vector<ProgramRun> results = runTogether(runs);
        for (int i = 0; i < kRunsAtOnce; ++i) {
            const ProgramRun &run = results[size_t(i)];
            EXPECT_TRUE(run.exitCode == 0 || run.log.contains(gpkg)) << run.log;
            // The exit code is part of the loop condition, so a failed run contributes no values,
            // and a layer that it left behind would make the comparison fail.
            for (int point = 0; run.exitCode == 0 && point < 200; ++point)
                expected << QString("layer%1 %2").arg(i).arg(point);
        }
        // Sorting is by text, which puts "layer0 10" before "layer0 2", so the list cannot be
        // compared in the order it was built.
        expected.sort();
        EXPECT_EQ(attributeValues(gpkg), expected);
    }
}

/// Holds the lock that a run takes on a destination, as a run that takes long would.
class HeldLock
{
public:
    explicit HeldLock(const QString &destination)
    {
        const QFileInfo target(destination);
        // The folder must exist before its canonical path is taken, because canonicalFilePath
        // returns an empty string for a path that does not exist.
        QDir().mkpath(target.path());
        QDir().mkpath(QVUXTempDir() + "/locks");
        // The lock is named by a hash of the resolved folder and the file name, so different
        // spellings of a folder lead to one lock. The SHA-1 in hex is 40 characters however long
        // the destination is. The engine must arrive at the same name, or it would not wait for
        // this lock.
        const QByteArray identity = QFile::encodeName(QFileInfo(target.path()).canonicalFilePath()
                                                      + '/' + target.fileName());
        const QString lock =
            QVUXTempDir() + "/locks/"
            + QString::fromLatin1(
                QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex());
        // A flock belongs to the open file, not to the process, so a child program that inherited
        // the descriptor could keep the lock after this object closed it. O_CLOEXEC prevents that.
        file_ = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(flock(file_, LOCK_EX), 0);
    }
    // Closing the only descriptor releases the lock. The lock file itself stays in place.
    ~HeldLock() { ::close(file_); }

private:
    int file_ = -1;
};

TEST(RunsAtOnce, ARunWaitsABoundedTimeForAnotherAndThenFailsNamingTheDestination)
{
    const QString source = writePoint("one.geojson", "New");
    const QString destination = scratchPath("out/points.geojson");
    qputenv("VUX_DESTINATION_WAIT", "0.2");
    {
        // The lock lasts to the end of this block. The same translation is repeated after it and
        // must then succeed, which shows that the lock alone caused the failure.
        const HeldLock other(destination);
        const ProgramRun run = translate(source, "GEOJSON", destination);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(
            run.log.contains("Unable to write '" + destination + "': another run is writing it"))
            << run.log;
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
    const ProgramRun run = translate(source, "GEOJSON", destination);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(QDir(scratchPath("out")).entryList(QDir::Hidden | QDir::Files),
              QStringList{"points.geojson"});

    // A name at the system's limit leaves the lock's name no room for its prefix.
    const QString longest = QString(255 - 8, 'a') + ".geojson";
    // 247 letters and the 8 characters of ".geojson" make 255, the longest file name that common
    // Linux file systems accept. Any temporary name made by adding to it would be refused.
    const ProgramRun longRun = translate(source, "GEOJSON", scratchPath("out/" + longest));
    EXPECT_EQ(longRun.exitCode, 0) << longRun.log;
    EXPECT_EQ(attributeValues(scratchPath("out/" + longest)), QStringList{"New"});
}

/// Another program's transaction on a GeoPackage, which holds its write lock until the test lets it
/// go on: it then writes a row and commits.
class OtherProgramsTransaction
{
public:
    // Returns once the child has reported on its lock: 'L' if it holds it, 'F' if not. The child
    // then blocks on its pipe, with the transaction open, until finish() sends a byte.
    explicit OtherProgramsTransaction(const QString &gpkg)
    {
        int toChild[2], toParent[2];
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(toParent), 0);
        child_ = forkChild([&] {
            sqlite3 *database = nullptr;
            sqlite3_open(QFile::encodeName(gpkg).constData(), &database);
            const bool locked =
                sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            char signal = locked ? 'L' : 'F';
            if (write(toParent[1], &signal, 1) != 1 || read(toChild[0], &signal, 1) != 1)
                return false;
            // Runs only after the go-ahead, so the table is created after the engine's run has
            // ended. Without the lock nothing is attempted and the child reports failure.
            const bool committed =
                locked
                && sqlite3_exec(database,
                                "CREATE TABLE other_program (kept TEXT);"
                                "INSERT INTO other_program VALUES ('work of the other program');"
                                "COMMIT",
                                nullptr, nullptr, nullptr)
                       == SQLITE_OK;
            sqlite3_close(database);
            return committed;
        });
        close(toChild[0]);
        // With the parent's copy of the write end closed, a child that dies before reporting makes
        // the read below return 0, which fails the check instead of blocking for good.
        close(toParent[1]);
        toChild_ = toChild[1];
        char signal = 0;
        EXPECT_EQ(read(toParent[0], &signal, 1), 1);
        EXPECT_EQ(signal, 'L');
        close(toParent[0]);
    }

    /// Whether the other program committed its work.
    bool finish()
    {
        const char go = 'G';
        EXPECT_EQ(write(toChild_, &go, 1), 1);
        close(toChild_);
        const int status = exitStatusOf(child_);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
    // The write end of the pipe that the child waits on, open from the constructor until finish().
    int toChild_ = -1;
};

TEST(RunsAtOnce, AGeoPackageThatAnotherProgramHoldsIsLeftToIt)
{
    qputenv("VUX_DESTINATION_WAIT", "0.5");
    // Adding a layer, and replacing the file.
    for (const QString &keep : QStringList{"YES", "NO"}) {
        SCOPED_TRACE(keep.toStdString());
        const QString gpkg = writeCity(QString("city-%1.gpkg").arg(keep));
        const QStringList before = attributeValues(gpkg);
        OtherProgramsTransaction other(gpkg);
        const ProgramRun run =
            runEngine({"PARAMETER_FILE",
                       controlFile({"GEOJSON", {writePoint("one.geojson", "New")}, {}, {}},
                                   {"GEOPACKAGE", {gpkg}, {"DestKEEP_EXISTING", keep}, {}})});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.log.contains("Unable to write '" + gpkg + "': database is locked"))
            << run.log;
        // The child commits after the engine has given up. Had the engine put a new file under
        // this name, the commit would have gone to the old one, and the row looked for below would
        // be missing.
        ASSERT_TRUE(other.finish());
        EXPECT_EQ(attributeValues(gpkg), before);
        EXPECT_EQ(attributeValues(gpkg, "kept"), QStringList{"work of the other program"});
    }
}

using vuxgdal::pointcloud::PointSpool;

QStringList spoolsIn(const QString &folder)
{
    return QDir(folder).entryList({"vux-points-*"}, QDir::Files | QDir::Hidden);
}

// Two spools are planted before a real one is created: one named after a process that has ended,
// one under this run's tag. Creating the real one must remove only the first. The real one must
// then keep its points through a purge in mid-write and vanish when destroyed.
TEST(PointSpools, LieInThePrivateFolderUnderTheRunsTagAndSurviveAPurge)
{
    const QString folder = QVUXTempDir();
    EXPECT_EQ(PointSpool::folder(), folder);
    // The child ends at once and its status is collected, which leaves a process number that no
    // longer belongs to a running process.
    const pid_t ended = forkChild([] { return true; });
    exitStatusOf(ended);
    const QString endedSpool =
        writeFile(folder + QString("/vux-points-%1.1-aBcDeF").arg(ended), "x");
    const QString liveSpool = writeFile(folder + "/vux-points-" + QVUXRunTag() + "-GhIjKl", "x");

    constexpr int kPoints = 20000;
    // Held in an optional so that reset() can destroy it before the folder is listed for the last
    // time.
    std::optional<PointSpool> spool;
    spool.emplace(3, 3);
    EXPECT_FALSE(QFileInfo::exists(endedSpool)) << "a killed run's spool goes";
    const QStringList spools = spoolsIn(folder);
    ASSERT_EQ(spools.size(), 2) << spools.join(' ').toStdString();
    // Two names are left, the planted live one and the spool's own, so the own one is whichever is
    // not the planted one.
    const QString own =
        folder + '/' + (spools[0] == QFileInfo(liveSpool).fileName() ? spools[1] : spools[0]);
    EXPECT_TRUE(own.startsWith(folder + "/vux-points-" + QVUXRunTag() + '-'));
    // In Qt's permission flags the two lowest hex digits are those for others and for the group,
    // so the mask 0x0077 covers all access by anyone but the owner.
    EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, 0) << "the user's alone";

    for (int i = 0; i < kPoints; ++i) {
        // Multiples of a quarter this small are exact in a double, so the values can be compared
        // with != after the round trip.
        const double point[3] = {double(i), 2.0 * i, -i / 4.0};
        spool->append(point);
        if (i == kPoints / 2)
            removeTempObjects();
    }
    spool->rewind();
    int read = 0;
    // The loop stops at the first wrong point, so a failing count gives the index of that point.
    // For i = 8 the expected values are 8, 16 and -2.
    while (const double *point = spool->next()) {
        if (point[0] != read || point[1] != 2.0 * read || point[2] != -read / 4.0)
            break;
        ++read;
    }
    EXPECT_EQ(read, kPoints);
    spool.reset();
    EXPECT_EQ(spoolsIn(folder), QStringList{QFileInfo(liveSpool).fileName()});
}

// The spool's name is taken away in two ways, by deleting it and by renaming another file over it.
// In both the spool must throw instead of carrying on with a file that its name no longer reaches.
TEST(PointSpools, ASpoolWhoseNameLostItsFileFailsTheWrite)
{
    const QString folder = QVUXTempDir();
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced);
        PointSpool spool(3, 3);
        const QString file = folder + '/' + spoolsIn(folder).value(0);
        if (replaced) {
            // Made while the spool's file still exists, so that it cannot be given that file's
            // freed inode, which would make it the same file to anyone who asks.
            const QString other = writeFile(file + ".other", QByteArray(1 << 20, 'x'));
            ASSERT_EQ(
                ::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()),
                0);
        } else {
            ASSERT_TRUE(QFile::remove(file));
        }
        const double point[3] = {1, 2, 3};
        try {
            // The error may come from an append or only from the rewind, so both are inside the
            // try block, and the failure is recorded only if neither throws.
            for (int i = 0; i < 10000; ++i)
                spool.append(point);
            spool.rewind();
            ADD_FAILURE() << "the spool went on without its file";
        } catch (const vuxgdal::DatasetError &error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("has been removed or replaced meanwhile"));
        }
        // Clears away the file that was renamed into place, which would otherwise match spoolsIn()
        // later. After the plain removal there is nothing left to delete.
        QFile::remove(file);
    }
}

// Here the engine does the clearing, during a translation from GeoJSON to GeoJSON. The spool of
// the ended process must go, while the one tagged with the test's own run stays because that run
// is still alive.
TEST(PointSpools, AKilledRunsSpoolIsRemovedByTheNextRun)
{
    const pid_t ended = forkChild([] { return true; });
    exitStatusOf(ended);
    const QString killed =
        writeFile(QVUXTempDir() + QString("/vux-points-%1.1-aBcDeF").arg(ended), "x");
    const QString live = writeFile(QVUXTempDir() + "/vux-points-" + QVUXRunTag() + "-GhIjKl", "x");
    const ProgramRun run =
        translate(writePoint("one.geojson", "New"), "GEOJSON", scratchPath("out.geojson"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(live));
}

} // namespace
