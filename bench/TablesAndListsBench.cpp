#include "Bench.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/parammodel/Form.h"

#include <QCoreApplication>

using ui::param::model::Form;

namespace {

constexpr double kLimit = 12;

void openAndWriteBackOnce(const QStringList &lines)
{
    Form form(lines);
    QVUXQueryDialog dialog(form);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.accept();
    form.toStringList();
}

/// Counted in instructions: a busy machine sways the time of the larger form more than that of
/// the smaller, through the cache it leaves them. Each count is taken in a process of its own.
double openAndWriteBack(const QString &key, const QStringList &lines)
{
    return bench::instructions(key, [&lines] { openAndWriteBackOnce(lines); });
}

/// All numbers have six digits, so that a tenth of the items is a tenth of the text.
QStringList numbered(const QString &pattern, int count, int step = 1)
{
    QStringList texts;
    for (int i = 0; i < count; i += step)
        texts.append(pattern.arg(100'000 + i));
    return texts;
}

QStringList table(int rows)
{
    return {"DEFAULT_MACRO T " + numbered("name%1 %1 yes", rows).join(u' '),
            R"(GUI GUI_LINE_TABLE T Name%STRING%Width%INT%Used%"CHECKBOX USED yes%no" Fields)"};
}

/// Every tenth choice is selected.
QStringList list(int choices)
{
    return {"DEFAULT_MACRO L " + numbered("item%1", choices, 10).join(u' '),
            "GUI LISTBOX L " + numbered("item%1", choices).join(u'%') + " Items"};
}

QStringList lookupList(int choices)
{
    return {"DEFAULT_MACRO L " + numbered("item%1", choices, 10).join(u' '),
            "GUI LOOKUP_LISTBOX L " + numbered("Text%1,item%1", choices).join(u'%') + " Items"};
}

/// What only a process's first dialog pays (fonts, style, the widgets' classes) is paid before
/// counting, so that it weighs on neither side.
void warmUp()
{
    openAndWriteBackOnce(table(10));
    openAndWriteBackOnce(list(10));
    openAndWriteBackOnce(lookupList(10));
}

} // namespace

VUX_BENCHMARK(tableRows)
{
    warmUp();
    bench::ratio("table of 10,000 rows / 1,000", openAndWriteBack("table 10000", table(10'000)),
                 openAndWriteBack("table 1000", table(1'000)), kLimit, "MI");
}

VUX_BENCHMARK(listChoices)
{
    warmUp();
    bench::ratio("list of 100,000 choices / 10,000", openAndWriteBack("list 100000", list(100'000)),
                 openAndWriteBack("list 10000", list(10'000)), kLimit, "MI");
    bench::ratio("lookup list of 100,000 choices / 10,000",
                 openAndWriteBack("lookup 100000", lookupList(100'000)),
                 openAndWriteBack("lookup 10000", lookupList(10'000)), kLimit, "MI");
}
