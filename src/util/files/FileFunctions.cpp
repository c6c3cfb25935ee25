/*
 * Copies files and links, renames paths and resolves them for comparison, using POSIX and Linux
 * calls. Both copies are built under a temporary name next to the target and moved into place by
 * publish() as the last step, so no reader of the target meets a half-written file. Failure is
 * reported as a plain false, and the temporary name is removed on the way out.
 */
#include "util/files/FileFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vuxfiles {

namespace {

constexpr size_t kCopyBlock = 64 * 1024;

// Sole owner of a descriptor. Copying is ruled out because two owners would close the same number
// twice, and a negative value from a failed open is held but not closed.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool closeNow()
    {
        // The member is cleared first so that the destructor does not close the number again. The
        // result matters because some write errors surface only at close.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char *data, ssize_t size)
{
    // A write may take less than it was given: of 65536 bytes it may accept 40960, and the next
    // round sends the other 24576.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool copyBytes(int from, int to)
{
    std::vector<char> block(kCopyBlock);
    for (;;) {
        const ssize_t read = ::read(from, block.data(), block.size());
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!writeAll(to, block.data(), read))
            return false;
    }
}

/// Puts @p temporary in place of @p to, replacing it only with @p overwrite.
bool publish(const QByteArray &temporary, const QByteArray &to, bool overwrite)
{
    // Unlike rename, link fails when the name is taken, so check and placement are one step. It
    // leaves two names for one file, hence the unlink below.
    const bool placed = overwrite ? ::rename(temporary.constData(), to.constData()) == 0
                                  : ::link(temporary.constData(), to.constData()) == 0;
    if (!placed || !overwrite)
        ::unlink(temporary.constData());
    return placed;
}

// Staying in the target's folder keeps the later rename or link within one file system. Process id
// and counter keep names apart: "a.csv" may become "a.csv.vuxpart-812-1".
QByteArray temporaryBeside(const QByteArray &to)
{
    static std::atomic<unsigned> counter{0};
    return to + ".vuxpart-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter);
}

} // namespace

bool copyRegularFile(const QString &from, const QString &to, bool overwrite)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would hang before its type could be
    // checked.
    const Descriptor source(::open(QFile::encodeName(from).constData(),
                                   O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status = {};
    if (source.get() < 0 || ::fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    ::fcntl(source.get(), F_SETFL, ::fcntl(source.get(), F_GETFL) & ~O_NONBLOCK);

    const QByteArray target = QFile::encodeName(to);
    const QByteArray temporary = temporaryBeside(target);
    Descriptor copy(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           status.st_mode & 07777));
    if (copy.get() < 0)
        return false;
    // Times are set last because writing changes them, and the mode is set again because the umask
    // trims what open() was given.
    const timespec times[2] = {status.st_atim, status.st_mtim};
    const bool written = copyBytes(source.get(), copy.get())
                         && ::fchmod(copy.get(), status.st_mode & 07777) == 0
                         && ::futimens(copy.get(), times) == 0;
    // closeNow() comes first so that it runs even after a failed write.
    if (!copy.closeNow() || !written) {
        ::unlink(temporary.constData());
        return false;
    }
    return publish(temporary, target, overwrite);
}

bool copyLink(const QString &from, const QString &to, bool overwrite)
{
    QByteArray linked(PATH_MAX, '\0');
    const ssize_t length =
        ::readlink(QFile::encodeName(from).constData(), linked.data(), linked.size());
    // A completely filled buffer may hold a cut-off target, so it counts as failure.
    if (length < 0 || length >= linked.size())
        return false;
    linked.truncate(static_cast<int>(length));
    const QByteArray target = QFile::encodeName(to);
    const QByteArray temporary = temporaryBeside(target);
    if (::symlink(linked.constData(), temporary.constData()) != 0)
        return false;
    return publish(temporary, target, overwrite);
}

bool renamePath(const QString &from, const QString &to, bool overwrite)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                       QFile::encodeName(to).constData(), overwrite ? 0 : RENAME_NOREPLACE)
           == 0;
}

QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString rest;
    // With only "/data" present, "/data/new/x.csv" leaves "/new/x.csv" in rest, which is put back
    // after "/data" has been resolved.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        const int slash = existing.lastIndexOf('/');
        rest.prepend(existing.mid(slash));
        existing = slash > 0 ? existing.left(slash) : QStringLiteral("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString inner = resolvedPath(path);
    const QString outer = resolvedPath(folder);
    // The added slash keeps "/data/ab" from counting as inside "/data/a".
    return inner == outer || inner.startsWith(outer.endsWith('/') ? outer : outer + '/');
}

} // namespace vuxfiles
