// What the values of a Form may refer to: user parameters and attributes.

#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueCodec.h"
#include "platform/parammodel/ValueText.h"

#include <QRegularExpression>

#include <algorithm>

namespace ui::param::model {

namespace {

Form::NewParameterPrompt &newParameterPrompt()
{
    static Form::NewParameterPrompt prompt;
    return prompt;
}

const def::PublishedParameter *findNamed(const QList<def::PublishedParameter> &parameters,
                                         const QString &name)
{
    const auto found =
        std::find_if(parameters.begin(), parameters.end(),
                     [&name](const auto &parameter) { return parameter.name == name; });
    return found == parameters.end() ? nullptr : &*found;
}

/// Appends those whose names are new, and answers whether there were any.
bool merge(QList<def::PublishedParameter> &into, const QList<def::PublishedParameter> &from)
{
    QSet<QString> known;
    for (const def::PublishedParameter &parameter : std::as_const(into))
        known.insert(parameter.name);

    const int sizeBefore = into.size();
    std::copy_if(from.begin(), from.end(), std::back_inserter(into),
                 [&known](const auto &parameter) { return !known.contains(parameter.name); });
    return into.size() != sizeBefore;
}

/// Replaces references, and those in their replacements. A circle of references is left standing,
/// and the work is bounded, since a few lines can nest to a text of any size.
class ReferenceExpander
{
public:
    using Lookup = std::function<std::optional<QString>(const QString &name)>;

    explicit ReferenceExpander(Lookup lookup)
        : lookup_(std::move(lookup))
    {}

    QString expand(const QString &text)
    {
        QString result;
        int copied = 0;
        for (auto matches = userParameterReferencePattern().globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            result += text.midRef(copied, match.capturedStart() - copied);
            result += replacementFor(match.captured(1)).value_or(match.captured());
            copied = match.capturedEnd();
        }
        return result + text.midRef(copied);
    }

private:
    static constexpr int kDeepestNesting = 32;

    std::optional<QString> replacementFor(const QString &name)
    {
        if (budget_ <= 0 || open_.size() >= kDeepestNesting || open_.contains(name))
            return std::nullopt;
        const std::optional<QString> value = lookup_(name);
        if (!value)
            return std::nullopt;

        budget_ -= value->size() + 1;
        open_.append(name);
        const QString expanded = expand(*value);
        open_.removeLast();
        return expanded;
    }

    Lookup lookup_;
    QStringList open_;
    int budget_ = 1 << 20; ///< Characters that may still be put in.
};

} // namespace

QString Form::unpackValue(const QString &value) const
{
    const QString text = Parameter::stripUIStringPrefix(value);
    return ReferenceExpander([this](const QString &name) { return referencedValue(name); })
        .expand(context_ ? context_->resolveValue(text) : text);
}

std::optional<QString> Form::referencedValue(const QString &name) const
{
    if (const def::PublishedParameter *userParameter = findNamed(userParameters_, name))
        return userParameter->defaultValue;
    for (const Form *form = this; form; form = form->outer_) {
        if (const Parameter *parameter = form->parameterByName(name))
            return parameter->protectedValue();
    }
    return std::nullopt;
}

QStringList Form::userParameterNames() const
{
    QStringList names;
    for (const def::PublishedParameter &parameter : userParameters_)
        names.append(parameter.name);
    return names;
}

QSet<QString> Form::hiddenUserParameters() const
{
    QSet<QString> names;
    for (const def::PublishedParameter &parameter : userParameters_) {
        if (!parameter.published)
            names.insert(parameter.name);
    }
    return names;
}

QSet<QString> Form::noValueUserParameters() const
{
    QSet<QString> names;
    for (const def::PublishedParameter &parameter : userParameters_) {
        if (!takesValue(def::Parameter::fromGuiType(def::guitype::Type(parameter.type))))
            names.insert(parameter.name);
    }
    return names;
}

void Form::addCreatedParameter(const def::PublishedParameter &parameter)
{
    if (!merge(userParameters_, {parameter}))
        return;
    createdParameters_.append(parameter);
    emit userParametersOrAttributesChanged(this);
}

void Form::clearCreatedParameters()
{
    createdParameters_.clear();
}

QString Form::promptNewParameter(const Parameter &parameter, QWidget *parent)
{
    if (!canPromptNewParameter())
        return {};

    const QPointer<Form> self(this);
    const std::optional<def::PublishedParameter> created = newParameterPrompt()(parameter, parent);
    if (!self || !created)
        return {};
    addCreatedParameter(*created);
    return created->name;
}

void Form::setNewParameterPrompt(NewParameterPrompt prompt)
{
    newParameterPrompt() = std::move(prompt);
}

bool Form::canPromptNewParameter()
{
    return static_cast<bool>(newParameterPrompt());
}

void Form::setAttributes(const QStringList &attributes)
{
    attributesAreBorrowed_ = false;
    if (attributes_ == attributes)
        return;
    attributes_ = attributes;
    emit userParametersOrAttributesChanged(this);
}

void Form::updateUserParametersOrAttributesFromQuery(const Form &other)
{
    bool changed = false;
    if (merge(userParameters_, other.userParameters_)) {
        merge(createdParameters_, other.createdParameters_);
        changed = true;
    }
    if ((attributesAreBorrowed_ || attributes_.isEmpty()) && !other.attributes_.isEmpty()
        && attributes_ != other.attributes_) {
        attributes_ = other.attributes_;
        attributesAreBorrowed_ = true;
        changed = true;
    }
    // Staying silent when nothing is new is what ends the exchange between connected forms.
    if (changed)
        emit userParametersOrAttributesChanged(this);
}

void Form::connectQueries(Form &other)
{
    if (&other == this)
        return;
    follow(&other);
    other.follow(this);
}

void Form::follow(const Form *other)
{
    connect(other, &Form::userParametersOrAttributesChanged, this, &Form::follow,
            Qt::UniqueConnection);
    updateUserParametersOrAttributesFromQuery(*other);
}

void Form::setOuterQuery(Form *outer)
{
    Q_ASSERT(outer != this);
    outer_ = outer;
    if (outer)
        connectQueries(*outer);
}

} // namespace ui::param::model
