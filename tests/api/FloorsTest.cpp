/*
 * Keeps the source folders in layers: a file may include a header of a higher floor only if the
 * architecture notes list it. One function scans the sources and the other reads the table in the
 * notes, and both return sorted "includer -> included" lines. The lists are compared whole, so an
 * unlisted include fails and so does a row whose include is gone.
 */
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace vuxtest;

namespace {

/// From the ground up.
const QStringList kFloors = {"platform",      "util",        "paramform",    "editors",
                             "paramwidgets",  "authoring",   "featuretypes", "connections",
                             "formatdialogs", "controllers", "settings",     "api"};

// The first folder decides: "util/files/FileInfo.h" is on floor 1, and a folder missing from
// kFloors gives -1.
int floorOf(const QString &path)
{
    return kFloors.indexOf(path.section('/', 0, 0));
}

QString stemOf(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

/// "Includer -> Included" for every include of a higher floor.
QStringList upwardIncludes()
{
    const QRegularExpression include(R"(^#include "(\w+/[^"]+)\")",
                                     QRegularExpression::MultilineOption);
    const QDir root(sourcePath("src"));
    QStringList found;
    for (QDirIterator it(root.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = root.relativeFilePath(it.next());
        EXPECT_GE(floorOf(file), 0) << file;
        for (auto matches = include.globalMatch(QString::fromUtf8(readFile(it.filePath())));
             matches.hasNext();) {
            const QString header = matches.next().captured(1);
            if (floorOf(header) <= floorOf(file))
                continue;
            // Being listed is not enough: an upward include must also stand in a .cpp file, and
            // platform, floor 0, may have none.
            EXPECT_TRUE(file.endsWith(".cpp") && floorOf(file) > 0)
                << file << " includes " << header;
            found << stemOf(file) + " -> " + stemOf(header);
        }
    }
    found.sort();
    return found;
}

QStringList documentedIncludes()
{
    const QRegularExpression row(R"(^\| `(\w+)` \| ([^|]+)\|)",
                                 QRegularExpression::MultilineOption);
    QStringList listed;
    for (auto rows =
             row.globalMatch(QString::fromUtf8(readFile(sourcePath("docs/architecture.md"))));
         rows.hasNext();) {
        const auto match = rows.next();
        // One row can name several headers: "| `Form` | `A`, `B` |" gives "Form -> A" and "Form ->
        // B".
        for (const QString &header : match.captured(2).remove('`').remove(' ').split(','))
            listed << match.captured(1) + " -> " + header;
    }
    listed.sort();
    return listed;
}

TEST(Floors, EveryIncludeOfAHigherFloorIsInTheArchitectureNotes)
{
    EXPECT_EQ(upwardIncludes(), documentedIncludes());
}

} // namespace
