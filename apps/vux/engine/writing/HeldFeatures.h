#pragma once

#include "vux/gdal/DriverRules.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vuxengine {

/// How many features the files of a text format hold, told from their bytes: each byte is read
/// once through a buffer of fixed size and no feature is built, so that a check of a large file
/// costs a small part of writing it. Formats whose driver counts its features cheaply are asked
/// by the translation itself; this is for the others.
class HeldFeatures
{
public:
    /// \a destination is as the user named it: a file, a folder of files or a zip archive of them.
    HeldFeatures(const vuxgdal::DriverRules &writer, const QString &destination);
    /// For the files of GDAL's \a driver; \a hasHeaderLine for a text of points that begins with
    /// a line of names.
    HeldFeatures(const QString &driver, const QString &destination, bool hasHeaderLine = false);

    /// Whether the writer's files are counted here.
    bool counts() const { return kind_ != Kind::None; }
    /// Whether a count is of all feature types together, for a format whose files do not tell
    /// which feature type a feature is of.
    bool countsOnlyTheWhole() const { return kind_ == Kind::Whole; }
    /// What \a featureType holds; -1 where that cannot be told.
    qint64 of(const QString &featureType) const;
    /// What the destination holds of all of \a featureTypes together; -1 where that cannot be told.
    qint64 whole(const QStringList &featureTypes) const;

    /// The members of a JSON text's "features" array: -1 for one without.
    static qint64 inGeoJson(const QString &path);
    /// The records of a sequence of JSON texts, one a line.
    static qint64 inJsonSequence(const QString &path);
    /// The lines of a delimited text, where a line break between quotes is within a value.
    static qint64 inDelimitedLines(const QString &path);

private:
    enum class Kind { None, ByFeatureType, Whole };

    bool isArchive() const;
    /// The files of the destination, as GDAL opens them, whose name ends as one of \a suffixes.
    QStringList files(const QStringList &suffixes) const;
    qint64 inAll(const QStringList &suffixes,
                 const std::function<qint64(const QString &)> &count) const;

    const QString driver_;
    const QString destination_;
    const bool hasHeaderLine_;
    Kind kind_ = Kind::None;
};

} // namespace vuxengine
