/*
 * Answers questions about coordinate systems and datum transformations through PROJ. open creates
 * a context, asks it where the database is and gives that path to ProjTables, which produces the
 * full lists. Questions about one definition go through createSystem instead, which turns text
 * into a PROJ object or null, and the methods then read names and values from it. The methods
 * share one PJ_CONTEXT although they are const, so two threads must not use the same object at
 * once.
 */
#include "vuxproj/ProjDatabase.h"

#include <QRegularExpression>

namespace {

QString nameOf(const PJ *object)
{
    return QString::fromUtf8(proj_get_name(object));
}

QString quantity(double value, const char *unit = nullptr)
{
    constexpr int significantDigits = 15;
    // Fifteen digits hide the noise of binary fractions, so 0.1 + 0.2 reads 0.3. A null unit
    // becomes an empty string, and trimmed removes the space left before it.
    return (QString::number(value, 'g', significantDigits) + ' ' + QString::fromUtf8(unit))
        .trimmed();
}

/// PROJ takes any other text for part of a name, and answers with whatever comes closest.
bool looksLikeDefinition(const QString &text)
{
    // The four forms are a code such as "EPSG:4326", a PROJ string such as "+proj=longlat",
    // well-known text such as "GEOGCS[" and JSON. A plain name such as "WGS 84" matches none.
    static const QRegularExpression start(R"(^(\w+:\S+$|\+\w+=|\w+\s*\[|\{))");
    return start.match(text).hasMatch();
}

} // namespace

extern "C" Q_DECL_EXPORT CoordSysDatabase *vuxOpenCoordSysDatabase(QString *error)
{
    // The error pointer must not be null. The caller receives ownership of the object and has to
    // delete it.
    return ProjDatabase::open(*error).release();
}

std::unique_ptr<ProjDatabase> ProjDatabase::open(QString &error)
{
    Context context(proj_context_create());
    // Half-typed definitions are routine here, and PROJ would write of each to the console.
    proj_log_func(context.get(), nullptr, [](void *, int, const char *) {});
    const char *path = proj_context_get_database_path(context.get());
    if (!path) {
        error = tr("PROJ's database was not found.");
        return nullptr;
    }

    // The path is memory of the PJ_CONTEXT. Moving the unique_ptr leaves that context where it is,
    // so the pointer still holds when ProjTables opens the file.
    std::unique_ptr<ProjDatabase> database(new ProjDatabase(std::move(context), path));
    // Checked now, because a layout that does not fit would later show only as empty lists.
    error = database->tables_.problem();
    return error.isEmpty() ? std::move(database) : nullptr;
}

ProjDatabase::ProjDatabase(Context context, const char *path)
    : context_(std::move(context))
    , tables_(path)
{}

QVector<CoordSysRecord> ProjDatabase::systems() const
{
    // PROJ's own listing gives the same rows, but spends most of its time sorting them in SQLite
    // and copying them into objects and strings that would only be copied again.
    return tables_.systems();
}

QVector<DatumTransformation> ProjDatabase::transformations() const
{
    return tables_.transformations();
}

ProjDatabase::Object ProjDatabase::createSystem(const QString &definition) const
{
    if (!looksLikeDefinition(definition))
        return nullptr;

    // Without "+type=crs" PROJ reads such a string as an operation, not a system, and the check
    // below would refuse it. "+proj=utm +zone=33" becomes "+proj=utm +zone=33 +type=crs".
    const bool lacksType = definition.startsWith('+') && !definition.contains("type=crs");
    const QByteArray text = (lacksType ? definition + " +type=crs" : definition).toUtf8();
    Object system(proj_create(context(), text.constData()));
    // Text of an accepted form can still describe something else, such as an ellipsoid or an
    // operation; that object is destroyed on return.
    return system && proj_is_crs(system.get()) ? std::move(system) : nullptr;
}

bool ProjDatabase::isCoordSys(const QString &definition) const
{
    return createSystem(definition) != nullptr;
}

QString ProjDatabase::wellKnownText(const QString &definition) const
{
    const Object system = createSystem(definition);
    if (!system)
        return {};

    // A .prj file holds the first version, which cannot express every system.
    const char *const options[] = {"MULTILINE=NO", nullptr};
    // PROJ returns null when this version cannot express the system, and the 2019 version is
    // written instead. The text belongs to the object, so it is copied before system goes.
    const char *text = proj_as_wkt(context(), system.get(), PJ_WKT1_GDAL, options);
    return QString::fromUtf8(text ? text
                                  : proj_as_wkt(context(), system.get(), PJ_WKT2_2019, options));
}

QString ProjDatabase::datum(const QString &definition) const
{
    const Object system = createSystem(definition);
    // Null passes down the chain: a vertical system, for one, has no geodetic system, and the
    // result is empty.
    const Object geodetic(system ? proj_crs_get_geodetic_crs(context(), system.get()) : nullptr);
    // The forced call also gives a datum for a system defined on an ensemble, where the plain one
    // gives null. plainDatumName then brings the name to the form that ProjTables lists.
    const Object datum(geodetic ? proj_crs_get_datum_forced(context(), geodetic.get()) : nullptr);
    return datum ? plainDatumName(nameOf(datum.get())) : QString();
}

CoordSysProperties ProjDatabase::properties(const QString &definition) const
{
    Object system = createSystem(definition);
    // A bound system wraps another together with a transformation, as "+towgs84" makes it. The
    // wrapped system is described, and it is fetched before reset destroys the wrapper.
    if (system && proj_get_type(system.get()) == PJ_TYPE_BOUND_CRS)
        system.reset(proj_get_source_crs(context(), system.get()));
    if (!system)
        return {};

    CoordSysProperties properties{{tr("Name"), nameOf(system.get())}};
    // A system typed out as a definition may carry no identifier, and these two rows are then left
    // out.
    if (const char *authority = proj_get_id_auth_name(system.get(), 0)) {
        properties.append({tr("Authority"), QString::fromUtf8(authority)});
        properties.append({tr("Code"), QString::fromUtf8(proj_get_id_code(system.get(), 0))});
    }
    properties += areaProperties(system.get());
    properties += axisProperties(system.get());
    if (proj_get_type(system.get()) == PJ_TYPE_PROJECTED_CRS) {
        const Object projection(proj_crs_get_coordoperation(context(), system.get()));
        properties += operationProperties(projection.get());
    }
    return properties + geodeticProperties(system.get());
}

CoordSysProperties ProjDatabase::areaProperties(const PJ *object) const
{
    const char *area = nullptr;
    // The call can succeed and still leave the name null, so both are tested.
    if (!proj_get_area_of_use(context(), object, nullptr, nullptr, nullptr, nullptr, &area)
        || !area)
        return {};
    return {{tr("Area of Use"), QString::fromUtf8(area)}};
}

CoordSysProperties ProjDatabase::axisProperties(const PJ *system) const
{
    const Object axes(proj_crs_get_coordinate_system(context(), system));
    // A compound system has no single coordinate system, so its count is 0 and no axes are listed.
    const int count = axes ? proj_cs_get_axis_count(context(), axes.get()) : 0;

    CoordSysProperties properties;
    for (int axis = 0; axis < count; ++axis) {
        const char *name = nullptr;
        const char *unit = nullptr;
        proj_cs_get_axis_info(context(), axes.get(), axis, &name, nullptr, nullptr, nullptr, &unit,
                              nullptr, nullptr);
        properties.append(
            {tr("Axis %1").arg(axis + 1),
             QString("%1 (%2)").arg(QString::fromUtf8(name), QString::fromUtf8(unit))});
    }
    return properties;
}

CoordSysProperties ProjDatabase::geodeticProperties(const PJ *system) const
{
    // Null for a system without a horizontal part, such as a vertical one; the section is then
    // left out.
    const Object geodetic(proj_crs_get_geodetic_crs(context(), system));
    if (!geodetic)
        return {};

    const Object datum(proj_crs_get_datum_forced(context(), geodetic.get()));
    const Object meridian(proj_get_prime_meridian(context(), geodetic.get()));
    const Object ellipsoid(proj_get_ellipsoid(context(), geodetic.get()));
    double semimajorAxis = 0;
    double inverseFlattening = 0;
    // PROJ gives the axis in metres. A sphere has an inverse flattening of 0.
    proj_ellipsoid_get_parameters(context(), ellipsoid.get(), &semimajorAxis, nullptr, nullptr,
                                  &inverseFlattening);
    return {
        {tr("Geographic Coordinate System"), nameOf(geodetic.get())},
        {tr("Datum"), nameOf(datum.get())},
        {tr("Prime Meridian"), nameOf(meridian.get())},
        {tr("Ellipsoid"), nameOf(ellipsoid.get())},
        {tr("Semimajor Axis"), quantity(semimajorAxis, "metre")},
        {tr("Inverse Flattening"), quantity(inverseFlattening)},
    };
}

CoordSysProperties ProjDatabase::operationProperties(const PJ *operation) const
{
    CoordSysProperties properties;
    // A chain of operations is shown by the names of its steps, without the parameters of each.
    if (proj_get_type(operation) == PJ_TYPE_CONCATENATED_OPERATION) {
        for (int i = 0; i < proj_concatoperation_get_step_count(context(), operation); ++i) {
            const Object step(proj_concatoperation_get_step(context(), operation, i));
            properties.append({tr("Step %1").arg(i + 1), nameOf(step.get())});
        }
        return properties;
    }

    const char *method = nullptr;
    proj_coordoperation_get_method_info(context(), operation, &method, nullptr, nullptr);
    properties.append({tr("Method"), QString::fromUtf8(method)});
    for (int i = 0; i < proj_coordoperation_get_param_count(context(), operation); ++i) {
        const char *name = nullptr;
        const char *text = nullptr;
        const char *unit = nullptr;
        double value = 0;
        proj_coordoperation_get_param(context(), operation, i, &name, nullptr, nullptr, &value,
                                      &text, nullptr, &unit, nullptr, nullptr, nullptr);
        // A parameter such as a grid file has text for its value, and then the number means
        // nothing.
        properties.append(
            {QString::fromUtf8(name), text ? QString::fromUtf8(text) : quantity(value, unit)});
    }
    return properties;
}

CoordSysProperties ProjDatabase::transformationParameters(const QString &id) const
{
    // The id is split at its first colon and the rest stays whole: "A:1:2" gives "A" and "1:2".
    // The temporary byte arrays live until the call has returned.
    const Object operation(proj_create_from_database(
        context(), id.section(':', 0, 0).toUtf8().constData(),
        id.section(':', 1).toUtf8().constData(), PJ_CATEGORY_COORDINATE_OPERATION, false, nullptr));
    if (!operation)
        return {};

    CoordSysProperties properties = operationProperties(operation.get());
    // PROJ reports an unknown accuracy as a negative number; 0 is a real value and is shown.
    if (const double accuracy = proj_coordoperation_get_accuracy(context(), operation.get());
        accuracy >= 0)
        properties.append({tr("Accuracy"), quantity(accuracy, "metre")});
    return properties + areaProperties(operation.get());
}
