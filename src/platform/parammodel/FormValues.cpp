// The values of a Form as a whole: out to a host, back in, and in a tool tip.

#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ParameterList.h"
#include "platform/parammodel/ValueCodec.h"
#include "platform/parammodel/ValueText.h"

#include <algorithm>

namespace ui::param::model {

namespace {

constexpr char kMask[] = "********";
constexpr int kLongestToolTipValue = 100;

bool holdsPassword(const def::Parameter &definition)
{
    if (const auto *table = definition.settingsIf<def::TableSettings>())
        return std::any_of(table->columns.begin(), table->columns.end(), holdsPassword);
    return definition.is<def::PasswordSettings>();
}

/// Whether a line break in the value is only text, and does not separate rows or conditions.
bool isPlainText(const Parameter &parameter)
{
    return parameter.displayValueType() != ValueType::Conditional
           && !parameter.definition().is<def::TableSettings>();
}

QString choiceText(const Parameter &parameter, const QString &value)
{
    for (const def::ChoiceElement &choice : parameter.definition().choices) {
        if (choice.value == value)
            return parameter.supportsLocalization() ? choice.localizedDisplay() : choice.display();
    }
    return value;
}

QString toolTipText(const Parameter &parameter)
{
    const auto &[text, type] = parameter.displayValue();
    if (type == ValueType::Attribute)
        return attributeReference(text);
    if (type == ValueType::Conditional)
        return Form::tr("Conditional value");
    if (type == ValueType::Literal && !text.isEmpty() && holdsPassword(parameter.definition()))
        return kMask;

    const QString shown = QVUXReplaceNewlines(
        QVUXHideVUXDecrypt(choiceText(parameter, Parameter::stripUIStringPrefix(text))));
    return shown.size() > kLongestToolTipValue ? shown.left(kLongestToolTipValue) + "..." : shown;
}

} // namespace

QStringList Form::toStringList() const
{
    QStringList list;
    list.reserve(2 * count());
    for (const Parameter *parameter : namedParameters()) {
        const QString value = parameter->outputValue();
        list << parameter->name() << (isPlainText(*parameter) ? QVUXReplaceNewlines(value) : value);
    }
    return list;
}

Form::Values Form::toDict(DisabledValues disabled) const
{
    Values values;
    values.reserve(count());
    for (const Parameter *parameter : namedParameters())
        values.insert(parameter->name(), disabled == DisabledValues::Kept
                                             ? parameter->protectedValue()
                                             : parameter->outputValue());
    return values;
}

Form::Values Form::toInternalDict() const
{
    Values values;
    values.reserve(count());
    for (const Parameter *parameter : *parameters_)
        values.insert(parameter->name(), parameter->value());
    return values;
}

void Form::setValues(const Values &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        Parameter *parameter = parameters_->find(it.key());
        if (parameter && it.value() != QLatin1String(QVUXCore::kInactiveString))
            parameter->setValue(it.value());
    }
}

void Form::setLookups(const Parameter::Lookups &lookups)
{
    lookups_ = lookups;
    for (Parameter *parameter : *parameters_)
        parameter->rederiveValue();
}

QString Form::toolTip() const
{
    QString rows;
    for (const Parameter *parameter : *parameters_) {
        if (!parameter->isVisible() || !parameter->enabled()
            || !takesValue(parameter->definition()))
            continue;
        const QString caption = parameter->captionAddColon();
        rows += QString("<tr><td align=\"right\"><b>%1</b></td><td>%2</td></tr>")
                    .arg((caption.isEmpty() ? QVUXMakePrompt(parameter->name()) : caption)
                             .toHtmlEscaped(),
                         toolTipText(*parameter).toHtmlEscaped());
    }
    return rows.isEmpty() ? rows : "<table>" + rows + "</table>";
}

} // namespace ui::param::model
