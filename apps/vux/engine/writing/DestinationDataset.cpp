#include "vux/engine/writing/DestinationDataset.h"

#include "platform/core/Paths.h"
#include "vux/engine/EngineError.h"
#include "vux/gdal/GdalLog.h"
#include "vux/gdal/OwnDrivers.h"

#include <QFileInfo>

#include <cpl_vsi.h>
#include <ogr_core.h>

namespace vuxengine {
namespace {

/// GDAL takes "/vsimem/" and the like for file systems of its own, where the output would be lost.
bool isLocalPath(const QString &name)
{
    const CPLStringList prefixes(VSIGetFileSystemsPrefixes());
    const QString path = QFileInfo(name).absoluteFilePath() + '/';
    for (int i = 0; i < prefixes.size(); ++i) {
        if (path.startsWith(QLatin1String(prefixes[i])))
            return false;
    }
    return !name.isEmpty() && !name.contains("://");
}

bool isSqliteDriver(const QString &driver)
{
    return driver == "GPKG" || driver == "SQLite";
}

/// SQLite takes the journal beside a database for the file's own and rolls it into the file: one
/// that another user put there would change the data, so it is not opened at all.
void refuseForeignJournals(const QString &file)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        refuseForeignEntry(file + QLatin1String(suffix));
}

} // namespace

DestinationDataset::DestinationDataset(const DatasetAccess &access, QSet<QString> sources,
                                       const vuxgdal::GdalLog &log)
    : name_(access.datasets.value(0))
    , rules_(access)
    , sources_(std::move(sources))
    , log_(log)
{
    GDALDriver *driver = vuxgdal::driverNamed(rules_.driver());
    if (!driver)
        throw EngineError(QString("GDAL has no driver '%1'.").arg(rules_.driver()));

    if (!access.isFileBased) {
        open(*driver, name_);
    } else if (!isLocalPath(name_)) {
        throw EngineError("The destination must be a file or a folder of this machine.");
    } else {
        prepareFile(*driver, access);
    }
    if (!dataset_)
        throw EngineError(QString("Unable to write '%1' as %2.").arg(name_, access.format));

    if (dataset_->TestCapability(ODsCTransactions)) {
        isInTransaction_ = dataset_->StartTransaction() == OGRERR_NONE;
        if (!isInTransaction_)
            throw EngineError(QString("Unable to begin a transaction in '%1'.").arg(name_));
    }
}

DestinationDataset::~DestinationDataset()
{
    // What a driver says about tables that were rolled back would only hide the reason.
    const CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
    if (isInTransaction_)
        dataset_->RollbackTransaction();
    // Some drivers crash when they close a dataset after a failed write, as GDAL's DXF writer
    // does. Its files go with the staging folder, so such a dataset is left open instead.
    if (dataset_ && staged_ && writes_.firstFailure()) {
        static auto *const abandoned = new std::vector<GDALDatasetUniquePtr>;
        abandoned->push_back(std::move(dataset_));
    }
    dataset_.reset();
}

void DestinationDataset::prepareFile(GDALDriver &driver, const DatasetAccess &access)
{
    // Held from this look at what is there to the last move into it.
    lock_.emplace(name_);
    refuseForeignEntry(name_);
    const QFileInfo file(name_);
    const bool isSqlite = isSqliteDriver(rules_.driver());
    if (isSqlite)
        refuseForeignJournals(file.absoluteFilePath());
    if (file.isFile())
        refuseIfSource(name_, sources_);
    const bool isDatabase = isSqlite && file.isFile() && file.size() > 0;
    if (!rules_.updatesExistingDataset() || !file.isFile() || file.size() == 0
        || QVUXIsZipFileName(name_)) {
        // Another program's transaction on the database that the new one replaces is let finish.
        if (isDatabase && !QFileInfo::exists(name_ + "-wal"))
            databaseLock_.emplace(file.absoluteFilePath(), DestinationLock::wait());
        return create(driver, staged_.emplace(access, name_).dataset());
    }

    // A database in write-ahead mode may hold its latest changes in the log beside it, which a
    // copy of the file would lose: it is changed in place, in one transaction.
    if (QFileInfo::exists(name_ + "-wal"))
        return open(driver, file.absoluteFilePath());
    if (isDatabase) {
        // No other program writes the database while its copy is changed.
        databaseLock_.emplace(file.absoluteFilePath(), DestinationLock::wait());
        staged_.emplace(access, name_).startFromTarget([this](const QString &copy) {
            databaseLock_->copyTo(copy);
        });
    } else {
        // A killed transaction leaves a journal that mere readers cannot undo, so a copy is
        // changed. But a file that has a journal now is incomplete without it.
        if (QFileInfo::exists(name_ + "-journal"))
            return open(driver, file.absoluteFilePath());
        staged_.emplace(access, name_).startFromTarget();
    }
    open(driver, staged_->dataset());
}

void DestinationDataset::open(GDALDriver &driver, const QString &name)
{
    showStagedNames();
    isUpdated_ = true;
    const char *const drivers[] = {driver.GetDescription(), nullptr};
    dataset_.reset(GDALDataset::Open(qUtf8Printable(rules_.address(name)),
                                     GDAL_OF_VECTOR | GDAL_OF_UPDATE | GDAL_OF_VERBOSE_ERROR,
                                     drivers, rules_.openOptions().List()));
}

void DestinationDataset::create(GDALDriver &driver, const QString &name)
{
    showStagedNames();
    CPLStringList options;
    for (const auto &[option, value] : rules_.options("DATASET_OPTION"))
        options.SetNameValue(qUtf8Printable(option), qUtf8Printable(value));
    dataset_.reset(
        driver.Create(qUtf8Printable(rules_.address(name)), 0, 0, 0, GDT_Unknown, options.List()));
}

/// What the driver says about the staged copy is said of the user's file.
void DestinationDataset::showStagedNames() const
{
    if (!staged_)
        return;
    for (const auto &[hidden, shown] : staged_->shownNames())
        log_.showAs(hidden, shown);
}

void DestinationDataset::commit(const std::function<void(const QString &staged)> &checkStaged)
{
    // Not all drivers look at what their writes return, so every failure is seen here. A dataset
    // whose writes failed already is not closed (see the destructor).
    const auto throwIfWritesFailed = [this] {
        if (const auto failure = writes_.firstFailure())
            throw EngineError(QString("Unable to write '%1': %2.").arg(name_, failure->reason));
    };
    throwIfWritesFailed();
    // Many drivers write when they close, and report a failure only to the log.
    const int errorsBefore = log_.gdalErrorCount();
    const bool isCommitted =
        !std::exchange(isInTransaction_, false) || dataset_->CommitTransaction() == OGRERR_NONE;
    dataset_.reset();
    throwIfWritesFailed();
    if (!isCommitted || log_.gdalErrorCount() > errorsBefore)
        throw EngineError(QString("Unable to finish writing '%1'.").arg(name_));
    if (staged_)
        staged_->commit(sources_, checkStaged);
    databaseLock_.reset();
}

} // namespace vuxengine
