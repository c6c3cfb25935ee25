#pragma once

#include <QFile>

#include <limits>
#include <vector>

namespace vuxgdal::pointcloud {

/// The values of the points written so far, a fixed number of them a point, kept in a temporary
/// file, so that a writer can learn their extent before it writes the first and memory stays the
/// same however many there are. Throws DatasetError when the file cannot be written or read.
class PointSpool
{
public:
    /// The extent is kept of the first \a tracked values of a point; the others may be any bytes.
    PointSpool(size_t valuesPerPoint, size_t tracked);
    ~PointSpool();
    Q_DISABLE_COPY_MOVE(PointSpool)

    void append(const double *values);
    quint64 count() const { return count_; }
    size_t width() const { return width_; }
    double minimum(size_t slot) const { return minimum_[slot]; }
    double maximum(size_t slot) const { return maximum_[slot]; }

    /// Starts reading the points from the first.
    void rewind();
    /// The values of the next point, or null after the last.
    const double *next();

private:
    void flush();
    void fill();

    size_t width_;
    size_t tracked_;
    QFile file_;
    std::vector<double> buffer_;
    size_t used_ = 0;
    size_t read_ = 0;
    quint64 count_ = 0;
    quint64 given_ = 0;
    std::vector<double> minimum_;
    std::vector<double> maximum_;
};

} // namespace vuxgdal::pointcloud
