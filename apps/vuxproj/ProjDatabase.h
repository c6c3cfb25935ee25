/*
 * Declares the PROJ form of CoordSysDatabase. Its constructor is private, so objects come from
 * open, which hands one out only after the database has passed its check. A context for single
 * definitions is paired with ProjTables for the full lists.
 */
#pragma once

#include "platform/coordsys/CoordSysDatabase.h"
#include "vuxproj/ProjTables.h"

#include <QCoreApplication>

#include <proj.h>

#include <memory>

/// The coordinate systems and transformations of PROJ.
class ProjDatabase final : public CoordSysDatabase
{
    Q_DECLARE_TR_FUNCTIONS(ProjDatabase)

public:
    /// Null, with the reason in \a error, when PROJ's database is missing or of an unknown layout.
    static std::unique_ptr<ProjDatabase> open(QString &error);

    QVector<CoordSysRecord> systems() const override;
    bool isCoordSys(const QString &definition) const override;
    CoordSysProperties properties(const QString &definition) const override;
    QString wellKnownText(const QString &definition) const override;
    QString datum(const QString &definition) const override;
    QVector<DatumTransformation> transformations() const override;
    CoordSysProperties transformationParameters(const QString &id) const override;

private:
    struct Destroy
    {
        // The pointer's type picks the overload, so one deleter serves both kinds; unique_ptr does
        // not call it for null.
        void operator()(PJ *object) const { proj_destroy(object); }
        void operator()(PJ_CONTEXT *context) const { proj_context_destroy(context); }
    };
    using Context = std::unique_ptr<PJ_CONTEXT, Destroy>;
    using Object = std::unique_ptr<PJ, Destroy>;

    ProjDatabase(Context context, const char *path);

    // A const method hands out a mutable context because PROJ's calls need one even for reading.
    PJ_CONTEXT *context() const { return context_.get(); }
    Object createSystem(const QString &definition) const;

    CoordSysProperties areaProperties(const PJ *object) const;
    CoordSysProperties axisProperties(const PJ *system) const;
    CoordSysProperties geodeticProperties(const PJ *system) const;
    CoordSysProperties operationProperties(const PJ *operation) const;

    // Declared first, so it is destroyed last. The path given to the constructor is this context's
    // memory and must still exist while tables_ is built.
    const Context context_;
    const ProjTables tables_;
};
