#pragma once

#include "platform/coordsys/CoordSysDatabase.h"
#include "vuxplatform_export.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <optional>

/// The coordinate systems that the product knows: PROJ's, and a few short names of its own.
///
/// PROJ is loaded and its lists are read when they are first asked for. If that fails the reason is
/// logged and the lists are empty. A value is anything that QVUXCoordSysDefinition() takes. For the
/// GUI thread only.
class VUXPLATFORM_EXPORT QVUXCoordSysUtils
{
public:
    static QVUXCoordSysUtils *instance();

    /// Null when PROJ cannot be loaded.
    const CoordSysDatabase *database();

    /// The product's short names, then PROJ's systems.
    const QVector<CoordSysRecord> &systems();
    /// Where PROJ's own systems begin in systems().
    int firstProjSystem();
    /// The position in systems() of the system that \a value names, or -1.
    int indexOf(const QString &value);
    /// What a filter searches of the system at \a index, case-folded. Those of all systems are made
    /// when the first is asked for: a list that is only shown need not wait for them.
    const QString &searchText(int index);

    /// The catalogue as a table, shared by all completers.
    QAbstractItemModel *getCoordSysModel();

    /// False only when \a value is known to be no coordinate system.
    bool isAcceptable(const QString &value);
    CoordSysProperties properties(const QString &value);

    /// All datum transformations, the single-step ones first.
    const QVector<DatumTransformation> &transformations();
    /// Those that join the datums of two systems, either way round.
    QVector<DatumTransformation> transformations(const QString &source, const QString &destination);
    CoordSysProperties parameters(const DatumTransformation &transformation);

private:
    QVUXCoordSysUtils() = default;

    void readSystems();

    std::optional<const CoordSysDatabase *> database_;
    std::optional<QVector<CoordSysRecord>> systems_;
    std::optional<QVector<DatumTransformation>> transformations_;
    QVector<QString> searchTexts_;
    int firstProjSystem_ = 0;
    QPointer<QAbstractItemModel> model_;
};
