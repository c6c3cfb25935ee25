#include "vux/gdal/pointcloud/PointSpool.h"

#include "vux/gdal/DatasetError.h"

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
    if (!file_.open())
        throw DatasetError(QString("Unable to make a temporary file for the points: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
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
    const auto bytes = qint64(used_ * sizeof(double));
    if (file_.write(reinterpret_cast<const char *>(buffer_.data()), bytes) != bytes)
        throw DatasetError(QString("Unable to keep the points in a temporary file: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    used_ = 0;
}

void PointSpool::rewind()
{
    flush();
    if (!file_.seek(0))
        throw DatasetError(QString("Unable to read the points back: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
    given_ = 0;
    used_ = 0;
    read_ = 0;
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
