/*
 * Keeps a parameter's derived state in step with its type and config, and answers what kinds of
 * value it takes. setType() and setConfig() both end in deriveSettings(), which rebuilds the
 * settings and choices from the keyword's row and then lets the keyword read the config. The flags
 * are not folded into that state: the queries consult them on each call, so a changed flag takes
 * effect at once.
 */
#include "platform/paramdef/Parameter.h"

#include "platform/paramdef/keywords/Keywords.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace ui::param::def {

namespace {

/// Tables and parameter sets hold definitions, which may hold more of them.
constexpr int kDeepestNesting = 8;

LiteralType literalTypeOf(const Spelling &spelling)
{
    if (!spelling.traits.testFlag(Keyword::Trait::Encoded))
        return LiteralType::Plain;
    // Looks at the row's own settings, not the parameter's, so it does not depend on
    // deriveSettings() having run.
    const bool listOfParts = spelling.row
                             && (holdsSettings<ListboxSettings>(spelling.row->settings)
                                 || holdsSettings<TableSettings>(spelling.row->settings));
    return listOfParts ? LiteralType::EncodedParts : LiteralType::Encoded;
}

/// @p keyword is the row of the parameter's type; null for an unknown one.
void deriveSettings(Parameter &parameter, const Keyword *keyword)
{
    // Starting from the row's settings drops whatever an earlier type or config left behind. The
    // conditionals and abort switches are not reset here.
    parameter.settings = keyword ? keyword->settings : registeredWidgetSettings();
    parameter.choiceSettings.set(keyword ? keyword->choiceSettings : NoChoiceSettings{});
    parameter.choices.clear();
    parameter.expressionSettings.sourcePorts.clear();
    parameter.expressionSettings.priorFeatures.reset();
    parameter.expressionSettings.subsequentFeatures.reset();
    if (!keyword || !keyword->readConfig)
        return;

    // Counts the readConfig calls under way on this thread, as a config that holds definitions
    // leads back here. Levels 1 to 8 read their own config; a ninth reads the keyword's fallback,
    // which cuts the nesting off. The rollback restores the count on every way out.
    thread_local int depth = 0;
    const QScopedValueRollback nesting(depth, depth + 1);
    const bool useConfig = !parameter.config.isEmpty() && depth <= kDeepestNesting;
    keyword->readConfig(parameter, useConfig ? parameter.config : keyword->fallbackConfig);
}

} // namespace

Parameter Parameter::fromGuiType(const guitype::Type &guiType)
{
    Parameter parameter;
    parameter.name = guiType.getName();
    parameter.prompt = guiType.getDescription();
    parameter.flags = guiType.getFlags();
    // Has to be set before setType(), which reads it to derive the settings.
    parameter.config = guiType.getConfig();
    parameter.setType(guiType.getType());
    return parameter;
}

guitype::Type Parameter::guiType() const
{
    return guitype::Type(fullType, flags, name, config, prompt);
}

void Parameter::setType(const QString &typeWithSuffixes)
{
    Spelling spelling = readSpelling(typeWithSuffixes);
    const bool acceptsAttributes = spelling.traits.testFlag(Keyword::Trait::AcceptsAttributes);
    // Compares with the old fullType, so this must precede its assignment. Leaving a type that
    // accepts attributes for one that does not clears the flag; between two types that do not, a
    // flag set through setValueTypes() survives.
    if (acceptsAttributes || guitype::Type(fullType).acceptsAttributes())
        supportedValueTypes.setFlag(SupportedValueType::Attribute, acceptsAttributes);
    fullType = typeWithSuffixes;
    type = std::move(spelling.keyword);
    // A keyword of the language shares the table's own text, which is found under it: a form of
    // many rows then holds one copy of each type's name, not one a row. The keyword is the type
    // with its suffixes cut off, so the same length means it had none.
    if (spelling.row) {
        if (fullType.size() == type.size())
            fullType = spelling.row->name;
        type = spelling.row->name;
    }
    literalType = literalTypeOf(spelling);
    deriveSettings(*this, spelling.row);
}

void Parameter::setConfig(const QString &text)
{
    config = text;
    // The config has no say in the literal type, so only the settings and choices are derived
    // again.
    deriveSettings(*this, findKeyword(type));
}

QString Parameter::listDelimiter() const
{
    if (const auto *list = settingsIf<ListboxSettings>())
        return list->delimiter;
    const auto *tree = settingsIf<TreeSettings>();
    return tree ? tree->delimiter : QString();
}

bool Parameter::isHidden() const
{
    return type == QLatin1String(kDefaultMacroType)
           || flags & (guitype::Flag::NoWidget | guitype::Flag::HiddenWidget);
}

bool Parameter::supportsValueType(SupportedValueType valueType) const
{
    return supportedValueTypes.testFlag(valueType) && !flags.testFlag(guitype::Flag::Literal);
}

bool Parameter::supportsConditionals() const
{
    return expressionSettings.conditionals
           && !(flags & (guitype::Flag::Literal | guitype::Flag::NoConditional));
}

bool Parameter::supportsAbort() const
{
    return expressionSettings.abort && !flags.testFlag(guitype::Flag::Literal);
}

ValueTypes Parameter::valueTypes() const
{
    ValueTypes types = toValueTypes(flags.testFlag(guitype::Flag::Literal) ? kLiteralValueType
                                                                           : supportedValueTypes);
    types.setFlag(ValueType::Conditional, supportsConditionals());
    types.setFlag(ValueType::Abort, supportsAbort());
    return types;
}

// Stores the offer without regard to the flags, which still overrule it in the queries. Passing
// valueTypes() back in while LITERAL is set therefore erases the stored offer.
void Parameter::setValueTypes(ValueTypes types)
{
    supportedValueTypes = toSupportedValueTypes(types);
    expressionSettings.conditionals = types.testFlag(ValueType::Conditional);
    expressionSettings.abort = types.testFlag(ValueType::Abort);
}

bool skipPathValidation(const Parameter &definition, const QString &value)
{
    static const QRegularExpression notOnePath(
        R"(^"?[A-Za-z][\w+.-]+://|[*?]|\$\(|@\w+\(|" +\S|\S +")");
    return !definition.is<FileSettings>() || value.contains(notOnePath);
}

} // namespace ui::param::def
