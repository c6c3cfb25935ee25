#include "paramwidgets/lists/ListChoices.h"

#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Parameter.h"

#include <QSet>

#include <algorithm>

using namespace ui::param;

ListChoices::ListChoices(const model::Parameter &parameter, const model::ChoiceSet *choiceSet)
    : localized_(parameter.supportsLocalization())
{
    const QList<def::ChoiceElement> &choices = parameter.definition().choices;
    const auto readsAsItsValue = [this](const def::ChoiceElement &choice) {
        return displayText(choice) == choice.value;
    };
    if (!choiceSet && std::all_of(choices.begin(), choices.end(), readsAsItsValue))
        return;

    for (const def::ChoiceElement &choice : choices) {
        const QString text = displayText(choice);
        valuesByText_[text].append(choice.value);
        textsByValue_[choice.value].append(text);
    }

    if (!choiceSet)
        return;
    caseSensitive_ = choiceSet->isCaseSensitive();
    for (const def::ChoiceElement &element : choiceSet->elements()) {
        offeredValues_.insert(offeredKey(element.display()), element.value);
        offeredTexts_.insert(offeredKey(element.value), element.display());
    }
}

QString ListChoices::offeredKey(const QString &text) const
{
    return caseSensitive_ ? text : text.toCaseFolded();
}

QString ListChoices::displayText(const def::ChoiceElement &choice) const
{
    return localized_ ? choice.localizedDisplay() : choice.display();
}

QStringList ListChoices::displayTexts(const QStringList &values) const
{
    const QSet<QString> chosen(values.begin(), values.end());
    const auto isChosen = [&chosen](const QString &value) { return chosen.contains(value); };

    QStringList texts;
    for (const QString &value : values) {
        const int before = texts.size();
        for (const QString &text : textsByValue_.value(value)) {
            const QStringList sharing = valuesByText_.value(text);
            if (std::all_of(sharing.begin(), sharing.end(), isChosen))
                texts.append(text);
        }
        if (texts.size() == before)
            texts.append(offeredTexts_.value(offeredKey(value), value));
    }
    texts.removeDuplicates();
    return texts;
}

QStringList ListChoices::values(const QStringList &displayTexts) const
{
    QStringList values;
    for (const QString &text : displayTexts) {
        if (const auto known = valuesByText_.find(text); known != valuesByText_.end())
            values.append(*known);
        else
            values.append(offeredValues_.value(offeredKey(text), text));
    }
    values.removeDuplicates();
    return values;
}
