/*
 * Maps values to texts and back, looking first at the definition's choices and then at the choice
 * set. The constructor copies both into choices_ and two hashes, from which displayTexts and
 * values then work without going back to the parameter or the set.
 */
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
    // Leaves choices_ empty, so both translations fall through to returning their input. With a
    // choice set the choices are kept even if they read as their values, so that they are found
    // before an element of the same name.
    if (!choiceSet && std::all_of(choices.begin(), choices.end(), readsAsItsValue))
        return;

    choices_.reserve(choices.size());
    for (const def::ChoiceElement &choice : choices)
        choices_.push_back({choice.value, displayText(choice)});

    if (!choiceSet)
        return;
    // Set before the loop, because offeredKey folds the keys by it. Of several elements with the
    // same key, the last one wins.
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

QHash<QString, QStringList> ListChoices::lookUp(const QStringList &keys, QString Choice::*key,
                                                QString Choice::*result) const
{
    QHash<QString, QStringList> found;
    if (choices_.empty() || keys.isEmpty())
        return found;

    const QSet<QString> wanted(keys.begin(), keys.end());
    for (const Choice &choice : choices_) {
        if (wanted.contains(choice.*key))
            found[choice.*key].append(choice.*result);
    }
    return found;
}

// If A and B both read "Red", giving both yields "Red". Given A alone, "Red" would select B as
// well, so A falls back to its text from the choice set, or to itself.
QStringList ListChoices::displayTexts(const QStringList &values) const
{
    const auto textsByValue = lookUp(values, &Choice::value, &Choice::text);
    QStringList candidates;
    for (const QStringList &texts : textsByValue)
        candidates.append(texts);
    // The reverse look-up finds every value that a candidate text would select, chosen or not.
    const auto valuesByText = lookUp(candidates, &Choice::text, &Choice::value);

    const QSet<QString> chosen(values.begin(), values.end());
    const auto isChosen = [&chosen](const QString &value) { return chosen.contains(value); };

    QStringList texts;
    for (const QString &value : values) {
        const int before = texts.size();
        for (const QString &text : textsByValue.value(value)) {
            const QStringList sharing = valuesByText.value(text);
            if (std::all_of(sharing.begin(), sharing.end(), isChosen))
                texts.append(text);
        }
        if (texts.size() == before)
            texts.append(offeredTexts_.value(offeredKey(value), value));
    }
    // Dropped only now: skipping a repeated text inside the loop would leave the size unchanged
    // and add the bare value as well.
    texts.removeDuplicates();
    return texts;
}

QStringList ListChoices::values(const QStringList &displayTexts) const
{
    const auto valuesByText = lookUp(displayTexts, &Choice::text, &Choice::value);
    QStringList values;
    for (const QString &text : displayTexts) {
        if (const auto known = valuesByText.find(text); known != valuesByText.end())
            values.append(*known);
        else
            values.append(offeredValues_.value(offeredKey(text), text));
    }
    values.removeDuplicates();
    return values;
}
