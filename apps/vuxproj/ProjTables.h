#pragma once

#include "platform/coordsys/CoordSysDatabase.h"

#include <QHash>

#include <functional>
#include <memory>

struct sqlite3;

/// Reads from PROJ's database file what PROJ's public calls do not list, or list only slowly: the
/// systems with the datum and ellipsoid of each, and the transformations between datums. Building
/// each object to get at them would take seconds.
class ProjTables
{
public:
    explicit ProjTables(const char *path);

    /// Why the lists cannot be read; empty when they can.
    QString problem() const;

    /// Each system once, in the order in which PROJ lists them, with its first area of use.
    QVector<CoordSysRecord> systems() const;
    QVector<DatumTransformation> transformations() const;

private:
    class Row;

    void forEachRow(const char *query, const std::function<void(const Row &)> &visit) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> connection_;
};

/// One spelling for a datum and for the ensemble of its realisations.
QString plainDatumName(QString name);
