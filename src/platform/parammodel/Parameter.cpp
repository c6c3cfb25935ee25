#include "platform/parammodel/Parameter.h"

#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueCodec.h"
#include "platform/parammodel/ValueText.h"

#include <QPointer>

namespace ui::param::model {

using def::guitype::Flag;

namespace {

QString withoutColon(const QString &caption)
{
    return caption.endsWith(':') ? caption.chopped(1).trimmed() : caption;
}

} // namespace

Parameter::Parameter(def::Parameter definition, Form &form)
    : QObject(&form)
    , form_(&form)
    , definition_(std::make_unique<def::Parameter>(std::move(definition)))
{
    setValue(defaultValue());
}

Parameter::~Parameter()
{
    const QVector<ParameterFollower *> followers = followers_;
    for (ParameterFollower *follower : followers)
        follower->followedDestroyed();
}

void Parameter::copyStateFrom(const Parameter &other)
{
    value_ = other.value_;
    display_ = other.display_;
    displayWasSet_ = other.displayWasSet_;
    spelling_ = other.spelling_ ? std::make_unique<Spelling>(*other.spelling_) : nullptr;
    attributes_ = other.attributes_;
    hasOwnAttributes_ = other.hasOwnAttributes_;
    attributesFromContext_ = other.attributesFromContext_;
    enabled_ = other.enabled_;
}

void Parameter::redefine(const def::Parameter &definition)
{
    const std::optional<QString> earlierDefault = definition_->defaultValue;
    *definition_ = definition;
    definition_->defaultValue = earlierDefault;
    setValue(value_);
    notify(&Parameter::definitionChanged);
    if (definition.defaultValue)
        applyDefault(*definition.defaultValue);
}

void Parameter::applyDefault(const QString &value)
{
    const bool followsDefault = value_.isEmpty() || value_ == fromOneLine(*this, defaultValue())
                                || type() == QLatin1String(def::kDefaultMacroType);
    definition_->defaultValue = value;
    if (!followsDefault || value_ == value)
        return;
    setValue(value);
    notify(&Parameter::defaultApplied);
}

void Parameter::notify(void (Parameter::*signal)())
{
    const Form::HeldSignal held{this, signal};
    if (form_->batchDepth_ == 0) {
        if (!followers_.isEmpty()) {
            // A follower may unfollow, or destroy the parameter, as a receiver of the signal
            // might; one that unfollows meanwhile is not told.
            const QPointer<Parameter> alive(this);
            const QVector<ParameterFollower *> followers = followers_;
            for (ParameterFollower *follower : followers) {
                if (!followers_.contains(follower))
                    continue;
                if (signal == &Parameter::definitionChanged)
                    follower->followedDefinitionChanged();
                else
                    follower->followedDefaultApplied();
                if (!alive)
                    return;
            }
        }
        emit(this->*signal)();
    } else if (!form_->heldSignals_.contains(held))
        form_->heldSignals_.append(held);
}

bool Parameter::setName(const QString &name)
{
    return form_->parameterByName(this->name()) == this
           && form_->renameParameter(this->name(), name);
}

void Parameter::setType(const QString &typeWithSuffixes)
{
    if (typeWithSuffixes == definition_->fullType)
        return;
    definition_->setType(typeWithSuffixes);
    rederiveValue();
    notify(&Parameter::definitionChanged);
}

void Parameter::setConfigString(const QString &config)
{
    if (config == definition_->config)
        return;
    definition_->setConfig(config);
    rederiveValue();
    notify(&Parameter::definitionChanged);
}

void Parameter::setLabel(const QString &label)
{
    definition_->prompt = label;
}

QString Parameter::caption() const
{
    return (supportsLocalization() ? QVUXLocalizer::localize(rawLabel()) : rawLabel()).trimmed();
}

QString Parameter::captionNoColon() const
{
    return withoutColon(caption());
}

QString Parameter::captionAddColon() const
{
    const QString text = caption();
    const QString prompt = QVUXMakePrompt(withoutColon(text));
    // Most captions end in their colon already: a label then shares the definition's text rather
    // than keeping a copy of its own.
    return prompt == text ? text : prompt;
}

void Parameter::setFlags(def::guitype::Flags flags)
{
    definition_->flags = flags;
    rederiveValue();
}

void Parameter::setFlag(Flag flag, bool on)
{
    setFlags(flags().setFlag(flag, on));
}

void Parameter::setOptional(bool optional)
{
    setFlag(Flag::Optional, optional);
}

bool Parameter::literalOnly() const
{
    return valueTypes() == ValueTypes(ValueType::Literal);
}

void Parameter::setLiteralOnly(bool literalOnly)
{
    setFlag(Flag::Literal, literalOnly);
}

bool Parameter::sorted() const
{
    return !flags().testFlag(Flag::NoSort);
}

bool Parameter::showZipButton() const
{
    return flags().testFlag(Flag::ZipButton);
}

bool Parameter::supportsLocalization() const
{
    return !form_->uiContext() || form_->uiContext()->supportsLocalization();
}

bool Parameter::isVisible() const
{
    return !definition_->isHidden() && !flags().testFlag(Flag::NoWidget)
           && (takesValue(*definition_) || definition_->is<def::MessageSettings>());
}

void Parameter::setValueTypes(ValueTypes types)
{
    definition_->setValueTypes(types);
    rederiveValue();
}

def::SupportedValueTypes Parameter::supportedValueTypes() const
{
    return def::toSupportedValueTypes(valueTypes());
}

void Parameter::setSupportedValueTypes(def::SupportedValueTypes types)
{
    const ValueTypes kept =
        types ? valueTypes() & (ValueType::Conditional | ValueType::Abort) : ValueTypes();
    setValueTypes(def::toValueTypes(types) | kept);
}

void Parameter::setSupportValueType(def::SupportedValueType type, bool supported)
{
    definition_->supportedValueTypes.setFlag(type, supported);
    rederiveValue();
}

bool Parameter::allowCreateUserParameter() const
{
    return !flags().testFlag(Flag::NoEdit);
}

void Parameter::setAllowCreateUserParameter(bool allow)
{
    setFlag(Flag::NoEdit, !allow);
}

void Parameter::setLiteralType(def::LiteralType type)
{
    definition_->literalType = type;
    rederiveValue();
}

void Parameter::setValue(const QString &value)
{
    value_ = fromOneLine(*this, value);
    display_ = decodeValue(*this, value_);
    displayWasSet_ = false;
}

void Parameter::setDisplayValue(const ParameterValue &value)
{
    if (value == display_)
        return;
    display_ = value;
    value_ = encodeValue(*this, display_);
    displayWasSet_ = true;
}

void Parameter::setDisplayValue(const QString &text, ValueType type)
{
    setDisplayValue({text, type});
}

void Parameter::rederiveValue()
{
    if (displayWasSet_)
        value_ = encodeValue(*this, display_);
    else
        setValue(value_);
}

ParameterValue Parameter::toDisplayValue(const QString &value) const
{
    return decodeValue(*this, value);
}

QString Parameter::outputValue() const
{
    return enabled_ ? protectedValue()
                    : encodeValue(*this, {QVUXCore::kInactiveString, ValueType::Literal});
}

QString Parameter::protectedValue() const
{
    const bool isClearPassword =
        definition_->is<def::PasswordSettings>() && display_.type == ValueType::Literal
        && value_ != QVUXCore::kInactiveString && !QVUXIsProtectedPassword(value_);
    return isClearPassword ? QVUXProtectPassword(value_) : value_;
}

bool Parameter::isVariableExpression(bool userParametersOnly) const
{
    if (ExpressionLexer::containsParameterReference(display_.text))
        return true;
    if (userParametersOnly)
        return false;
    return display_.type == ValueType::Attribute || display_.type == ValueType::Conditional
           || QVUXIsVariableExpression(display_.text);
}

void Parameter::follow(ParameterFollower *follower)
{
    followers_.append(follower);
}

void Parameter::unfollow(ParameterFollower *follower)
{
    followers_.removeOne(follower);
}

Parameter::Spelling &Parameter::spelling()
{
    if (!spelling_)
        spelling_ = std::make_unique<Spelling>();
    return *spelling_;
}

const Parameter::Lookups &Parameter::lookups() const
{
    static const Lookups none;
    return spelling_ ? spelling_->lookups : none;
}

const QMap<ValueType, QString> &Parameter::valueFormats() const
{
    static const QMap<ValueType, QString> none;
    return spelling_ ? spelling_->valueFormats : none;
}

void Parameter::setLookups(const Lookups &lookups)
{
    if (spelling_ || !lookups.isEmpty())
        spelling().lookups = lookups;
    rederiveValue();
}

void Parameter::setValueFormats(const QMap<ValueType, QString> &formats)
{
    if (spelling_ || !formats.isEmpty())
        spelling().valueFormats = formats;
    rederiveValue();
}

void Parameter::setValueFormat(ValueType type, const QString &format)
{
    if (format.isEmpty()) {
        if (spelling_)
            spelling_->valueFormats.remove(type);
    } else {
        spelling().valueFormats.insert(type, format);
    }
    rederiveValue();
}

QStringList Parameter::getAttributes() const
{
    return hasOwnAttributes_ ? attributes_ : form_->getAttributes();
}

void Parameter::setAttributes(const QStringList &attributes)
{
    attributes_ = attributes;
    hasOwnAttributes_ = true;
}

void Parameter::updateAttributesFromContext()
{
    const def::IUIContext *context = form_->uiContext();
    if (!attributesFromContext_ || !context)
        return;

    const QStringList &ports = definition_->expressionSettings.sourcePorts;
    const QString key = ports.isEmpty() ? type() : type() + ':' + ports.first();
    if (const auto attributes = context->getParameterAttributes(name(), key)) {
        attributes_.clear();
        hasOwnAttributes_ = true;
        for (const vxw::AttributeDef &attribute : *attributes)
            attributes_.append(attribute.name);
    }
}

QList<def::IUIContext::FeatureCache> Parameter::availableFeatureCaches() const
{
    return form_->uiContext() ? form_->uiContext()->getFeatureCaches()
                              : QList<def::IUIContext::FeatureCache>();
}

QString Parameter::nullDisplayString()
{
    return tr("<null>");
}

QString Parameter::stripUIStringPrefix(const QString &text)
{
    const QString opening = QLatin1String(kBasicStringPrefix) + ':';
    const int endOfLengths = text.startsWith(opening) ? text.indexOf(':', opening.size()) : -1;
    return text.mid(endOfLengths + 1);
}

bool Parameter::extractAttributeFromAtValueExpression(QString &text)
{
    const std::optional<QString> name = referencedAttribute(text);
    if (name)
        text = *name;
    return name.has_value();
}

QString Parameter::encodeParameterValue(const QString &value, const Form *form)
{
    return encodeAroundReferences(value, [form](const QString &name) {
        return form && form->userParameterNames().contains(name);
    });
}

QString Parameter::decodeParameterValue(const QString &encoded)
{
    return QVUXQaptDecode(encoded);
}

} // namespace ui::param::model
