#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/types.h>

#include <limits>
#include <vector>

namespace vuxgdal::pointcloud {

/// The values of the points written so far, a fixed number of them a point, kept in a temporary
/// file, so that a writer can learn their extent before it writes the first and memory stays the
/// same however many there are. Throws DatasetError when the file cannot be written or read.
///
/// The file lies in the product's temporary folder, which is the user's alone, under a name with
/// the run's tag, "vux-points-TAG-XXXXXX": what a killed run left is removed by the next spool, or
/// by a purge. It is open only while it is written or read, so that a writer of many feature types
/// holds no more files open than one, and each time it is opened it must be the same file still.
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

    /// The folder of the files: the product's temporary folder, which is the user's alone.
    static QString folder();

private:
    void flush();
    void fill();
    /// Opens the file again, after checking that its name still leads to the one made.
    void open(const char *failure);
    void close();

    size_t width_;
    size_t tracked_;
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int file_ = -1;
    /// Where the next write or read begins.
    quint64 offset_ = 0;
    bool isReading_ = false;
    std::vector<double> buffer_;
    size_t used_ = 0;
    size_t read_ = 0;
    quint64 count_ = 0;
    quint64 given_ = 0;
    std::vector<double> minimum_;
    std::vector<double> maximum_;
};

} // namespace vuxgdal::pointcloud
