#pragma once

#include "platform/coordsys/CoordSysDatabase.h"

#include <functional>
#include <memory>

struct sqlite3;

/// Reads whole lists straight from PROJ's database file. PROJ's own listing leaves out datums and
/// transformations, and building each object to get at them takes seconds.
class ProjTables
{
public:
    explicit ProjTables(const char *path);

    /// Why the lists cannot be read; empty when they can.
    QString problem() const;

    QVector<CoordSysRecord> systems() const;
    QVector<DatumTransformation> transformations() const;

private:
    class Row;

    void forEachRow(const char *query, const std::function<void(const Row &)> &visit) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> connection_;
};

/// One spelling for a datum and for the ensemble of its realisations.
QString plainDatumName(QString name);
