#include "vux/gdal/pointcloud/PointSpool.h"

#include "vux/gdal/DatasetError.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vuxgdal::pointcloud {
namespace {

/// Points written or read at once.
constexpr size_t kPointsABuffer = 8192;

} // namespace

PointSpool::PointSpool(size_t valuesPerPoint, size_t tracked)
    : width_(std::max<size_t>(valuesPerPoint, 1))
    , tracked_(std::min(tracked, width_))
    , buffer_(width_ * kPointsABuffer)
    , minimum_(width_, std::numeric_limits<double>::infinity())
    , maximum_(width_, -std::numeric_limits<double>::infinity())
{
    // The file is open only while it is written or read, so that a writer of many feature types
    // holds no more files open than one. A temporary file of Qt's cannot be closed, so it only
    // gives the name.
    QTemporaryFile made(QDir::tempPath() + "/vux-points-XXXXXX");
    made.setAutoRemove(false);
    if (!made.open())
        throw DatasetError(
            QString("Unable to make a temporary file for the points: %1").arg(made.errorString()));
    file_.setFileName(made.fileName());
}

PointSpool::~PointSpool()
{
    file_.close();
    QFile::remove(file_.fileName());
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
    const auto bytes = qint64(used_ * sizeof(double));
    if (!file_.open(QIODevice::ReadWrite) || !file_.seek(file_.size())
        || file_.write(reinterpret_cast<const char *>(buffer_.data()), bytes) != bytes
        || !file_.flush())
        throw DatasetError(QString("Unable to keep the points in a temporary file: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    file_.close();
    used_ = 0;
}

void PointSpool::rewind()
{
    flush();
    if (!file_.open(QIODevice::ReadOnly) || !file_.seek(0))
        throw DatasetError(QString("Unable to read the points back: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    given_ = 0;
    used_ = 0;
    read_ = 0;
    if (count_ == 0)
        file_.close();
}

void PointSpool::fill()
{
    const quint64 left = count_ - given_;
    const size_t points = size_t(std::min<quint64>(left, kPointsABuffer));
    const auto bytes = qint64(points * width_ * sizeof(double));
    if (file_.read(reinterpret_cast<char *>(buffer_.data()), bytes) != bytes)
        throw DatasetError(QString("Unable to read the points back: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    used_ = points * width_;
    read_ = 0;
    if (points == left)
        file_.close();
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
