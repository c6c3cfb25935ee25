/*
 * Matches a parameter's kind of choice settings with a provider and translates between values and
 * display texts. A registered provider takes precedence over a built-in one. The provider runs
 * when the elements are first needed, and the list is then kept for the life of the set; both
 * translations search it.
 */
#include "platform/parammodel/ChoiceSet.h"

#include "platform/parammodel/BuiltInChoices.h"
#include "platform/parammodel/Parameter.h"

#include <QMultiHash>

namespace ui::param::model {

namespace {

/// By the index of the settings' kind; the newest provider of a kind comes first.
QMultiHash<std::size_t, const ChoiceSet::Provider *> &providers()
{
    // Created on first call, so it is ready for a static Registration in any source file and is
    // destroyed after it.
    static QMultiHash<std::size_t, const ChoiceSet::Provider *> registered;
    return registered;
}

} // namespace

ChoiceSet::Registration::Registration(const def::ChoiceSettings::Variant &settings,
                                      Provider provider)
    : kind_(settings.index())
    , provider_(std::move(provider))
{
    // The table holds the address of the member, which is why a Registration can be neither copied
    // nor moved.
    providers().insert(kind_, &provider_);
}

ChoiceSet::Registration::~Registration()
{
    // Removes this provider only; an older one of the same kind then serves again.
    providers().remove(kind_, &provider_);
}

ChoiceSet::ChoiceSet(const Parameter &parameter, Provider provider)
    : parameter_(parameter)
    , settings_(parameter.definition().choiceSettings)
    , provider_(std::move(provider))
{}

std::unique_ptr<ChoiceSet> ChoiceSet::createChoiceSet(const Parameter &parameter)
{
    const def::Parameter &definition = parameter.definition();
    if (!definition.hasChoiceSettings())
        return nullptr;

    const Provider *registered = providers().value(definition.choiceSettings.index());
    // The set takes its own copy of the provider, so it does not point into the Registration.
    return std::unique_ptr<ChoiceSet>(new ChoiceSet(
        parameter, registered ? *registered : builtInChoices(definition.choiceSettings)));
}

const QList<def::ChoiceElement> &ChoiceSet::elements() const
{
    if (!elements_)
        elements_ =
            provider_.elements ? provider_.elements(parameter_) : QList<def::ChoiceElement>();
    return *elements_;
}

QString ChoiceSet::valueToDisplayString(const QString &value) const
{
    const def::ChoiceElement *element =
        find(value, [](const def::ChoiceElement &each) { return each.value; });
    return element ? element->display() : value;
}

QString ChoiceSet::displayStringToValue(const QString &display) const
{
    const def::ChoiceElement *element = find(display, &def::ChoiceElement::display);
    return element ? element->value : display;
}

const def::ChoiceElement *
ChoiceSet::find(const QString &text,
                const std::function<QString(const def::ChoiceElement &)> &textOf) const
{
    // An exact match wins even after one in another case. With "Ab" before "ab", the text "ab"
    // finds the second, while "AB" falls back to the first.
    const def::ChoiceElement *inOtherCase = nullptr;
    for (const def::ChoiceElement &element : elements()) {
        const QString candidate = textOf(element);
        if (candidate == text)
            return &element;
        if (!inOtherCase && !isCaseSensitive() && candidate.compare(text, Qt::CaseInsensitive) == 0)
            inOtherCase = &element;
    }
    return inOtherCase;
}

} // namespace ui::param::model
