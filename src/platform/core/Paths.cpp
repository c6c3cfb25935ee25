#include "platform/core/Paths.h"

#include "platform/core/Lists.h"

#include <QDir>
#include <QLibrary>
#include <QRegularExpression>
#include <QStandardPaths>

#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

/// The file name under which the loader knows the object that holds \a address: empty for the
/// program itself. Unlike dladdr(), which also seeks the symbol nearest to the address through the
/// whole symbol table, this only compares the address with each object's segments.
QByteArray loadedObjectHolding(const void *address)
{
    struct Search
    {
        ElfW(Addr) address;
        QByteArray name;
    } search{reinterpret_cast<ElfW(Addr)>(address), {}};
    dl_iterate_phdr(
        [](dl_phdr_info *object, size_t, void *data) {
            auto &search = *static_cast<Search *>(data);
            for (int index = 0; index < object->dlpi_phnum; ++index) {
                const ElfW(Phdr) &segment = object->dlpi_phdr[index];
                const ElfW(Addr) start = object->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && search.address >= start
                    && search.address - start < segment.p_memsz) {
                    search.name = object->dlpi_name;
                    return 1;
                }
            }
            return 0;
        },
        &search);
    return search.name;
}

/// The folder of the library that holds this code. A program of the home folder, such as the
/// engine, may hold the code itself: the library's folder is then the one above the program's.
QString findLibraryFolder()
{
    const QByteArray library = loadedObjectHolding(reinterpret_cast<void *>(&findLibraryFolder));
    if (library.isEmpty()) {
        const QFileInfo program(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        return QFileInfo(program.canonicalPath()).path();
    }
    return QFileInfo(QFile::decodeName(library)).canonicalPath();
}

// Found at load time: the loader may report a path relative to the working folder of that moment.
const QString kLibraryFolder = findLibraryFolder();

/// Makes the folder if need be. In a shared folder anyone may have put something there first, so
/// only a real folder that is this user's alone will do.
bool ensurePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    mkdir(name.data(), S_IRWXU);
    struct stat status = {};
    return lstat(name.data(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
           && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString userFolder(QStandardPaths::StandardLocation location, const QString &name)
{
    const QString parent = QStandardPaths::writableLocation(location);
    QDir().mkpath(parent);
    return parent + '/' + name;
}

} // namespace

QString QVUXVuxHome()
{
    const QString chosen = qEnvironmentVariable("VUX_HOME");
    const QString home = chosen.isEmpty() ? kLibraryFolder + "/vux" : QDir(chosen).absolutePath();
    return home.endsWith('/') ? home : home + '/';
}

QFunctionPointer QVUXHomeModuleFunction(const QString &file, const char *symbol, QString &error)
{
    QLibrary module(QVUXVuxHome() + file);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer function = module.resolve(symbol);
    if (!function)
        error = module.errorString();
    return function;
}

QString QVUXUserAppDataDirectory()
{
    QString path = userFolder(QStandardPaths::GenericDataLocation, "vux");
    mkdir(QFile::encodeName(path).data(), S_IRWXU);
    return path;
}

QString QVUXdefaultTramikConnectionFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + "/vorn/connections";
}

QString QVUXTempDir()
{
    QString path = QDir::tempPath() + "/vux-" + QString::number(geteuid());
    if (ensurePrivateFolder(path))
        return path;
    path = userFolder(QStandardPaths::GenericCacheLocation, "vux-temp");
    return ensurePrivateFolder(path) ? path : QString();
}

bool QVUXDirectoryExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool QVUXRemoveDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Cleaned, because a trailing separator would turn a link into the folder that it points to.
    std::error_code error;
    std::filesystem::remove_all(QFile::encodeName(QDir::cleanPath(path)).data(), error);
    return !error;
}

namespace {

/// When the process began, in clock ticks since the machine started; empty for one that is gone.
QByteArray processStart(const QByteArray &pid)
{
    QFile stat(QString::fromLatin1("/proc/" + pid + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // The name in parentheses may hold blanks; the start is the 20th field after it.
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(19);
}

} // namespace

QString QVUXRunTag()
{
    static const QString tag = QString::number(getpid()) + '.'
                               + QString::fromLatin1(processStart(QByteArray::number(getpid())));
    return tag;
}

void QVUXRemoveTracesOfEndedRuns(const QString &folder, const QString &prefix)
{
    // Without the file system of processes nothing is known to have ended.
    if (!QFileInfo::exists("/proc/self/stat"))
        return;
    const QRegularExpression traced('^' + QRegularExpression::escape(prefix) + R"((\d+)\.(\d+)-)");
    const QDir dir(folder);
    const auto entries = dir.entryList({prefix + '*'}, QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        const QRegularExpressionMatch match = traced.match(name);
        if (!match.hasMatch()
            || processStart(match.captured(1).toLatin1()) == match.captured(2).toLatin1())
            continue;
        const QFileInfo entry(dir.filePath(name));
        if (entry.isDir() && !entry.isSymLink())
            QVUXRemoveDirectory(entry.filePath());
        else
            QFile::remove(entry.filePath());
    }
}

bool QVUXIsTraceOfLiveRun(const QString &name)
{
    static const QRegularExpression traced(R"(^\D*(\d+)\.(\d+)-)");
    const QRegularExpressionMatch match = traced.match(name);
    return match.hasMatch()
           && processStart(match.captured(1).toLatin1()) == match.captured(2).toLatin1();
}

bool QVUXHasWildCards(const QString &path)
{
    // In a URL a question mark starts the query.
    return path.contains('*') || (path.contains('?') && !path.contains("://"));
}

bool QVUXIsZipFileName(const QString &path)
{
    return QVUXDeQuotifyString(path).endsWith(".zip", Qt::CaseInsensitive);
}

QStringList QVUXCleanupPaths(const QStringList &paths)
{
    QStringList cleaned;
    for (const QString &path : paths) {
        // Blanks are part of a name: "a " and "a" are two files.
        QString folded = path;
        if (!path.contains("://")) {
            // A run of separators becomes one; "//" at the start is the root here, as anywhere.
            const auto doubled = [](QChar before, QChar after) {
                return before == u'/' && after == u'/';
            };
            folded.truncate(
                int(std::unique(folded.begin(), folded.end(), doubled) - folded.begin()));
        }
        cleaned << folded;
    }
    return cleaned;
}

QString QVUXShortenFilePath(const QString &path, int maximumLength)
{
    const QString ellipsis = "...";
    if (path.size() <= maximumLength)
        return path;
    const int kept = std::max(0, maximumLength - ellipsis.size());
    return path.left(kept / 3) + ellipsis + path.right(kept - kept / 3);
}

qvux::TemporaryFile::TemporaryFile(const QString &nameTemplate, QObject *parent)
    : QTemporaryFile(parent)
{
    const QString folder = QVUXTempDir();
    setFileTemplate(QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(nameTemplate));
}
