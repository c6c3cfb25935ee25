// The validators, one for each kind of value, and the completer.

#include "paramform/parameter/QVUXParameter.h"

#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "paramform/parameter/QVUXParameterCompleterData.h"
#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "paramform/parameter/QVUXParameterValueMenu.h"
#include "paramform/parameter/ValueChoices.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/parammodel/validatefuncs/ConditionalValidateFunc.h"
#include "platform/parammodel/validatefuncs/LiteralValidateFunc.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

using namespace ui::param;
using def::SupportedValueType;
using def::ValueType;
using model::SingleStringValidator;

namespace {

// The key under which a type's validator is stored and found again. Null and NoAction share one
// key, so a single validator serves both.
QString validatorName(ValueType type)
{
    switch (type) {
    case ValueType::Attribute:
        return QStringLiteral("Attribute");
    case ValueType::UserParameter:
        return QStringLiteral("Published");
    case ValueType::Abort:
        return QStringLiteral("Abort");
    case ValueType::Null:
    case ValueType::NoAction:
        return QStringLiteral("Null");
    case ValueType::Conditional:
        return QStringLiteral("Conditional");
    case ValueType::Literal:
        break;
    }
    return QStringLiteral("Literal");
}

SingleStringValidator *validatorFor(std::unique_ptr<model::StringValidateFunc> function)
{
    return new SingleStringValidator(std::move(function));
}

} // namespace

bool QVUXParameter::allowOKIfInvalid() const
{
    return parameter_->query()->allowInvalidValues();
}

void QVUXParameter::setNamedValidator(ValueType type, SingleStringValidator *validator)
{
    namedStringValidator_->setNamedValidator(validatorName(type), validator);
}

void QVUXParameter::setCurrentValidator(ValueType type)
{
    // Nothing will replace a reference where the definition rules them out.
    if (type == ValueType::UserParameter
        && parameter_->flags().testFlag(def::guitype::Flag::Literal))
        type = ValueType::Literal;

    // These two list every name that they accept, and most widgets never need them.
    const QString name = validatorName(type);
    // The validator has to exist before it is selected by name below.
    // setupAttributeValidator(false) checks for an existing one itself, while
    // setupParameterValidator rebuilds its list on every call, so that check is made here.
    if (type == ValueType::Attribute && parameter_->supportsAttributeReference())
        setupAttributeValidator(false);
    else if (type == ValueType::UserParameter && offersUserParameters()
             && !namedStringValidator_->namedValidator(name))
        setupParameterValidator();

    namedStringValidator_->setCurrentValidator(name);
}

// When createLiteralValidator gives null, no literal validator is registered. An optional
// parameter also accepts empty text, whatever the validate functions say.
void QVUXParameter::createLiteralValidation()
{
    SingleStringValidator *validator = createLiteralValidator();
    if (!validator)
        return;
    if (parameter_->optional())
        validator->setOption(SingleStringValidator::AllowEmpty);
    setNamedValidator(ValueType::Literal, validator);
}

// Registers validators only for the special values that the parameter supports. Attribute and user
// parameter validators are not made here, as setCurrentValidator builds them on first use.
void QVUXParameter::createSpecialValueValidators()
{
    if (definition().supportsConditionals())
        setNamedValidator(
            ValueType::Conditional,
            validatorFor(std::make_unique<model::ConditionalValidateFunc>(*parameter_)));
    // NoAction is looked up under the Null key, so support for either one calls for this
    // validator. It gets no validate function.
    if (parameter_->supportsValueType(SupportedValueType::Null)
        || parameter_->supportsValueType(SupportedValueType::NoAction))
        setNamedValidator(ValueType::Null, new SingleStringValidator);
    if (definition().supportsAbort())
        setNamedValidator(ValueType::Abort, new SingleStringValidator);
}

SingleStringValidator *QVUXParameter::createLiteralValidator()
{
    // The functions are gathered by addValidationFunctions, which adds the literal check, and are
    // then handed over together as the one function of the validator.
    auto functions = std::make_unique<model::MultiStringValidateFunc>();
    addValidationFunctions(functions.get());
    return validatorFor(std::move(functions));
}

void QVUXParameter::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    functions->addValidator(std::make_unique<model::LiteralValidateFunc>(*parameter_));
}

SingleStringValidator *QVUXParameter::getLiteralValidator() const
{
    return namedStringValidator_->namedValidator(validatorName(ValueType::Literal));
}

SingleStringValidator *QVUXParameter::createAttributeValidator(const QStringList &attrList)
{
    auto names = std::make_unique<model::StringListValidateFunc>();
    for (const QString &name : attrList)
        names->addAttributeName(name, true);
    names->setMessage(tr("Specified attribute does not exist."));
    return validatorFor(std::move(names));
}

// Builds the validator from the parameter's present attributes. Without `force` an existing one is
// kept, which makes the call cheap to repeat; with it the list is replaced, as is needed once the
// attributes have changed. The present text is then validated again, and the value menu, if there
// is one, is told that its attribute entries are out of date.
void QVUXParameter::setupAttributeValidator(bool force)
{
    if (!force && namedStringValidator_->namedValidator(validatorName(ValueType::Attribute)))
        return;
    setNamedValidator(ValueType::Attribute, createAttributeValidator(parameter_->getAttributes()));
    namedStringValidator_->validate();
    if (valueMenu_)
        valueMenu_->invalidateAttributes();
}

// Builds the validator on demand, so callers need not have selected the Attribute type before.
SingleStringValidator *QVUXParameter::getAttributeValidator()
{
    setupAttributeValidator(false);
    return namedStringValidator_->namedValidator(validatorName(ValueType::Attribute));
}

bool QVUXParameter::isAttributeName(const QString &text)
{
    return isAttributeName(getAttributeValidator(), text);
}

// A validator without a function has no list of names to check against, so no text counts as an
// attribute name then.
bool QVUXParameter::isAttributeName(SingleStringValidator *validator, const QString &text)
{
    return validator->function() && validator->function()->accepts(text);
}

// Accepts references to the form's user parameters and to the built-in macros, each in the full
// reference form that the line edit would hold. It always rebuilds the list and does not validate
// the present text; updateParametersOrAttributes does that when it has finished.
void QVUXParameter::setupParameterValidator()
{
    auto references = std::make_unique<model::StringListValidateFunc>();
    for (const ValueChoice &userParameter : userParameterChoices(*parameter_->query()))
        references->addString(model::userParameterReference(userParameter.name));
    for (const QString &macro : QVUXBuiltInMacros::instance().allMacroNames())
        references->addString(model::userParameterReference(macro));
    references->setMessage(tr("User parameter does not exist."));

    setNamedValidator(ValueType::UserParameter, validatorFor(std::move(references)));
    if (valueMenu_)
        valueMenu_->invalidateUserParameters();
}

// Brings everything that depends on the available names up to date. The order matters: the
// parameter must fetch its attributes from the context before the validator is rebuilt from them,
// the completer refreshes after both, and the closing validation judges the text by the new lists.
void QVUXParameter::updateParametersOrAttributes()
{
    if (parameter_->supportsValueType(SupportedValueType::UserParameter))
        setupParameterValidator();
    if (parameter_->supportsAttributeReference()) {
        parameter_->updateAttributesFromContext();
        updateAttributesFromParameter();
    }
    if (lineEditCompleterHandler_)
        lineEditCompleterHandler_->refreshChoices();
    namedStringValidator_->validate();
}

void QVUXParameter::updateAttributesFromParameter()
{
    setupAttributeValidator(true);
}

QVUXParameterCompleterData &QVUXParameter::completerData()
{
    if (!completerData_)
        completerData_ = std::make_unique<QVUXParameterCompleterData>();
    return *completerData_;
}

// Makes the handler on first use, through the maker if one is set. It returns null when the line
// edit already has a completer that was not set up through a handler, so that this one is not
// displaced; callers must allow for that.
QVUXParameterCompleterHandler *QVUXParameter::lineEditCompleterHandler()
{
    if (!lineEditCompleterHandler_ && !(lineEdit_ && lineEdit_->completer())) {
        setLineEditCompleterHandler(completerHandlerMaker_
                                        ? (*completerHandlerMaker_)()
                                        : std::make_unique<QVUXParameterCompleterHandler>(this));
    }
    return lineEditCompleterHandler_.get();
}

// An empty maker brings back the default handler. A handler that has already been made stays in
// place, since the maker is consulted only while there is none.
void QVUXParameter::setCompleterHandlerMaker(CompleterHandlerMaker maker)
{
    completerHandlerMaker_ =
        maker ? std::make_unique<CompleterHandlerMaker>(std::move(maker)) : nullptr;
}

void QVUXParameter::setLineEditCompleterHandler(
    std::unique_ptr<QVUXParameterCompleterHandler> handler)
{
    lineEditCompleterHandler_ = std::move(handler);
}

// Answers from the handler if there is one. A foreign completer on the line edit counts as having
// no choices here, and that test also ensures that the handler is not refused in the branch after
// it.
bool QVUXParameter::hasCompleterChoices() const
{
    if (lineEditCompleterHandler_)
        return lineEditCompleterHandler_->concatenatedModel()->rowCount() > 0;
    if (lineEdit_ && lineEdit_->completer())
        return false;
    if (completerHandlerMaker_) {
        // Only the maker's own handler knows what it offers, so it has to be made even in this
        // const query.
        auto *self = const_cast<QVUXParameter *>(this);
        return self->lineEditCompleterHandler()->concatenatedModel()->rowCount() > 0;
    }

    // What the default handler would offer: every row asks, and a completer is slow to make.
    return (parameter_->supportsAttributeReference() && !parameter_->getAttributes().isEmpty())
           || (parameter_->supportsValueType(SupportedValueType::UserParameter)
               && !userParameterChoices(*parameter_->query()).isEmpty());
}

// Passes the expression and the available feature caches to the completer. A repeated expression
// returns at once, so the cached data is not set again for the same text.
void QVUXParameter::setExpressionToCache(const QString &expression)
{
    if (expression == expressionToCache_)
        return;
    expressionToCache_ = expression;

    // The handler test stands last because it creates the handler: without a UI context, or with
    // data awareness or feature caching off, no completer is made. Once it has passed,
    // lineEditCompleterHandler_ is set and can be used directly.
    if (!parameter_->query()->uiContext() || !QVUXSettingsMgr::GetDataAwareEnabled()
        || !QVUXSettingsMgr::GetRunWithFeatureCaching() || !lineEditCompleterHandler()) {
        return;
    }
    lineEditCompleterHandler_->setCachedData(parameter_->availableFeatureCaches(), expression);
    if (valueMenu_)
        valueMenu_->invalidateCachedValues();
}
