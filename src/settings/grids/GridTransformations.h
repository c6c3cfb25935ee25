#pragma once

#include "platform/core/Session.h"
#include "vuxprompter_export.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

/// One grid file of a grid-based datum transformation, as the transformation service takes it.
class IGridDetails
{
public:
    virtual ~IGridDetails() = default;
    virtual const char *typeName() const = 0;
    virtual const char *path() const = 0;
    /// True when the grid is applied forward.
    virtual bool forward() const = 0;
};

/// A list of items that the transformation service reads by index.
template<typename Item>
class ICrdImpList
{
public:
    virtual ~ICrdImpList() = default;
    virtual int count() const = 0;
    virtual const Item *item(int index) const = 0;
};

/// A kind of grid file that the reprojection engine reads.
struct GridFileType
{
    QString name;
    QString description;
    QString extension; ///< Without the dot.
};

/// A grid file of a definition, as the service reports it.
struct GridFileEntry
{
    QString typeName;
    QString path;
    bool forward = true;

    bool operator==(const GridFileEntry &) const = default;
};

/// One datum transformation as the grid transformation service knows it.
struct GridTransformationDefinition
{
    enum State { Original = 0, Overridden = 2 };

    QString name;
    /// "GRID_INT" for a transformation by grid interpolation; otherwise the engine's method name.
    QString method;
    QString fallback;
    int state = Original;
    QList<GridFileEntry> gridFiles;
};

/// The datum transformations of the reprojection engine, and the user's overrides of the grid
/// files that the grid-based ones use.
///
/// The definitions are PROJ's; an override names the grid files, their directions and the
/// fallback transformation that take the place of the original definition's, and is kept in the
/// user's data folder until it is reverted. Every grid file of an override is checked to be a
/// readable file of the type it is given before anything is stored.
///
///     QList<GridTransformationDefinition> found;
///     if (service.definitions({}, {}, found) == VUX_Success) ...
class VUXPROMPTER_EXPORT GridTransformationService
{
    Q_DECLARE_TR_FUNCTIONS(GridTransformationService)

public:
    static constexpr char kGridInterpolation[] = "GRID_INT";
    static constexpr char kGeocentricType[] = "GEOC";

    /// The service of the process's session.
    static GridTransformationService &instance();

    /// The kinds of grid file that can be given to a transformation.
    QList<GridFileType> gridTypes() const;

    /// Every transformation whose name contains \a nameFilter and whose method contains
    /// \a methodFilter (an empty filter takes all). Fails, with the reason in lastError(), when the
    /// stored overrides cannot be read.
    VUX_Status definitions(const QString &nameFilter, const QString &methodFilter,
                           QList<GridTransformationDefinition> &found);

    /// Gives the transformation \a name the grid files \a grids and the \a fallback. Fails, and
    /// changes nothing, when a file is missing, unreadable or not of its type, or the fallback is
    /// no transformation.
    VUX_Status overrideDefinition(const QString &name, const ICrdImpList<IGridDetails> &grids,
                                  const QString &fallback);
    /// Gives the transformation its original grid files back.
    VUX_Status revert(const QString &name);

    /// Why the last call failed.
    QString lastError() const { return lastError_; }

    /// The file that keeps the overrides.
    static QString overridesFile();
    /// Where a grid file that a definition names by itself is found, or the name as it is.
    static QString locateGrid(const QString &name);
    /// Empty when \a path is a readable grid file of \a typeName, else why not.
    static QString checkGridFile(const QString &path, const QString &typeName);

private:
    struct Override
    {
        QString fallback;
        QList<GridFileEntry> grids;
    };
    using Overrides = QList<QPair<QString, Override>>;

    bool readOverrides(Overrides &overrides);
    bool writeOverrides(const Overrides &overrides);
    const QList<GridTransformationDefinition> &originals();
    VUX_Status fail(const QString &reason);

    std::optional<QList<GridTransformationDefinition>> originals_;
    QString lastError_;
};

/// A copy of one grid file, for handing to the service.
class VUXPROMPTER_EXPORT QVUXGridShiftOptionGridDetails final : public IGridDetails
{
public:
    QVUXGridShiftOptionGridDetails(const QString &typeName, const QString &path, bool forward);

    const char *typeName() const override { return typeName_.constData(); }
    const char *path() const override { return path_.constData(); }
    bool forward() const override { return forward_; }

private:
    QByteArray typeName_;
    QByteArray path_;
    bool forward_;
};

/// The grid files of one transformation, in order.
class VUXPROMPTER_EXPORT QVUXGridShiftOptionGridList final
    : public ICrdImpList<IGridDetails>,
      public std::vector<QVUXGridShiftOptionGridDetails>
{
public:
    int count() const override { return int(size()); }
    const IGridDetails *item(int index) const override { return &at(std::size_t(index)); }
};
