/*
 * Makes the small input files that tests read, and a few things that behave unlike plain files.
 * GeoJSON text is written directly, and writeCity passes it through ogr2ogr to get a dataset with
 * two feature types. Zip archives are written with libarchive. The FIFO and the silent server give
 * a reader something to wait on, and workerProcesses finds this process's workers in /proc.
 */
#include "support/Datasets.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

namespace vuxtest {
namespace {

// A file that cannot be opened gives empty contents, which matters for /proc, where a process can
// end between listing and reading.
QByteArray contentsIfAny(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString runGdalTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // There is no time limit. A tool that cannot be started also makes waitForFinished() answer
    // false and so ends in the exception.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() + ": "
                                 + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The values mix a fraction with whole numbers and include a null date, a name with a space and
// one with a non-ASCII letter.
QString writeParks(const QString &name)
{
    return writeFile(name, R"({"type": "FeatureCollection", "name": "parks", "features": [
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 1]},
         "properties": {"name": "Elm", "kind": "urban", "area": 1.5, "opened": "2001-02-03"}},
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [2, 2]},
         "properties": {"name": "Oak Hill", "kind": "urban", "area": 20, "opened": null}},
        {"type": "Feature", "geometry": {"type": "Point", "coordinates": [30, 30]},
         "properties": {"name": "Ümit", "kind": "forest", "area": 300, "opened": "2010-11-12"}}]})");
}

QString writeCity(const QString &name)
{
    const QString roads =
        writeFile("city-parts/roads.geojson", R"({"type": "FeatureCollection", "features": [
        {"type": "Feature", "geometry": {"type": "LineString", "coordinates": [[0, 0], [1, 1]]},
         "properties": {"name": "A1", "lanes": 2}},
        {"type": "Feature", "geometry": {"type": "LineString", "coordinates": [[5, 5], [6, 5]]},
         "properties": {"name": "A2", "lanes": 4}}]})");
    const QString path = scratchPath(name);
    // This call creates the dataset and must come first, because -update in the next one adds a
    // layer to a file that exists. LAUNDER=NO keeps the names from being rewritten, and -nln sets
    // the name with the space.
    runGdalTool("ogr2ogr", {"-lco", "LAUNDER=NO", path, writeParks("city-parts/parks.geojson")});
    runGdalTool("ogr2ogr", {"-lco", "LAUNDER=NO", "-update", "-nln", "main roads", path, roads});
    return path;
}

QString makeFifo(const QString &name)
{
    const QString path = scratchPath(name);
    // mkfifo() does not create missing folders. It also fails if the name is taken, so each name
    // can be used once.
    QDir().mkpath(QFileInfo(path).path());
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        throw std::runtime_error("cannot make " + path.toStdString());
    return path;
}

SilentServer::SilentServer()
{
    // No port is given, so the system picks a free one, which dataset() then puts into the
    // address.
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen: " + server_.errorString().toStdString());
}

QString SilentServer::dataset(const QString &name) const
{
    return QString("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(name);
}

QString writeZip(const QString &name, const QList<std::pair<QByteArray, QByteArray>> &members)
{
    const QString path = scratchPath(name);
    archive *writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_open_filename(writer, QFile::encodeName(path).constData());
    for (const auto &[member, contents] : members) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.constData());
        // For example, "docs/" becomes a folder and "docs/a.txt" a file.
        archive_entry_set_filetype(entry, member.endsWith('/') ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The size has to be known before the header is written, since the header is made from the
        // entry.
        archive_entry_set_size(entry, contents.size());
        archive_write_header(writer, entry);
        archive_write_data(writer, contents.constData(), size_t(contents.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return path;
}

QList<qint64> workerProcesses()
{
    const QByteArray parent = QByteArray::number(QCoreApplication::applicationPid());
    QList<qint64> ids;
    for (const QString &entry : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        // The line starts with the id, the name in parentheses, the state and the parent's id, as
        // in "812 (vuxworker) S 700". Fields 1 and 3 are compared, and value() gives an empty
        // array for a missing field, so a vanished process does not match.
        const QByteArrayList fields = contentsIfAny("/proc/" + entry + "/stat").split(' ');
        if (fields.value(1) == "(vuxworker)" && fields.value(3) == parent)
            ids << entry.toLongLong();
    }
    return ids;
}

} // namespace vuxtest
