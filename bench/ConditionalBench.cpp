#include "Bench.h"
#include "authoring/conditions/QVUXConditionalMap.h"
#include "platform/parammodel/Form.h"

#include <QCoreApplication>

namespace {

constexpr int kRuns = 5;
/// As many times as the branches, give or take: were each row to measure every row, it would be
/// a hundred.
constexpr double kLimit = 20;

QStringList branches(int count)
{
    QStringList items{"DEFAULT_VALUE", "otherwise"};
    for (int i = 0; i < count; ++i)
        items << QString("BOOL_OP;OR;COMPOSITE_TEST;1;TEST a = %1").arg(i)
              << QString("value%1").arg(i);
    return items;
}

double open(int count)
{
    const QStringList items = branches(count);
    return bench::time(
        [&] {
            // The map renames the parameter that it is given.
            ui::param::model::Form form(QStringList{"GUI TEXT OUT Output:"});
            QVUXConditionalMap map(nullptr, {.parameter = form.parameterByName("OUT")});
            map.setValues(items);
            map.show();
            QCoreApplication::processEvents();
        },
        kRuns);
}

} // namespace

VUX_BENCHMARK(conditionalValue)
{
    bench::ratio("conditional value of 1,000 branches opened / 100", open(1'000), open(100),
                 kLimit);
}
