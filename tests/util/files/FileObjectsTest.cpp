/*
 * Tests path records and the file and folder objects built on them, against real files, links and
 * devices in scratch folders. Path tests walk a record's parents and compare chain and text. The
 * object tests create, copy, move, list and remove, then check the disk with Qt's own classes so
 * that the objects do not vouch for themselves. Much of it guards against data loss: links are not
 * followed when removing, and a source is not overwritten by its own copy.
 */
#include "support/TestSupport.h"
#include "util/files/VUXDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace vuxtest;
using utilgen::ex::FileInfo;

namespace {

// The two modes do more than compare names. For a path, the tests expect this one to adopt the
// spelling found on disk, while the other takes the path as written. For VUXDirectory::contains()
// it is this one that insists on matching case.
constexpr uint32_t kSensitive = FileInfo::CaseSensitive;
constexpr uint32_t kInsensitive = FileInfo::CaseInsensitive;

bool everything(const VUXFile &)
{
    return true;
}

/// The components of a record's chain from its root down.
QStringList chain(const FileInfo &record)
{
    QStringList names;
    // Each record owns its parent, so the walk starts at the last component and each name is put
    // in front.
    for (const FileInfo *at = &record; at; at = at->parent.get())
        names.prepend(at->name);
    return names;
}

void makeLink(const QString &target, const QString &link)
{
    // The target need not exist, which one test uses for a dangling link.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
}

/// A tree with a hidden file, a subfolder and a file outside it that links point at.
struct Tree
{
    // Both paths are set before the constructor's body uses them, and they lie side by side so
    // that removing the tree cannot take the outside folder with it.
    QString root = scratchPath("tree");
    QString outside = scratchPath("outside");

    Tree()
    {
        writeFile(root + "/a.txt", "a");
        writeFile(root + "/.hidden", "h");
        writeFile(root + "/sub/b.txt", "b");
        writeFile(root + "/sub/c.doc", "c");
        writeFile(outside + "/keep.txt", "keep");
    }
};

QStringList sorted(QStringList names)
{
    // Listings are compared without relying on the order in which the disk returns entries.
    names.sort();
    return names;
}

} // namespace

TEST(PathRecord, ParsesRootsAndComponents)
{
    // Repeated and trailing slashes vanish: "C:/data//x/" becomes C:, data and x, and reads
    // "C:/data/x". A relative path gets "." as its root, which the text leaves out again unless it
    // stands alone. A drive letter keeps its case, but the longer prefix "db:" is raised to "DB:".
    const struct
    {
        QString path;
        QStringList chain;
        QString text;
        uint32_t rootKind;
    } cases[] = {
        {".", {"."}, ".", FileInfo::RootRelative},
        {"c:", {"c:"}, "c:/", FileInfo::RootDrive},
        {"C:/", {"C:"}, "C:/", FileInfo::RootDrive},
        {"C:/data//x/", {"C:", "data", "x"}, "C:/data/x", FileInfo::RootDrive},
        {"\\\\srv\\share\\dir\\",
         {"\\", "srv", "share", "dir"},
         "//srv/share/dir",
         FileInfo::RootUnc},
        {"db:/table/x", {"DB:", "table", "x"}, "DB:/table/x", FileInfo::RootOther},
        {"a\\b", {".", "a", "b"}, "a/b", FileInfo::RootRelative},
        {"a/b/", {".", "a", "b"}, "a/b", FileInfo::RootRelative},
        {"/", {"/"}, "/", FileInfo::RootAbsolute},
        {"/srv//data/", {"/", "srv", "data"}, "/srv/data", FileInfo::RootAbsolute},
        // Here two slashes at the start are the root; only backslashes spell a share.
        {"//srv/data", {"/", "srv", "data"}, "/srv/data", FileInfo::RootAbsolute},
        {"///srv", {"/", "srv"}, "/srv", FileInfo::RootAbsolute},
        {"//", {"/"}, "/", FileInfo::RootAbsolute},
        // A lone backslash is no root of this system: it reads as an empty name.
        {"\\x", {".", "", "x"}, "/x", FileInfo::RootRelative},
    };
    for (const auto &item : cases) {
        const FileInfo record(item.path, kSensitive);
        EXPECT_EQ(chain(record), item.chain) << item.path;
        EXPECT_EQ(record.path(FileInfo::System), item.text) << item.path;
        EXPECT_EQ(record.rootKind(), item.rootKind) << item.path;
    }
    // The root's own slash stays because it is the name of the root and not a separator.
    EXPECT_EQ(FileInfo("/srv/data", kSensitive).path(FileInfo::NoSeparator), "/srvdata");

    // Roots are checked at once; those of other systems never exist here.
    FileInfo current(".", kSensitive);
    // The check has happened in the constructor, with no further call.
    EXPECT_TRUE(current.statValid && current.exists && current.isRoot(FileInfo::CurrentFolder));
    EXPECT_TRUE(FileInfo("/", kSensitive).exists);
    EXPECT_FALSE(FileInfo("C:", kSensitive).exists);
    EXPECT_TRUE(FileInfo("C:", kSensitive).isRoot(FileInfo::DriveRoot));
    EXPECT_TRUE(FileInfo("\\\\", kSensitive).isRoot(FileInfo::UncRoot));
}

TEST(PathRecord, AttachesARelativeChainBelowABase)
{
    auto base = std::make_shared<FileInfo>("/base", kSensitive);
    auto relative = std::make_shared<FileInfo>("a/b", kSensitive);
    // A second owner of the record "a", which makes the chain shared before it is attached.
    const auto sharedParent = relative->parent;
    ASSERT_TRUE(relative->attachTo(base));
    EXPECT_EQ(relative->path(FileInfo::System), "/base/a/b");
    // The chain was shared, so the other owner still reads it as it was.
    EXPECT_EQ(sharedParent->path(FileInfo::System), "a");

    FileInfo absolute("/x/y", kSensitive);
    // A path that has its own root cannot hang below another one, and the refusal must leave it
    // unchanged.
    EXPECT_FALSE(absolute.attachTo(base));
    EXPECT_EQ(absolute.path(FileInfo::System), "/x/y");
}

TEST(FileObject, WithoutAPathDoesNothing)
{
    // A null path is accepted, but changing operations fail and queries return zero or none.
    VUXFile file(QString(), kSensitive);
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.modificationTime(), 0);
    EXPECT_EQ(file.rootKind(), FileInfo::RootNone);
    EXPECT_FALSE(file.create());
    // This differs from a path whose file is already gone, where removing counts as success.
    EXPECT_FALSE(file.remove(everything));
    EXPECT_FALSE(file.copyTo(scratchPath("x"), true));
    EXPECT_FALSE(file.moveTo(scratchPath("x"), true));
}

TEST(FileObject, CreatesFilesAndTheirFoldersAndForgetsWhatItRemoved)
{
    const QString path = scratchPath("new/deeper/file.txt");
    VUXFile file(path, kInsensitive);
    ASSERT_TRUE(file.create());
    EXPECT_EQ(file.kind(), FileInfo::KindFile);
    EXPECT_TRUE(file.exists());

    // Filled behind the first object's back, so a new object is made to read the present state.
    writeFile(path, "contents");
    VUXFile again(path, kInsensitive);
    // Creating a file that exists succeeds and must not empty it.
    EXPECT_TRUE(again.create());
    EXPECT_EQ(readFile(path), "contents");
    EXPECT_EQ(again.size(), 8);

    EXPECT_TRUE(again.remove(everything));
    // The object must drop the existence and size it had read before, and not report the old 8
    // bytes.
    EXPECT_FALSE(again.exists());
    EXPECT_EQ(again.size(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(again.remove(everything)) << "nothing left to remove";

    // Paths of other systems are text here and make nothing.
    QDir::setCurrent(scratchPath());
    for (const QString &foreign :
         {QStringLiteral("C:\\made\\x.txt"), QStringLiteral("\\\\srv\\s\\x")})
        EXPECT_FALSE(VUXFile(foreign, kInsensitive).create()) << foreign;
    EXPECT_EQ(QDir(scratchPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"new"});
}

TEST(FileObject, TakesTheSpellingFoundOnDisk)
{
    writeFile(scratchPath("Data/Roads.CSV"), "r");
    // The folder and the file are both misspelt, so each component has to be looked up on disk.
    VUXFile file(scratchPath("data/roads.csv"), kSensitive);
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.path(FileInfo::System), scratchPath("Data/Roads.CSV"));

    VUXFile asWritten(scratchPath("data/roads.csv"), kInsensitive);
    EXPECT_FALSE(asWritten.exists());
    EXPECT_EQ(asWritten.name(), "roads.csv");
}

TEST(FileObject, NeverCopiesAFileOntoItself)
{
    const QString path = writeFile(scratchPath("one/f.txt"), "precious");
    // A hard link is the same file under an unrelated name, so comparing paths cannot detect it.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(scratchPath("one/hard")).constData()),
              0);
    VUXFile file(path, kInsensitive);
    // Overwriting is allowed here on purpose: opening the target for writing would empty the
    // source before it was read.
    for (const QString &same : {scratchPath("one/./f.txt"), scratchPath("one/hard")})
        EXPECT_FALSE(file.copyTo(same, true)) << same;
    EXPECT_EQ(readFile(path), "precious");

    const QString other = writeFile(scratchPath("other.txt"), "other");
    EXPECT_FALSE(file.copyTo(other, false));
    EXPECT_EQ(readFile(other), "other");
    EXPECT_TRUE(file.copyTo(other, true));
    EXPECT_EQ(readFile(other), "precious");
    // The one file at this level is other.txt; f.txt and its hard link are in a subfolder. A
    // temporary file left by a copy would make it two.
    EXPECT_EQ(QDir(scratchPath()).entryList(QDir::Files).size(), 1) << "no part file is left";
}

TEST(FileObject, MovesAndThenNamesTheTarget)
{
    const QString path = writeFile(scratchPath("from.txt"), "moved");
    VUXFile file(path, kInsensitive);
    // The folders "into" and "new" do not exist yet, so the move has to make them.
    ASSERT_TRUE(file.moveTo(scratchPath("into/new/to.txt"), false));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.path(FileInfo::System), scratchPath("into/new/to.txt"));
    // The length of "moved", now read through the new path.
    EXPECT_EQ(file.size(), 5);
    EXPECT_FALSE(QFileInfo::exists(path));

    const QString taken = writeFile(scratchPath("taken.txt"), "taken");
    // Without permission to overwrite, both files stay as they are.
    EXPECT_FALSE(file.moveTo(taken, false));
    EXPECT_EQ(readFile(taken), "taken");
}

namespace {

/// A folder we may write to on another file system than the scratch folder's: the shared memory
/// that Linux mounts on its own, or else one of the other usual places. Empty when there is none.
QString folderOnAnotherDevice()
{
    // The device number tells file systems apart; paths alone do not show where one is mounted.
    struct stat here = {};
    if (::stat(QFile::encodeName(scratchPath()).constData(), &here) != 0)
        return {};
    const QStringList candidates = {"/dev/shm", "/run/user/" + QString::number(::getuid()),
                                    "/var/tmp", "/tmp", QDir::homePath()};
    for (const QString &candidate : candidates) {
        const QByteArray name = QFile::encodeName(candidate);
        struct stat there = {};
        // A candidate must exist, lie on another device and be writable for this user.
        if (::stat(name.constData(), &there) == 0 && there.st_dev != here.st_dev
            && ::access(name.constData(), W_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

TEST(FileObject, MovesAFolderAcrossDevicesWholeOrNotAtAll)
{
    const QString elsewhere = folderOnAnotherDevice();
    ASSERT_FALSE(elsewhere.isEmpty()) << "no folder to write to on another file system";
    // The process number keeps test programs that run side by side out of each other's way.
    const QString target = elsewhere + "/vux-move-" + QString::number(::getpid());
    Tree tree;
    // Links out of the tree must travel as links. Following them would copy the outside folder, or
    // delete it when the source is cleared.
    makeLink(tree.outside, tree.root + "/out");

    VUXFile folder(tree.root, kInsensitive);
    // A rename cannot cross file systems, so the move has to copy the tree and then remove the
    // source.
    ASSERT_TRUE(folder.moveTo(target, false));
    EXPECT_FALSE(QFileInfo::exists(tree.root));
    EXPECT_EQ(readFile(target + "/.hidden"), "h") << "a move takes hidden entries too";
    EXPECT_EQ(readFile(target + "/sub/b.txt"), "b");
    EXPECT_TRUE(QFileInfo(target + "/out").isSymLink());
    EXPECT_EQ(readFile(tree.outside + "/keep.txt"), "keep");
    EXPECT_EQ(folder.path(FileInfo::System), target);
    // The target is outside the scratch folder, so the test clears it away itself.
    EXPECT_TRUE(VUXDirectory(folder).remove(everything));
}

TEST(FileObject, RefusesToMoveAFolderIntoItself)
{
    Tree tree;
    VUXFile folder(tree.root, kInsensitive);
    // The target is below the source: copying would feed on its own output, and removing the
    // source would take the copy with it.
    EXPECT_FALSE(folder.moveTo(tree.root + "/sub/inner", false));
    EXPECT_FALSE(VUXDirectory(folder).copyTo(tree.root + "/sub/inner", false));
    EXPECT_EQ(readFile(tree.root + "/sub/b.txt"), "b");
    EXPECT_FALSE(QFileInfo::exists(tree.root + "/sub/inner"));

    // An ordinary move within one file system still works after the refusals.
    ASSERT_TRUE(folder.moveTo(scratchPath("renamed"), false));
    EXPECT_EQ(readFile(scratchPath("renamed/.hidden")), "h");
}

TEST(DirectoryObject, ListsWithoutLeavingTheTree)
{
    Tree tree;
    makeLink(tree.outside, tree.root + "/sub/out");
    // A link back to the root: a listing that followed it would go round in circles.
    makeLink(tree.root, tree.root + "/sub/loop");
    VUXDirectory folder(VUXFile(tree.root, kInsensitive));
    EXPECT_EQ(
        sorted(VUXDirectory::listNames(folder, QRegularExpression("\\.txt$"), true, false, false)),
        QStringList({"a.txt", "sub/b.txt"}));
    // The links are listed as entries, but nothing beneath them is, such as sub/out/keep.txt.
    EXPECT_EQ(
        sorted(VUXDirectory::listNames(folder, {}, true, true, false)),
        QStringList({".hidden", "a.txt", "sub", "sub/b.txt", "sub/c.doc", "sub/loop", "sub/out"}));

    VUXFileList list;
    ASSERT_TRUE(folder.entries(list));
    // The two are a.txt and the folder sub, so folders count as entries here.
    EXPECT_EQ(list.files.size(), 2u) << "hidden entries are not listed";
    VUXFileList matching;
    writeFile(tree.root + "/abc", "");
    writeFile(tree.root + "/xabc", "");
    // The pattern is a regular expression that ignores case and must fit the whole name: "abc"
    // fits, "xabc" does so just in part.
    ASSERT_TRUE(folder.entriesMatching(matching, "A.C"));
    ASSERT_EQ(matching.files.size(), 1u);
    EXPECT_EQ(matching.files.front().name(), "abc");

    EXPECT_TRUE(folder.contains("A.TXT", false));
    EXPECT_FALSE(VUXDirectory(VUXFile(tree.root, kSensitive)).contains("A.TXT", false));
    EXPECT_FALSE(folder.contains(".hidden", false));
    // The second argument decides whether hidden entries count.
    EXPECT_TRUE(folder.contains(".hidden", true));
    // A file is no folder.
    VUXDirectory file(VUXFile(tree.root + "/a.txt", kInsensitive));
    EXPECT_FALSE(file.exists());
    // Creating must fail and not replace the file that has the name.
    EXPECT_FALSE(file.create());
}

TEST(DirectoryObject, RemovesLinksAndNeverWhatTheyPointAt)
{
    Tree tree;
    makeLink(tree.outside, tree.root + "/sub/out");
    makeLink(tree.root, tree.root + "/sub/loop");
    // A link given directly to remove(), in contrast to the two met while descending.
    makeLink(tree.outside, scratchPath("top-link"));

    EXPECT_TRUE(VUXFile(scratchPath("top-link"), kInsensitive).remove(everything));
    // Asks about the link itself, since an existence check would look at its target.
    EXPECT_FALSE(QFileInfo(scratchPath("top-link")).isSymLink());
    // This ends only if the loop is removed as a link and not entered.
    EXPECT_TRUE(VUXFile(tree.root, kInsensitive).remove(everything));
    EXPECT_FALSE(QFileInfo::exists(tree.root));
    EXPECT_EQ(readFile(tree.outside + "/keep.txt"), "keep");
}

// A folder reached through a link is that folder, for every use but removing the link.
TEST(DirectoryObject, AFolderReachedThroughALinkIsThatFolder)
{
    Tree tree;
    const QString link = scratchPath("linked");
    makeLink(tree.root + "/sub", link);
    makeLink(tree.root + "/a.txt", scratchPath("file-link"));

    const struct
    {
        // The same link is written plainly, with a slash at the end and with two at the start. A
        // link to a file and one to nothing complete the set.
        QString path;
        bool isFolder;
    } cases[] = {
        {link, true},
        {link + "/", true},
        {"/" + link, true},
        {scratchPath("file-link"), false},
        {scratchPath("dangling"), false},
    };
    // Made after the table, which holds nothing but paths; the objects are first built in the loop
    // below.
    makeLink(scratchPath("nowhere"), scratchPath("dangling"));
    for (const auto &each : cases) {
        VUXDirectory folder(VUXFile(each.path, kInsensitive));
        EXPECT_EQ(folder.exists(), each.isFolder) << each.path;
        // Creating succeeds where a folder can be reached and fails for the file link and the
        // dangling one.
        EXPECT_EQ(folder.create(), each.isFolder) << each.path;
    }

    VUXDirectory folder(VUXFile(link, kInsensitive));
    EXPECT_EQ(sorted(VUXDirectory::listNames(folder, {}, true, false, false)),
              QStringList({"b.txt", "c.doc"}));
    // Missing folders below the link are made in the real folder, as the next check shows.
    VUXFile made(link + "/deeper/new.txt", kInsensitive);
    EXPECT_TRUE(made.create());
    EXPECT_TRUE(QFileInfo::exists(tree.root + "/sub/deeper/new.txt"));

    // Removing is the exception: the link goes and the folder behind it stays with its contents.
    EXPECT_TRUE(folder.remove(everything));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(tree.root + "/sub/b.txt"), "b") << "what the link pointed at stays";
}

TEST(DirectoryObject, AFilterKeepsWhatItRefuses)
{
    Tree tree;
    // True means that the file may be removed.
    const auto keepB = [](const VUXFile &file) { return file.name() != "b.txt"; };
    // The result is false because b.txt remains, and with it the folders above it. The other
    // entries are still removed, so a refusal does not stop the work.
    EXPECT_FALSE(VUXFile(tree.root, kInsensitive).remove(keepB));
    EXPECT_EQ(readFile(tree.root + "/sub/b.txt"), "b");
    EXPECT_FALSE(QFileInfo::exists(tree.root + "/sub/c.doc"));
    EXPECT_FALSE(QFileInfo::exists(tree.root + "/.hidden"));
    // An empty filter is not taken as consent: calling an empty std::function throws.
    EXPECT_THROW(VUXFile(tree.root, kInsensitive).remove(VUXFile::Filter()),
                 std::bad_function_call);
}

TEST(DirectoryObject, NeverRemovesARootOrTheCurrentFolder)
{
    Tree tree;
    // This makes "." and "sub/.." name the tree itself, while "/tmp/.." leads to the root of the
    // system.
    QDir::setCurrent(tree.root);
    // Were the guard to fail, the filter would be asked, refuse, and so remove nothing.
    int asked = 0;
    const auto refuse = [&asked](const VUXFile &) {
        ++asked;
        return false;
    };
    for (const QString &path :
         {QStringLiteral("/"), QStringLiteral("."), QStringLiteral("./"), QStringLiteral("sub/.."),
          QStringLiteral("/tmp/.."), QStringLiteral("sub/./..")}) {
        // Both classes are tried because each has its own entry to removing.
        EXPECT_FALSE(VUXDirectory(VUXFile(path, kInsensitive)).remove(refuse)) << path;
        EXPECT_FALSE(VUXFile(path, kInsensitive).remove(refuse)) << path;
    }
    // Zero shows that the guard refused before the filter had a say.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(VUXFile("sub", kInsensitive).remove(refuse));
    // Exactly one question: a refused folder is not entered, so b.txt and c.doc are not put to the
    // filter.
    EXPECT_EQ(asked, 1) << "an ordinary folder is put to the filter";
}

TEST(DirectoryObject, CopiesTreesAndReportsAnyFailure)
{
    Tree tree;
    makeLink(tree.outside, tree.root + "/out");
    VUXDirectory folder(VUXFile(tree.root, kInsensitive));
    const QString copy = scratchPath("copy");
    ASSERT_TRUE(folder.copyTo(copy, false));
    EXPECT_EQ(readFile(copy + "/sub/b.txt"), "b");
    EXPECT_FALSE(QFileInfo::exists(copy + "/.hidden")) << "a plain copy leaves hidden entries";
    EXPECT_TRUE(QFileInfo(copy + "/out").isSymLink()) << "a link is copied as a link";
    // The copy exists by now and overwriting is not allowed.
    EXPECT_FALSE(folder.copyTo(copy, false));

    // Overwriting must not begin where it would destroy the source.
    EXPECT_FALSE(folder.copyTo(tree.root, true));
    // The target is the parent of the source, so clearing it first would delete what is to be
    // copied.
    EXPECT_FALSE(VUXDirectory(VUXFile(tree.root + "/sub", kInsensitive)).copyTo(tree.root, true));
    // A missing source must be noticed before the target is cleared. That a.txt survives in the
    // copy proves it.
    EXPECT_FALSE(VUXDirectory(VUXFile(scratchPath("missing"), kInsensitive)).copyTo(copy, true));
    EXPECT_EQ(readFile(tree.root + "/sub/b.txt"), "b");
    EXPECT_EQ(readFile(copy + "/a.txt"), "a");

    // A target that cannot be made fails the copy.
    writeFile(scratchPath("blocker"), "file");
    // A plain file stands where a folder would be needed.
    EXPECT_FALSE(folder.copyTo(scratchPath("blocker/copy"), false));

    writeFile(copy + "/stale.txt", "old");
    ASSERT_TRUE(folder.copyTo(copy, true));
    // Overwriting replaces the target and does not merge into it, so files that the source lacks
    // disappear.
    EXPECT_FALSE(QFileInfo::exists(copy + "/stale.txt"));
}
