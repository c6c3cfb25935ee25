#include "Bench.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/parammodel/Form.h"

#include <QCoreApplication>

using ui::param::model::Form;

namespace {

constexpr int kRuns = 5;
constexpr double kLimit = 12;

double openAndWriteBack(const QStringList &lines)
{
    return bench::time(
        [&lines] {
            Form form(lines);
            QVUXQueryDialog dialog(form);
            dialog.show();
            QCoreApplication::processEvents();
            dialog.accept();
            form.toStringList();
        },
        kRuns);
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

} // namespace

VUX_BENCHMARK(tableRows)
{
    bench::ratio("table of 10,000 rows / 1,000", openAndWriteBack(table(10'000)),
                 openAndWriteBack(table(1'000)), kLimit);
}

VUX_BENCHMARK(listChoices)
{
    bench::ratio("list of 100,000 choices / 10,000", openAndWriteBack(list(100'000)),
                 openAndWriteBack(list(10'000)), kLimit);
    bench::ratio("lookup list of 100,000 choices / 10,000", openAndWriteBack(lookupList(100'000)),
                 openAndWriteBack(lookupList(10'000)), kLimit);
}
