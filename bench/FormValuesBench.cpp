#include "Bench.h"
#include "platform/parammodel/Form.h"

using ui::param::model::Form;

namespace {

double timeSettingAndReading(int parameterCount)
{
    const QStringList types = {"STRING_ENCODED", "INT", "STRING_OR_ATTR", "DIRNAME"};
    QStringList lines;
    Form::Values values;
    for (int i = 0; i < parameterCount; ++i) {
        const QString name = QString("PARAMETER_%1").arg(i);
        lines.append(QString("GUI %1 %2 Prompt:").arg(types.at(i % types.size()), name));
        values.insert(name, QString("value<space>%1").arg(i));
    }

    Form form(lines);
    return bench::time([&] {
        form.setValues(values);
        form.toStringList();
        form.toDict();
        for (auto name = values.keyBegin(); name != values.keyEnd(); ++name)
            form.parameterByName(*name)->displayValue();
    }, 25);
}

} // namespace

VUX_BENCHMARK(formValues)
{
    bench::ratio("setting and reading 10,000 values / 1,000", timeSettingAndReading(10'000), timeSettingAndReading(1'000), 12);
}
