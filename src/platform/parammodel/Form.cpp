/*
 * Builds an ordered list of parameters from parsed lines, GUI types and copies of other
 * parameters. Definitions from lines and GUI types go through addOffered(), which adds the value
 * types the context offers, and then define(), which creates a parameter or merges the definition
 * into the one that has its name. Groups refer to their children by name, so finding a parent or
 * renaming a child walks the whole list. Between beginBatchUpdate() and the matching
 * endBatchUpdate() signals can be held, to be sent when the outermost batch ends.
 */
#include "platform/parammodel/Form.h"

#include "platform/paramdef/Parser.h"
#include "platform/parammodel/ParameterList.h"
#include "platform/parammodel/ValueCodec.h"

#include <algorithm>
#include <utility>

namespace ui::param::model {

namespace {

/// Groups and messages may come without a name, but views and groups find everything by one.
constexpr char kUnnamedPrefix[] = "_VUX_UNNAMED_";

// A default macro is a placeholder for a default whose parameter has no definition in the form
// yet.
bool isDefaultMacro(const def::Parameter &definition)
{
    return definition.type == QLatin1String(def::kDefaultMacroType);
}

def::Parameter defaultMacro(const QString &name)
{
    return def::Parameter::fromGuiType(def::guitype::Type(def::kDefaultMacroType, {}, name));
}

// What the context offers for this very name wins over its general offer, which counts only if the
// former is empty.
ValueTypes offeredValueTypes(const def::IUIContext &context, const def::Parameter &definition)
{
    if (!takesValue(definition))
        return {};
    if (const ValueTypes own = context.getSupportedValueTypes(definition.name))
        return own;
    // Whether attributes make sense is for the type to say.
    return context.getSupportedValueTypes().setFlag(ValueType::Attribute, false);
}

// Only adds: a type or setting the definition already allows is not withdrawn.
void addValueTypes(def::Parameter &definition, ValueTypes types)
{
    definition.supportedValueTypes |= def::toSupportedValueTypes(types);
    definition.expressionSettings.conditionals |= types.testFlag(ValueType::Conditional);
    definition.expressionSettings.abort |= types.testFlag(ValueType::Abort);
}

// A parameter that is not a group has no children, so callers need not check first.
QStringList childrenOf(const Parameter &parameter)
{
    const auto *group = parameter.definition().settingsIf<def::GroupSettings>();
    return group ? group->children : QStringList();
}

} // namespace

Form::Form(def::IUIContext *context, QObject *parent)
    : QObject(parent)
    , context_(context)
    , parameters_(std::make_unique<ParameterList>())
{
    // Without a context the attribute and user parameter lists stay empty, and addOffered() adds
    // no value types.
    if (!context_)
        return;
    userParameters_ = context_->getUserParameters();
    for (const vxw::AttributeDef &attribute : context_->getAttributeList())
        attributes_.append(attribute.name);
}

Form::Form(const QStringList &lines, def::IUIContext *context, QObject *parent)
    : Form(def::parseForm(lines), context, parent)
{}

Form::Form(def::Form definition, def::IUIContext *context, QObject *parent)
    : Form(context, parent)
{
    addDefinitions(std::move(definition));
}

Form::~Form() = default;

// Returns null, and adds nothing, if the line does not parse.
Parameter *Form::parseGuiLine(const QString &line)
{
    std::optional<def::Parameter> definition = def::parseGuiLine(line);
    return definition ? addOffered(std::move(*definition)) : nullptr;
}

void Form::parseGuiLines(const QStringList &lines)
{
    addDefinitions(def::parseForm(lines));
}

Parameter *Form::addParameter(const QString &type, const QString &name, const QString &prompt,
                              const QString &config, def::guitype::Flags flags,
                              ValueTypes valueTypes)
{
    auto definition =
        def::Parameter::fromGuiType(def::guitype::Type(type, flags, name, config, prompt));
    // The caller names the value types here, so the context's offer is bypassed by going straight
    // to define().
    addValueTypes(definition, valueTypes);
    return define(std::move(definition));
}

Parameter *Form::addFromGuiType(const def::guitype::Type &guiType)
{
    return addOffered(def::Parameter::fromGuiType(guiType));
}

// Takes over the definition as it stands, with the value types it already has, so neither
// addOffered() nor define() is involved. The state is copied before the parameter enters the list.
Parameter *Form::addParameter(const Parameter &original)
{
    updateUserParametersOrAttributesFromQuery(*original.query());
    auto *copy = new Parameter(original.definition(), *this);
    copy->copyStateFrom(original);
    parameters_->put(copy);
    return copy;
}

// Starts from a full copy, then undoes what a branch must not inherit: the value is emptied, the
// parameter is enabled whatever the original was, and the value types lose Conditional and gain
// Abort.
Parameter *Form::addBranchOf(const Parameter &original)
{
    Parameter::Lookups lookups = original.query()->lookups();
    lookups.insert(original.lookups());

    Parameter *branch = addParameter(original);
    branch->setValue({});
    branch->setEnabled(true);
    branch->setLookups(lookups);
    branch->setAttributes(original.getAttributes());
    branch->setValueTypes(
        original.valueTypes().setFlag(ValueType::Conditional, false).setFlag(ValueType::Abort));
    // An original that is not encoded gets a branch that is: by parts if its GUI type has encoded
    // parts, else as a whole.
    if (!original.encodedOrPartsEncoded())
        branch->setLiteralType(original.guiType().hasEncodedValueParts()
                                   ? def::LiteralType::EncodedParts
                                   : def::LiteralType::Encoded);
    return branch;
}

void Form::addDefinitions(def::Form definition)
{
    for (const auto text : {&def::Form::title, &def::Form::controllerName, &def::Form::layoutName,
                            &def::Form::contextName, &def::Form::defaultParameterName}) {
        // An empty text does not overwrite an earlier one: a form titled "A" keeps its title when
        // lines without a title are added.
        if (!(definition.*text).isEmpty())
            header_.*text = definition.*text;
    }
    // Once any added definition allows invalid values, the form goes on allowing them.
    header_.allowInvalidValues |= definition.allowInvalidValues;
    for (const QString &topic : definition.helpContexts)
        helpContexts_.append({topic, QString()});

    parameters_->reserve(parameters_->size() + definition.parameters.size());
    // Each definition is freed as soon as its parameter holds it, so that a long form is not held
    // twice over at its largest.
    while (!definition.parameters.isEmpty()) {
        addOffered(std::move(definition.parameters.first()));
        definition.parameters.removeFirst();
    }

    // Applied after the definitions, so that a default finds its parameter if these lines define
    // it. Sorting makes the order of new placeholders depend on their names alone.
    QStringList unclaimed = definition.unclaimedDefaults.keys();
    unclaimed.sort();
    for (const QString &name : std::as_const(unclaimed))
        setDefaultValue(name, definition.unclaimedDefaults.value(name));
}

Parameter *Form::addOffered(def::Parameter definition)
{
    if (context_)
        addValueTypes(definition, offeredValueTypes(*context_, definition));
    return define(std::move(definition));
}

// A new name appends a parameter. For a known name, a default macro changes just the default,
// while any other definition redefines the parameter in place, so that pointers to it stay valid.
Parameter *Form::define(def::Parameter definition)
{
    // The number is the form's current count of child objects: with 3 of them the name is
    // "_VUX_UNNAMED_3".
    if (definition.name.isEmpty())
        definition.name = kUnnamedPrefix + QString::number(children().size());

    Parameter *parameter = parameters_->find(definition.name);
    if (!parameter) {
        parameter = new Parameter(std::move(definition), *this);
        parameters_->append(parameter);
        return parameter;
    }
    if (isDefaultMacro(definition)) {
        parameter->applyDefault(definition.defaultValue.value_or(QString()));
    } else {
        // It is the definition that places a parameter in the form, not a default that came early.
        if (isDefaultMacro(parameter->definition()))
            parameters_->remove(definition.name);
        // The parameter is still used after its removal from the list above, so remove() must not
        // delete it.
        parameter->redefine(definition);
    }
    parameters_->put(parameter);
    return parameter;
}

bool Form::removeParameter(const QString &name, Qt::CaseSensitivity sensitivity)
{
    const Parameter *parameter = parameters_->find(name, sensitivity);
    // Removes by the name found, not the one asked for, since the two may differ in case.
    if (parameter)
        parameters_->remove(parameter->name());
    return parameter != nullptr;
}

void Form::removeAllParameters()
{
    parameters_->clear();
}

// Answers true if the parameter now has the new name, which includes renaming it to the name it
// has. An unknown parameter, an empty new name or one taken by another gives false and changes
// nothing.
bool Form::renameParameter(const QString &oldName, const QString &newName)
{
    Parameter *parameter = parameters_->find(oldName);
    if (!parameter || newName.isEmpty() || parameters_->find(newName))
        return parameter && oldName == newName;

    // The argument may be the parameter's own name, which is about to change.
    const QString formerName = std::exchange(parameter->definition_->name, newName);
    parameters_->rename(formerName, newName);
    // Groups store their children's names as text, so each group that lists the old name needs its
    // configuration rewritten, or it would lose the child.
    for (Parameter *group : *parameters_) {
        if (!childrenOf(*group).contains(formerName))
            continue;
        QStringList words = group->configString().split('%');
        // Only whole words between "%" signs are replaced: renaming A to C turns "A%AB" into
        // "C%AB".
        std::replace(words.begin(), words.end(), formerName, newName);
        group->definition_->setConfig(words.join('%'));
    }
    return true;
}

void Form::setDefaultValue(const QString &name, const QString &value)
{
    // define() would invent a name for an empty one, and the default would end up on a meaningless
    // parameter.
    if (name.isEmpty())
        return;
    Parameter *parameter = parameters_->find(name);
    (parameter ? parameter : addOffered(defaultMacro(name)))->applyDefault(value);
}

void Form::beginBatchUpdate()
{
    ++batchDepth_;
}

// Batches nest. After two begins the first end only lowers the depth to 1, and the second sends
// what was held.
void Form::endBatchUpdate()
{
    Q_ASSERT(batchDepth_ > 0);
    if (--batchDepth_ > 0)
        return;
    // The list is emptied before anything is sent, so a receiver that opens a batch of its own
    // fills a new list and does not disturb this loop.
    for (const HeldSignal &held : std::exchange(heldSignals_, {}))
        held.sender->notify(held.signal);
}

Parameter *Form::parameterByName(const QString &name, Qt::CaseSensitivity sensitivity) const
{
    return parameters_->find(name, sensitivity);
}

QList<Parameter *> Form::parameters() const
{
    return {parameters_->begin(), parameters_->end()};
}

QList<Parameter *> Form::parametersByType(const QString &keyword) const
{
    QList<Parameter *> found;
    std::copy_if(parameters_->begin(), parameters_->end(), std::back_inserter(found),
                 [&keyword](const Parameter *parameter) { return parameter->type() == keyword; });
    return found;
}

QList<Parameter *> Form::visibleParameters() const
{
    QList<Parameter *> found;
    std::copy_if(parameters_->begin(), parameters_->end(), std::back_inserter(found),
                 std::mem_fn(&Parameter::isVisible));
    return found;
}

bool Form::hasVisibleParameters() const
{
    return std::any_of(parameters_->begin(), parameters_->end(),
                       std::mem_fn(&Parameter::isVisible));
}

QStringList Form::parameterNames() const
{
    QStringList names;
    for (const Parameter *parameter : *parameters_)
        names.append(parameter->name());
    return names;
}

// Roots are the parameters that no other parameter lists as a child. A group that lists itself
// still counts as a root: with G listing G and A, and a separate B, the answer is G and B.
QStringList Form::rootParameterNames() const
{
    QSet<QString> grouped;
    for (const Parameter *parameter : *parameters_) {
        for (const QString &child : childrenOf(*parameter)) {
            if (child != parameter->name())
                grouped.insert(child);
        }
    }

    QStringList names;
    for (const Parameter *parameter : *parameters_) {
        if (!grouped.contains(parameter->name()))
            names.append(parameter->name());
    }
    return names;
}

// If several groups list the name, the first in form order is returned; a group is not its own
// container.
Parameter *Form::groupContainingParameter(const QString &name) const
{
    const auto group =
        std::find_if(parameters_->begin(), parameters_->end(), [&name](const Parameter *parameter) {
            return parameter->name() != name && childrenOf(*parameter).contains(name);
        });
    return group == parameters_->end() ? nullptr : *group;
}

int Form::count() const
{
    return parameters_->size();
}

// Leaves out the parameters that define() had to name itself.
QList<Parameter *> Form::namedParameters() const
{
    QList<Parameter *> found;
    std::copy_if(parameters_->begin(), parameters_->end(), std::back_inserter(found),
                 [](const Parameter *parameter) {
                     return !parameter->name().startsWith(QLatin1String(kUnnamedPrefix));
                 });
    return found;
}

QHash<QString, QString> Form::renamedPorts(PortDirection direction) const
{
    return direction == PortDirection::Input ? renamedInputs_ : renamedOutputs_;
}

void Form::setRenamedPorts(PortDirection direction, const QHash<QString, QString> &names)
{
    (direction == PortDirection::Input ? renamedInputs_ : renamedOutputs_) = names;
}

// Topics from the definitions win. The context is asked only if there are none, and its answer is
// not stored, so each call asks again.
Form::HelpContexts Form::helpContexts() const
{
    if (!helpContexts_.isEmpty() || !context_)
        return helpContexts_;
    const QString topic = context_->getHelpContext(*this);
    return topic.isEmpty() ? HelpContexts() : HelpContexts{{topic, QString()}};
}

QString Form::primaryHelpContext() const
{
    // value(0) gives an empty pair for an empty list, hence an empty text if there is no topic.
    return helpContexts().value(0).first;
}

// Rebuilds a definition from the current parameters, placeholders for defaults included. Only
// topics that came with definitions are written; one supplied by the context is left out.
def::Form Form::definition() const
{
    def::Form definition = header_;
    for (const auto &help : helpContexts_)
        definition.helpContexts.append(help.first);
    for (const Parameter *parameter : *parameters_)
        definition.parameters.append(parameter->definition());
    return definition;
}

} // namespace ui::param::model
