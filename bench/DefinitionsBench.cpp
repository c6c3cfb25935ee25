#include "Bench.h"
#include "prompt/SampleDialogs.h"

#include "api/ParameterPrompt.h"
#include "platform/engine/ControlFiles.h"
#include "platform/paramdef/Parser.h"

#include <QTemporaryDir>

#include <valgrind/callgrind.h>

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

/// Counted in instructions: on a busy machine, the time of the larger parse grows with how much
/// of the cache other processes leave it, which the parser's work does not.
double parseInstructions(int lineCount)
{
    const QStringList lines = definitionLines(lineCount);
    return bench::instructions(QString("parsing %1 lines").arg(lineCount),
                               [&] { ui::param::def::parseForm(lines); });
}

constexpr int kLongLineBytes = 10'000'000;

/// One line of 10 MB: a choice of some 800,000 entries, with a stored value near its end.
QByteArray longLineDefinition()
{
    QByteArray line = "GUI CHOICE CHOICE ";
    int entry = 0;
    while (line.size() < kLongLineBytes)
        line += "entry" + QByteArray::number(1'000'000 + entry++) + '%';
    line.chop(1);
    return "DEFAULT_MACRO CHOICE entry" + QByteArray::number(1'000'000 + entry - 2) + '\n' + line
           + " Choice:\n";
}

/// What the prompt does before it parses: the bytes and their decoding.
QString readDefinition(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s cannot be read", qPrintable(path));
    return QVUXDecodeDeclaredText(file.readAll()).text;
}

/// Opens the form of the file and cancels it once it has been painted. Counting instructions,
/// it stops at the first paint.
void promptUntilPainted(const QString &path)
{
    const sample::OnFirstPaint cancel([](QDialog &) { CALLGRIND_TOGGLE_COLLECT; });
    QString file = path;
    parameterPrompt(file, true, false, false, 0, nullptr, nullptr);
}

/// The same, counting only from the first paint on: cancelling, and tearing down the form.
void promptAndClose(const QString &path)
{
    CALLGRIND_TOGGLE_COLLECT;
    const sample::OnFirstPaint cancel([](QDialog &) { CALLGRIND_TOGGLE_COLLECT; });
    QString file = path;
    parameterPrompt(file, true, false, false, 0, nullptr, nullptr);
}

} // namespace

VUX_BENCHMARK(parsingDefinitions)
{
    bench::ratio("parsing 10,000 lines / 1,000", parseInstructions(10'000),
                 parseInstructions(1'000), 12, "MI");
}

VUX_BENCHMARK(longLine)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("long.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(longLineDefinition()) < kLongLineBytes)
        qFatal("%s cannot be written", qPrintable(path));
    file.close();

    // Counted in instructions: how long reading takes depends on what ran before in this process
    // and on what else the machine runs, which the work of parsing and of the form do not.
    const double reading = bench::instructions("reading", [&] { readDefinition(path); });
    bench::ratio(
        "parsing a 10 MB line / reading it",
        bench::instructions("parsing",
                            [&] { ui::param::def::parseForm(readDefinition(path).split('\n')); }),
        reading, 20, "MI");
    // Reading and parsing again, and then the choice's 800,000 entries, each made and checked once
    // by the widget, and translated as the definition's choices are.
    bench::ratio("a 10 MB line read, parsed and painted / read",
                 bench::instructions("prompting", [&] { promptUntilPainted(path); }), reading, 20,
                 "MI");
    // Freeing the entries, and the definition's choices with the form.
    bench::ratio("closing its form / reading the line",
                 bench::instructions("closing", [&] { promptAndClose(path); }), reading, 5, "MI");
}
