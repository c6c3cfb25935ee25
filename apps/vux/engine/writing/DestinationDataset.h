#pragma once

#include "vux/engine/writing/DatabaseWriteLock.h"
#include "vux/engine/writing/DestinationLock.h"
#include "vux/engine/writing/StagedFiles.h"
#include "vux/gdal/DriverRules.h"
#include "vux/gdal/FileWrites.h"

#include <gdal_priv.h>

#include <functional>

namespace vuxgdal {
class GdalLog;
}

namespace vuxengine {

/// The dataset that a run writes. Without commit() it is left as it was: files are staged, and
/// a database is changed in one transaction. Failures throw EngineError.
class DestinationDataset
{
    Q_DISABLE_COPY_MOVE(DestinationDataset)

public:
    /// \a sources are the canonical paths of the files that must not be written.
    DestinationDataset(const DatasetAccess &access, QSet<QString> sources,
                       const vuxgdal::GdalLog &log);
    ~DestinationDataset();

    GDALDataset &gdal() const { return *dataset_; }
    /// Whether the dataset was there before, with feature types that stay.
    bool isUpdated() const { return isUpdated_; }

    /// \a checkStaged, if any, is handed the staged dataset once it is written whole and before
    /// it replaces the destination; what it throws leaves the destination as it was.
    void commit(const std::function<void(const QString &staged)> &checkStaged = {});

private:
    void prepareFile(GDALDriver &driver, const DatasetAccess &access);
    void open(GDALDriver &driver, const QString &name);
    void create(GDALDriver &driver, const QString &name);
    void showStagedNames() const;

    const QString name_;
    const vuxgdal::DriverRules rules_;
    const QSet<QString> sources_;
    const vuxgdal::GdalLog &log_;
    const vuxgdal::FileWrites writes_;
    std::optional<DestinationLock> lock_;
    std::optional<DatabaseWriteLock> databaseLock_;
    std::optional<StagedFiles> staged_;
    GDALDatasetUniquePtr dataset_;
    bool isUpdated_ = false;
    bool isInTransaction_ = false;
};

} // namespace vuxengine
