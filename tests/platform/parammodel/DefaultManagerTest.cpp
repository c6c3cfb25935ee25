/*
 * Checks how named sets of default values are kept per context, so that several managers, and
 * several processes, can share them. Saved sets go to one file per context in the presets folder
 * and are visible to managers that already exist, while two fixed sets live in memory only. The
 * later tests fork children that write at the same time or die holding the lock, and finally
 * damage the file, to show that saved sets survive.
 */
#include "platform/parammodel/DefaultManager.h"

#include "platform/core/Paths.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLockFile>

#include <csignal>
#include <vector>

using ui::param::model::DefaultManager;
using Values = DefaultManager::Values;

namespace {

QDir presetsFolder()
{
    return QDir(QVUXUserAppDataDirectory() + "/presets");
}

TEST(DefaultManager, SavedSetsAreSeenByEveryManagerOfTheContext)
{
    DefaultManager writer("../csv"), reader("../csv");
    // The last argument makes the set the primary one, which the reader relies on below.
    const QString id = writer.createDefaultSet("Semicolons", {{"SEP", ";"}, {"HEAD", "yes"}}, true);
    // Names are unique within a context, and an empty id reports the refusal.
    EXPECT_EQ(writer.createDefaultSet("Semicolons", {}), "");
    // The update merges: HEAD changes and SEP stays.
    EXPECT_TRUE(writer.updateDefaultSetValues(id, {{"HEAD", "no"}}));

    // The reader was created before the set existed, so it cannot rely on what it knew at
    // construction.
    EXPECT_EQ(reader.getPrimaryDefaultSetName(), (Values{{"Semicolons", id}}));
    EXPECT_EQ(reader.getValuesForPrimaryDefaultSet(), (Values{{"SEP", ";"}, {"HEAD", "no"}}));
    // "../csv" and "csv" are different contexts and must not fall together once turned into file
    // names.
    EXPECT_TRUE(DefaultManager("csv").getDefaultSets().isEmpty());

    const QFileInfoList files = presetsFolder().entryInfoList(QDir::Files);
    // The file lies in the folder itself despite the "../" in the context, and no lock or
    // temporary file remains beside it.
    ASSERT_EQ(files.size(), 1);
    // Stored values may be private, so only the owner may read them.
    EXPECT_FALSE(files.first().permissions() & (QFile::ReadGroup | QFile::ReadOther));

    EXPECT_TRUE(reader.removeDefaultSet(id));
    // An update after the removal by the other manager fails; it must not bring the set back.
    EXPECT_FALSE(writer.updateDefaultSetValues(id, {}));
    EXPECT_TRUE(writer.getValuesForPrimaryDefaultSet().isEmpty());
}

TEST(DefaultManager, TheFixedSetsStayInMemory)
{
    // The managers are temporaries, so the values have to outlive the object that set them.
    DefaultManager("c").updateDefaultSetValues(DefaultManager::kVuxDefaultSetId,
                                               {{"A", "1"}, {"B", "2"}});
    DefaultManager("c").updateDefaultSetValues(DefaultManager::kVuxObjDefaultSetId, {{"A", "3"}});
    DefaultManager manager("c");
    // Only the first of the two fixed sets is affected: it loses A, while the other keeps its own
    // A.
    manager.removeVUXTempValues({"A"});
    EXPECT_EQ(manager.getValuesForDefaultSet(DefaultManager::kVuxDefaultSetId),
              (Values{{"B", "2"}}));
    EXPECT_EQ(manager.getValuesForDefaultSet(DefaultManager::kVuxObjDefaultSetId),
              (Values{{"A", "3"}}));
    EXPECT_FALSE(presetsFolder().exists());
}

TEST(DefaultManager, ProcessesThatWriteAtOnceLoseNothing)
{
    constexpr int kWriters = 3;
    constexpr int kSetsEach = 10;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.push_back(vuxtest::forkChild([writer] {
            // Created after the fork, so that each process has a manager of its own.
            DefaultManager manager("shared");
            for (int set = 0; set < kSetsEach; ++set) {
                const QString name = QString("%1/%2").arg(writer).arg(set);
                if (!vuxtest::succeedsInItsTurn(
                        [&] { return !manager.createDefaultSet(name, {}).isEmpty(); }))
                    return false;
            }
            return true;
        }));
    }
    for (const pid_t writer : writers)
        EXPECT_EQ(vuxtest::exitStatusOf(writer), 0);
    // The 30 names from "0/0" to "2/9" all differ. A process that wrote back an outdated copy
    // would erase sets of the others and lower the count.
    EXPECT_EQ(DefaultManager("shared").getDefaultSets().size(), kWriters * kSetsEach);
}

TEST(DefaultManager, AProcessThatDiesWithTheLockKeepsNobodyOut)
{
    DefaultManager manager("c");
    // Saving a set first makes sure that the folder for the lock file exists.
    manager.createDefaultSet("Before", {});
    // SIGKILL leaves no chance for destructors to run, so the lock file stays behind as it would
    // after a crash.
    const pid_t writer = vuxtest::forkChild([] {
        QLockFile lock(presetsFolder().filePath("c.json.lock"));
        return lock.lock() && raise(SIGKILL) == 0;
    });
    const int status = vuxtest::exitStatusOf(writer);
    // A normal exit would mean that the child never got the lock, and the rest would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    manager.createDefaultSet("After", {});
    EXPECT_EQ(manager.getDefaultSets().size(), 2);
}

TEST(DefaultManager, ADamagedFileIsSetAsideAndNotOverwritten)
{
    // The JSON breaks off in the middle, with a word in it that can be looked for afterwards.
    vuxtest::writeFile(presetsFolder().filePath("c.json"), "{\"sets\": precious");
    DefaultManager manager("c");
    EXPECT_TRUE(manager.getDefaultSets().isEmpty());
    EXPECT_NE(manager.createDefaultSet("New", {}), "");

    const QFileInfoList kept = presetsFolder().entryInfoList({"*damaged*"});
    ASSERT_EQ(kept.size(), 1);
    // The old content has to be found unchanged under the new name, so that a user could still
    // recover it.
    EXPECT_TRUE(vuxtest::readFile(kept.first().filePath()).contains("precious"));
}

} // namespace
