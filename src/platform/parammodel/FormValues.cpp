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

/// The columns that are on show, under their headings.
QString tableHtml(const Parameter &parameter, const def::TableSettings &table)
{
    def::Form columns;
    QList<int> shown;
    for (int position = 0; position < table.columnDisplayOrder.size(); ++position) {
        if (table.hideColumn(position))
            continue;
        shown.append(table.columnDisplayOrder[position]);
        columns.parameters.append(table.columns[shown.last()]);
        columns.parameters.last().name = QString::number(position);
    }
    const Form cellForm(columns, parameter.query()->uiContext());
    const QList<Parameter *> cells = cellForm.parameters();

    QString html = "<table cellspacing=\"4\"><tr>";
    for (const Parameter *cell : cells)
        html += "<th align=\"left\">" + cell->captionNoColon().toHtmlEscaped() + "</th>";
    const QStringList values = table.getValueParts(parameter.value());
    for (int first = 0; first < values.size(); first += table.columns.size()) {
        html += "</tr><tr>";
        for (int i = 0; i < cells.size(); ++i) {
            cells[i]->setValue(values.value(first + shown[i]));
            html += "<td>" + toolTipText(*cells[i]).toHtmlEscaped() + "</td>";
        }
    }
    return html + "</tr></table>";
}

QString toolTipHtml(const Parameter &parameter)
{
    const auto *table = parameter.definition().settingsIf<def::TableSettings>();
    const bool showsRows = table && !table->columns.isEmpty() && !parameter.value().isEmpty()
                           && parameter.displayValueType() == ValueType::Literal
                           && !holdsPassword(parameter.definition());
    return showsRows ? tableHtml(parameter, *table) : toolTipText(parameter).toHtmlEscaped();
}

} // namespace

QStringList Form::toStringList() const
{
    QStringList list;
    list.reserve(2 * count());
    for (const Parameter *parameter : namedParameters())
        list << parameter->name() << toOneLine(*parameter, parameter->outputValue());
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
                         toolTipHtml(*parameter));
    }
    return rows.isEmpty() ? rows : "<table>" + rows + "</table>";
}

} // namespace ui::param::model
