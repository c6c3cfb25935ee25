#pragma once

#include "platform/paramdef/IUIContext.h"
#include "platform/paramdef/Parameter.h"
#include "platform/parammodel/ParameterValue.h"
#include "vuxplatform_export.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace ui::param::model {

class Form;
class Parameter;

/// What follows one parameter without a connection of its own: told just before the parameter
/// emits definitionChanged() or defaultApplied(), before the signals' receivers. A long form has
/// a widget for every parameter, and two connections each would weigh more than the parameter
/// itself.
class VUXPLATFORM_EXPORT ParameterFollower
{
public:
    virtual void followedDefinitionChanged() = 0;
    virtual void followedDefaultApplied() = 0;
    /// The parameter is being destroyed, and follows nobody after.
    virtual void followedDestroyed() = 0;

protected:
    ~ParameterFollower() = default;
};

/// One parameter of a Form: its definition and its value.
///
/// The value has two faces, and setting either derives the other: value() is the text that hosts
/// and files hold, displayValue() is what a widget shows and edits.
///
///     parameter->setDisplayValue("road name", ValueType::Attribute);
///     parameter->value(); // @Value(road name), Qapt-encoded if the type is
class VUXPLATFORM_EXPORT Parameter : public QObject
{
    Q_OBJECT

public:
    using ValueType = def::ValueType;
    using ValueTypes = def::ValueTypes;
    using ParameterValue = model::ParameterValue;
    /// Display text to stored value.
    using Lookups = QHash<QString, QString>;

    static constexpr char kVUXNoOpValueString[] = "VUX_NO_OP_VALUE";
    /// Stands near the end of a conditional value, before the number of branches and "___".
    static constexpr char kNumConditionsParam[] = "VUX_NUM_CONDITIONS";
    /// Opens a text that records how the expression builder divided it into rows.
    static constexpr char kBasicStringPrefix[] = "_VUX_BASIC_STRING_";

    ~Parameter() override;

    /// The form that owns the parameter; never null.
    Form *query() const { return form_; }

    // The definition

    const def::Parameter &definition() const { return *definition_; }
    def::guitype::Type guiType() const { return definition_->guiType(); }
    QString toGuiLine() const { return definition_->toGuiLine(); }

    const QString &name() const { return definition_->name; }
    /// False if the form has that name already.
    bool setName(const QString &name);

    /// The bare keyword; guiType() has the suffixes.
    const QString &type() const { return definition_->type; }
    /// Derives the settings anew and emits definitionChanged().
    void setType(const QString &typeWithSuffixes);

    const QString &configString() const { return definition_->config; }
    /// Derives the settings and choices anew and emits definitionChanged().
    void setConfigString(const QString &config);

    const QString &rawLabel() const { return definition_->prompt; }
    void setLabel(const QString &label);
    /// The label, translated if the parameter supports that.
    QString caption() const;
    QString captionNoColon() const;
    QString captionAddColon() const;

    def::guitype::Flags flags() const { return definition_->flags; }
    void setFlags(def::guitype::Flags flags);
    bool optional() const { return definition_->isOptional(); }
    void setOptional(bool optional);
    /// Whether no kind of value but the literal one is supported.
    bool literalOnly() const;
    void setLiteralOnly(bool literalOnly);
    bool sorted() const;
    bool showZipButton() const;
    bool supportsLocalization() const;
    /// Whether the user has something to see or do here; a group that only frames others is not.
    bool isVisible() const;

    /// A parameter is disabled while another one's value makes it irrelevant. It keeps its value.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The kinds of value

    /// Every supported kind, conditional values and stopping the translation included.
    ValueTypes valueTypes() const { return definition_->valueTypes(); }
    void setValueTypes(ValueTypes types);

    def::SupportedValueTypes supportedValueTypes() const;
    /// def::Parameter::kLiteralValueType also rules out conditional values and stopping.
    void setSupportedValueTypes(def::SupportedValueTypes types);
    void setSupportValueType(def::SupportedValueType type, bool supported);
    bool supportsValueType(def::SupportedValueType type) const
    {
        return definition_->supportsValueType(type);
    }
    bool supportsAttributeReference() const
    {
        return supportsValueType(def::SupportedValueType::Attribute);
    }

    /// Whether the value menu offers to create a user parameter.
    bool allowCreateUserParameter() const;
    void setAllowCreateUserParameter(bool allow);

    void setLiteralType(def::LiteralType type);
    bool encodedOrPartsEncoded() const
    {
        return definition_->literalType != def::LiteralType::Plain;
    }

    /// Has the follower told of what the two signals tell until unfollow(), in the order that
    /// followers came, before the signals' receivers.
    void follow(ParameterFollower *follower);
    void unfollow(ParameterFollower *follower);

    // The value

    const QString &value() const { return value_; }
    /// Stores the text, and reads its kind and display text from it. Only the one-line spelling of
    /// Form::toStringList() is changed: it gets its line breaks back.
    void setValue(const QString &value);
    /// What the form hands out: a password encrypted, and while the parameter is disabled the
    /// inactive string, or what the lookups make of that.
    QString outputValue() const;

    const ParameterValue &displayValue() const { return display_; }
    const QString &displayValueString() const { return display_.text; }
    ValueType displayValueType() const { return display_.type; }
    /// Setting what is shown already leaves value() as it is spelt.
    void setDisplayValue(const ParameterValue &value);
    void setDisplayValue(const QString &text, ValueType type = ValueType::Literal);

    /// How this parameter would show a stored value.
    ParameterValue toDisplayValue(const QString &value) const;

    QString defaultValue() const { return definition_->defaultValue.value_or(QString()); }

    /// Whether the value is only known when the translation runs. With \a userParametersOnly,
    /// whether it refers to a user parameter.
    bool isVariableExpression(bool userParametersOnly = false) const;

    /// Literals that are stored under another text than they show.
    const Lookups &lookups() const;
    void setLookups(const Lookups &lookups);

    /// Patterns such as `'%1'` that values of a kind are stored in. For an attribute, %1 is its
    /// name.
    const QMap<ValueType, QString> &valueFormats() const;
    void setValueFormats(const QMap<ValueType, QString> &formats);
    void setValueFormat(ValueType type, const QString &format);

    // What a value may refer to

    /// The parameter's own attributes if it was given any, otherwise the form's.
    QStringList getAttributes() const;
    void setAttributes(const QStringList &attributes);
    /// Whether the host may have attributes for this parameter alone. On at first.
    void setAttributesFromContext(bool ask) { attributesFromContext_ = ask; }
    /// Asks the host for those, if there is one and it is to be asked.
    void updateAttributesFromContext();

    QList<def::IUIContext::FeatureCache> availableFeatureCaches() const;

    // The spelling of values

    /// What a null value shows.
    static QString nullDisplayString();
    /// The text without the record that kBasicStringPrefix opens.
    static QString stripUIStringPrefix(const QString &text);
    /// Turns `@Value(name)` into the name and answers true; leaves any other text alone.
    static bool extractAttributeFromAtValueExpression(QString &text);
    /// A form of the value that can stand between commas. References to user parameters that
    /// \a form knows stay readable, so that they are still resolved.
    static QString encodeParameterValue(const QString &value, const Form *form);
    static QString decodeParameterValue(const QString &encoded);

signals:
    /// The type or the configuration changed. A widget answers with updateFromParameterConfig().
    void definitionChanged();
    /// Form::setDefaultValue() replaced the value. A widget answers with updateFromParameter().
    void defaultApplied();

private:
    friend class Form;

    Parameter(def::Parameter definition, Form &form);

    void copyStateFrom(const Parameter &other);
    void redefine(const def::Parameter &definition);
    void applyDefault(const QString &value);
    void setFlag(def::guitype::Flag flag, bool on);
    void rederiveValue();
    QString protectedValue() const;
    void notify(void (Parameter::*signal)());
    /// The spelling rules that few parameters have, made when first set.
    struct Spelling
    {
        Lookups lookups;
        QMap<ValueType, QString> valueFormats;
    };
    Spelling &spelling();

    Form *form_;
    /// Apart from the rest, and as large as a parsed definition: a long form made from parsed
    /// definitions takes the place that each one freed for the next, rather than leaving a hole
    /// too small for anything as large after each.
    std::unique_ptr<def::Parameter> definition_;
    QString value_;
    ParameterValue display_;
    std::unique_ptr<Spelling> spelling_;
    /// Shared while they are told, so that one may unfollow meanwhile.
    QVector<ParameterFollower *> followers_;
    /// Only while hasOwnAttributes_.
    QStringList attributes_;
    bool hasOwnAttributes_ = false;
    bool displayWasSet_ =
        false; ///< Which face was set last, and so survives a change of the rules.
    bool enabled_ = true;
    bool attributesFromContext_ = true;
};

} // namespace ui::param::model
