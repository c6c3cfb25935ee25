#include "Bench.h"
#include "platform/parammodel/Form.h"

#include <list>

using ui::param::model::Form;

namespace {

constexpr int kAllParameters = 10'000;

class FilledForm
{
public:
    explicit FilledForm(int parameterCount)
    {
        const QStringList types = {"STRING_ENCODED", "INT", "STRING_OR_ATTR", "DIRNAME"};
        for (int i = 0; i < parameterCount; ++i) {
            const QString name = QString("PARAMETER_%1").arg(i);
            form_.addParameter(types.at(i % types.size()), name, "Prompt:");
            values_.insert(name, QString("value<space>%1").arg(i));
        }
    }

    void setAndRead()
    {
        form_.setValues(values_);
        form_.toStringList();
        form_.toDict();
        for (const QString &name : form_.parameterNames())
            form_.parameterByName(name)->displayValue();
    }

private:
    Form form_;
    Form::Values values_;
};

/// The instructions for one form. The time depends on how much of the processor's cache the rest
/// of a busy machine leaves, while the work that the ratio is about does not. Small forms take
/// turns as they would for time.
double instructionsOfSettingAndReading(int parameterCount)
{
    std::list<FilledForm> forms;
    for (int total = 0; total < kAllParameters; total += parameterCount)
        forms.emplace_back(parameterCount);

    const auto work = [&forms] {
        for (FilledForm &form : forms)
            form.setAndRead();
    };
    // The first run fills the caches of the model, which every later one finds filled.
    work();
    return bench::instructions(QString::number(parameterCount), work)
           / static_cast<double>(forms.size());
}

} // namespace

VUX_BENCHMARK(formValues)
{
    bench::ratio("setting and reading 10,000 values / 1,000",
                 instructionsOfSettingAndReading(kAllParameters),
                 instructionsOfSettingAndReading(1'000), 12, "MI");
}
