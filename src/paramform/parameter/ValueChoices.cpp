/*
 * Collects the names a form or a parameter has to offer, puts them in order and prepares them for
 * display.
 */
#include "paramform/parameter/ValueChoices.h"

#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"

#include <QSet>

#include <algorithm>
#include <utility>

using namespace ui::param;

QList<ValueChoice> userParameterChoices(const model::Form &form)
{
    using Icon = QVUXParameter::Icon;

    QStringList names = form.userParameterNames();
    QVUXSortStringList(names);
    const QSet<QString> hidden = form.hiddenUserParameters();
    const QSet<QString> withoutValue = form.noValueUserParameters();

    QList<ValueChoice> choices;
    for (const QString &name : std::as_const(names)) {
        // Filtering after the sort keeps the order. A name without a value is left out even if it
        // is also hidden.
        if (!withoutValue.contains(name))
            choices.append(
                {name, hidden.contains(name) ? Icon::PrivateParameter : Icon::PublishedParameter});
    }
    return choices;
}

QStringList sortedAttributes(const model::Parameter &parameter)
{
    QStringList names = parameter.getAttributes();
    std::sort(names.begin(), names.end(), QVUXAttributeStringCompare);
    return names;
}

bool isListAttribute(const QString &name)
{
    // The braces must be empty: "roads{}.name" matches, "roads{0}.name" does not.
    return name.contains("{}");
}

QString withoutMnemonics(QString text)
{
    // Qt reads a single "&" as a shortcut mark, so "A&B" becomes "A&&B".
    return text.replace(u'&', "&&");
}
