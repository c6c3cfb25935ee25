#include "Bench.h"
#include "platform/paramdef/Parser.h"

namespace {

QStringList definitionLines(int count)
{
    const QStringList shapes = {
        "DEFAULT_MACRO MODE_%1 fast",
        "GUI LOOKUP_CHOICE MODE_%1 Fast,fast%\"Very slow\",slow Mode",
        "GUI OPTIONAL STRING_OR_ATTR_ENCODED NAME_%1 Name",
        "GUI FILENAME FILE_%1 Text_Files(*.txt)|*.txt|All_Files(*)|* File",
        "GUI NAMEDGROUP GROUP_%1 MODE_%1%NAME_%1%FILE_%1 Group",
    };
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(
            QString(shapes[i % shapes.size()]).replace("%1", QString::number(i / shapes.size())));
    return lines;
}

double parseTime(int lineCount)
{
    const QStringList lines = definitionLines(lineCount);
    return bench::time([&] { ui::param::def::parseForm(lines); }, 15);
}

} // namespace

VUX_BENCHMARK(parsingDefinitions)
{
    bench::ratio("parsing 10,000 lines / 1,000", parseTime(10'000), parseTime(1'000), 12);
}
