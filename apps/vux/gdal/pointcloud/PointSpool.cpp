#include "vux/gdal/pointcloud/PointSpool.h"

#include "vux/gdal/DatasetError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vuxgdal::pointcloud {
namespace {

/// Points written or read at once.
constexpr size_t kPointsABuffer = 8192;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Makes the folder if need be; only a real folder that is this user's alone will do.
bool isPrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    mkdir(name.constData(), S_IRWXU);
    struct stat status = {};
    return lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

constexpr char kPrefix[] = "vux-points-";

/// When the process \a pid began, in clock ticks since the machine started; empty for one that
/// is gone. The worker links no platform code, so this and the run's tag are the platform's
/// QVUXRunTag() again.
QByteArray processStart(const QByteArray &pid)
{
    QFile stat(QString::fromLatin1("/proc/" + pid + "/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    // The name in parentheses may hold blanks; the start is the 20th field after it.
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(19);
}

QString runTag()
{
    static const QString tag = QString::number(getpid()) + '.'
                               + QString::fromLatin1(processStart(QByteArray::number(getpid())));
    return tag;
}

/// Removes the spools of runs that have ended, which were killed before they could.
void removeSpoolsOfEndedRuns(const QString &folder)
{
    if (!QFileInfo::exists("/proc/self/stat"))
        return;
    const QRegularExpression traced('^' + QString(kPrefix) + R"((\d+)\.(\d+)-)");
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList({QString(kPrefix) + '*'}, QDir::Files | QDir::System)) {
        const QRegularExpressionMatch match = traced.match(name);
        if (match.hasMatch()
            && processStart(match.captured(1).toLatin1()) != match.captured(2).toLatin1())
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

QString PointSpool::folder()
{
    // The same folder as the platform's QVUXTempDir(), which the worker does not link.
    const QString shared = QDir::tempPath() + "/vux-" + QString::number(geteuid());
    if (isPrivateFolder(shared))
        return shared;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    if (const QString own = cache + "/vux-temp"; isPrivateFolder(own))
        return own;
    return {};
}

PointSpool::PointSpool(size_t valuesPerPoint, size_t tracked)
    : width_(std::max<size_t>(valuesPerPoint, 1))
    , tracked_(std::min(tracked, width_))
    , buffer_(width_ * kPointsABuffer)
    , minimum_(width_, std::numeric_limits<double>::infinity())
    , maximum_(width_, -std::numeric_limits<double>::infinity())
{
    const QString folder = PointSpool::folder();
    if (folder.isEmpty())
        throw DatasetError("Unable to make a temporary file for the points: there is no "
                           "temporary folder that is the user's alone.");
    removeSpoolsOfEndedRuns(folder);
    QByteArray name = QFile::encodeName(folder + '/' + kPrefix + runTag() + "-XXXXXX");
    file_ = mkostemp(name.data(), O_CLOEXEC);
    struct stat status = {};
    if (file_ < 0 || fstat(file_, &status) != 0)
        throw DatasetError(QString("Unable to make a temporary file for the points in '%1': %2")
                               .arg(folder, systemError(errno)));
    path_ = QFile::decodeName(name);
    device_ = status.st_dev;
    inode_ = status.st_ino;
    close();
}

PointSpool::~PointSpool()
{
    close();
    if (!path_.isEmpty())
        ::unlink(QFile::encodeName(path_).constData());
}

void PointSpool::open(const char *failure)
{
    if (file_ >= 0)
        return;
    file_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (file_ < 0 || fstat(file_, &status) != 0 || status.st_dev != device_
        || status.st_ino != inode_) {
        close();
        throw DatasetError(QString("%1: the temporary file '%2' has been removed or replaced "
                                   "meanwhile.")
                               .arg(QLatin1String(failure), path_));
    }
}

void PointSpool::close()
{
    if (file_ >= 0)
        ::close(std::exchange(file_, -1));
}

void PointSpool::append(const double *values)
{
    std::memcpy(buffer_.data() + used_, values, width_ * sizeof(double));
    for (size_t i = 0; i < tracked_; ++i) {
        minimum_[i] = std::min(minimum_[i], values[i]);
        maximum_[i] = std::max(maximum_[i], values[i]);
    }
    used_ += width_;
    ++count_;
    if (used_ == buffer_.size())
        flush();
}

void PointSpool::flush()
{
    if (used_ == 0)
        return;
    constexpr char kFailure[] = "Unable to keep the points in a temporary file";
    open(kFailure);
    const char *bytes = reinterpret_cast<const char *>(buffer_.data());
    size_t left = used_ * sizeof(double);
    while (left > 0) {
        const ssize_t written = ::pwrite(file_, bytes, left, off_t(offset_));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of nothing is a full disk that the system did not name.
            const QString reason = systemError(written < 0 ? errno : ENOSPC);
            close();
            throw DatasetError(QString("%1: %2").arg(QLatin1String(kFailure), reason));
        }
        bytes += written;
        left -= size_t(written);
        offset_ += quint64(written);
    }
    close();
    used_ = 0;
}

void PointSpool::rewind()
{
    // The buffer holds points to be written until the first read, and points read after it.
    if (!isReading_)
        flush();
    isReading_ = true;
    offset_ = 0;
    given_ = 0;
    used_ = 0;
    read_ = 0;
}

void PointSpool::fill()
{
    const quint64 left = count_ - given_;
    const size_t points = size_t(std::min<quint64>(left, kPointsABuffer));
    constexpr char kFailure[] = "Unable to read the points back";
    open(kFailure);
    char *bytes = reinterpret_cast<char *>(buffer_.data());
    size_t wanted = points * width_ * sizeof(double);
    while (wanted > 0) {
        const ssize_t got = ::pread(file_, bytes, wanted, off_t(offset_));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const QString reason = got < 0 ? systemError(errno)
                                           : QString("the temporary file is shorter than written");
            close();
            throw DatasetError(QString("%1: %2").arg(QLatin1String(kFailure), reason));
        }
        bytes += got;
        wanted -= size_t(got);
        offset_ += quint64(got);
    }
    // Open from the first read to the last, as few writers read two spools at once.
    if (points == left)
        close();
    used_ = points * width_;
    read_ = 0;
}

const double *PointSpool::next()
{
    if (given_ == count_)
        return nullptr;
    if (read_ == used_)
        fill();
    const double *values = buffer_.data() + read_;
    read_ += width_;
    ++given_;
    return values;
}

} // namespace vuxgdal::pointcloud
