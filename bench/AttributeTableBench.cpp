/*
 * Times showing an attribute table and switching it to another format at two sizes, and reports
 * the ratio, which is about 10 if time grows in step with the count.
 */
#include "Bench.h"
#include "featuretypes/attributes/QVUXUserAttributeTable.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXObjFormat.h"

#include <QCoreApplication>

namespace {

constexpr int kRuns = 5;
constexpr double kLimit = 12;

/// Names and types in turn, all of a length, in a mix of the writer's types.
QStringList attributes(int count)
{
    const QStringList types{"varchar(40)", "numeric(12,3)", "int4", "date", "text"};
    QStringList namesAndTypes;
    // A count of 2 gives attribute100000, varchar(40), attribute100001, numeric(12,3).
    for (int i = 0; i < count; ++i)
        namesAndTypes << QString("attribute%1").arg(100'000 + i) << types.at(i % types.size());
    return namesAndTypes;
}

double openAndConvert(int count)
{
    const auto postgis = VUXObjFormat::create("POSTGIS", FormatDirection::Writer);
    const auto shapefile = VUXObjFormat::create("SHAPEFILE", FormatDirection::Writer);
    const QStringList namesAndTypes = attributes(count);
    // The formats and the list are made once, outside the timed work; each repetition builds a new
    // schema and table.
    return bench::time(
        [&] {
            QVUXSchema schema(namesAndTypes, postgis.get());
            QVUXUserAttributeTable table(postgis.get(), &schema, nullptr,
                                         AttributeTypeEditContext::Table, {}, {});
            table.show();
            // Handles the events queued by showing, so that their cost counts too.
            QCoreApplication::processEvents();
            table.setFormat(shapefile.get());
            QCoreApplication::processEvents();
        },
        kRuns);
}

} // namespace

VUX_BENCHMARK(attributeTable)
{
    // A ratio above 8 fails the program, even below the goal of 12.
    bench::ratio("attribute table of 10,000 opened and converted / 1,000", openAndConvert(10'000),
                 openAndConvert(1'000), {kLimit, 8});
}
