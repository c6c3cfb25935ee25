#include "platform/coordsys/QVUXCoordSysUtils.h"

#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/CoordSysTableModel.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const CoordSysDatabase *openDatabase()
{
    QString error;
    const auto open = reinterpret_cast<CoordSysDatabase::Open>(
        QVUXHomeModuleFunction("vuxproj.so", CoordSysDatabase::kOpenSymbol, error));
    const CoordSysDatabase *database = open ? open(&error) : nullptr;
    if (!database) {
        QVUXLogManager::instance()->logError(
            QCoreApplication::translate("QVUXCoordSysUtils",
                                        "The coordinate systems could not be loaded: %1")
                .arg(error));
    }
    return database;
}

int indexByName(const QVector<CoordSysRecord> &systems, const QString &name)
{
    const auto found = std::find_if(systems.begin(), systems.end(), [&name](const auto &system) {
        return system.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == systems.end() ? -1 : static_cast<int>(found - systems.begin());
}

} // namespace

QVUXCoordSysUtils *QVUXCoordSysUtils::instance()
{
    // Never destroyed: at exit, PROJ's own statics may be gone before the database would close.
    static auto *const utils = new QVUXCoordSysUtils;
    return utils;
}

const CoordSysDatabase *QVUXCoordSysUtils::database()
{
    if (!database_)
        database_ = openDatabase();
    return *database_;
}

const QVector<CoordSysRecord> &QVUXCoordSysUtils::systems()
{
    if (!systems_)
        readSystems();
    return *systems_;
}

void QVUXCoordSysUtils::readSystems()
{
    const QVector<CoordSysRecord> proj =
        database() ? database()->systems() : QVector<CoordSysRecord>();
    systems_.emplace();
    for (const CoordSysAlias &alias : coordSysAliases()) {
        if (const int index = indexByName(proj, QLatin1String(alias.definition)); index >= 0) {
            systems_->append(proj.at(index));
            systems_->last().name = QLatin1String(alias.name);
        }
    }
    firstProjSystem_ = systems_->size();
    *systems_ += proj;
}

const QString &QVUXCoordSysUtils::searchText(int index)
{
    if (searchTexts_.isEmpty()) {
        searchTexts_.reserve(systems().size());
        for (const CoordSysRecord &system : systems())
            searchTexts_ += CoordSysTableModel::searchText(system);
    }
    return searchTexts_.at(index);
}

int QVUXCoordSysUtils::firstProjSystem()
{
    systems();
    return firstProjSystem_;
}

int QVUXCoordSysUtils::indexOf(const QString &value)
{
    const int index = indexByName(systems(), value);
    return index >= 0 ? index : indexByName(systems(), QVUXCoordSysDefinition(value));
}

QAbstractItemModel *QVUXCoordSysUtils::getCoordSysModel()
{
    if (!model_)
        model_ =
            new CoordSysTableModel(CoordSysTableModel::Scope::All, QCoreApplication::instance());
    return model_;
}

bool QVUXCoordSysUtils::isAcceptable(const QString &value)
{
    return !database() || database()->isCoordSys(QVUXCoordSysDefinition(value));
}

CoordSysProperties QVUXCoordSysUtils::properties(const QString &value)
{
    return database() ? database()->properties(QVUXCoordSysDefinition(value))
                      : CoordSysProperties();
}

const QVector<DatumTransformation> &QVUXCoordSysUtils::transformations()
{
    if (!transformations_)
        transformations_ =
            database() ? database()->transformations() : QVector<DatumTransformation>();
    return *transformations_;
}

QVector<DatumTransformation> QVUXCoordSysUtils::transformations(const QString &source,
                                                                const QString &destination)
{
    if (!database())
        return {};
    const QString from = database()->datum(QVUXCoordSysDefinition(source));
    const QString to = database()->datum(QVUXCoordSysDefinition(destination));
    if (from == to)
        return {};

    QVector<DatumTransformation> found;
    for (const DatumTransformation &candidate : transformations()) {
        const bool forward = candidate.sourceDatum == from && candidate.destinationDatum == to;
        const bool backward = candidate.sourceDatum == to && candidate.destinationDatum == from;
        if (forward || (backward && candidate.reversible)) {
            found += candidate;
            found.last().usedReversed = backward;
        }
    }
    return found;
}

CoordSysProperties QVUXCoordSysUtils::parameters(const DatumTransformation &transformation)
{
    return database() ? database()->transformationParameters(transformation.id)
                      : CoordSysProperties();
}
