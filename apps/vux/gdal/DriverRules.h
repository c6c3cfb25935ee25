#pragma once

#include "platform/commands/DatasetAccess.h"

#include <cpl_string.h>

#include <thread>
#include <utility>
#include <vector>

namespace vuxgdal {

/// What a format's rules and settings mean to GDAL; docs/formats.md lists the rules. A setting only
/// ever fills one value: none can add an option or change another.
class DriverRules
{
public:
    /// What GDAL may spend on one request of a dataset on the web; docs/formats.md states them.
    static constexpr int kConnectTimeoutSeconds = 15;
    static constexpr int kRequestTimeoutSeconds = 30;

    using Option = std::pair<QString, QString>;
    using Options = std::vector<Option>;

    explicit DriverRules(const DatasetAccess &access);

    /// The value of the first rule with this key, its references filled; empty when there is none.
    QString value(const QString &key) const;

    /// The names and values of the rules `key NAME value`, less those whose value is empty.
    Options options(const QString &key) const;

    /// Empty for a writer that discards its features.
    QString driver() const { return value("DRIVER"); }
    QString format() const { return access_.format; }

    /// Why no library here can read or write the format, as the format file says; empty when one
    /// can. Every read or translation of such a format fails at once with this text.
    QString unavailableReason() const { return templates("UNAVAILABLE").value(0); }

    /// The name under which the driver opens or creates a dataset. It may hold a password.
    QString address(const QString &dataset) const;

    CPLStringList openOptions() const;
    Options configOptions() const;

    /// The arguments with which GDALVectorTranslate writes this format. Whether to add to a dataset
    /// that exists, or to make a new one, is the caller's to decide by updatesExistingDataset().
    QStringList writerArguments(bool update) const;
    bool updatesExistingDataset() const;

private:
    QStringList templates(const QString &key) const;

    const DatasetAccess access_;
};

/// The most that one answer which GDAL fetches for itself may hold; docs/formats.md states it.
inline constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;

/// Sets GDAL's configuration options while it lives. For all threads: downloads have their own.
/// On the thread that makes it, also bounds each answer that GDAL fetches by kMaxAnswerBytes.
class ScopedConfig
{
    Q_DISABLE_COPY_MOVE(ScopedConfig)

public:
    explicit ScopedConfig(const DriverRules::Options &options);
    ~ScopedConfig();

private:
    CPLStringList previous_;
    const std::thread::id thread_ = std::this_thread::get_id();
    bool pushed_ = false;
};

} // namespace vuxgdal
