// What "Create User Parameter..." opens. Loading the library installs it.

#include "authoring/userparameters/QVUXPublishedParameterDlg.h"
#include "authoring/userparameters/config/TypeConfiguration.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QRegularExpression>

using namespace ui::param;
using namespace userparameters;

namespace {

// A type keyword and the configuration text that goes with it. They travel as a pair, because
// changing the type often means rewriting its configuration.
struct TypeAndConfig
{
    QString keyword;
    QString config;
};

/// The same choices, without their effects on other parameters of the form.
TypeAndConfig withoutEffects(const def::Parameter &active)
{
    // A checkbox keeps just its two values, the checked one first.
    if (const auto *box = active.settingsIf<def::CheckboxSettings>())
        return {"CHECKBOX", joinChoices({box->checkedValue, box->uncheckedValue})};

    // Each entry keeps both the text shown and the value behind it. The entries are joined by
    // percent signs.
    QStringList entries;
    for (const def::ChoiceElement &choice : active.choices)
        entries.append(lookupEntry(choice.display(), choice.value));
    return {"LOOKUP_CHOICE", entries.join('%')};
}

/// The dialog fixes a type that it does not list, so a listed one that means the same is better.
TypeAndConfig nearestType(const def::Parameter &definition)
{
    const QString &type = definition.type;
    // The prefix covers every type whose keyword begins this way, so the table of synonyms needn't
    // list them.
    if (type.startsWith("ACTIVECH"))
        return withoutEffects(definition);
    // Numbers become a slider whose range is open at both ends. Precision 0 keeps it to integers,
    // and FLOAT below leaves that part out. The quotes belong to the configuration text.
    if (type == "INT" || type == "INTEGER")
        return {"RANGE_SLIDER", "\"RANGE:[,]%PRECISION:0\""};
    if (type == "FLOAT")
        return {"RANGE_SLIDER", "\"RANGE:[,]\""};

    static const QHash<QString, QString> synonyms{
        {"STRING", "TEXT"},
        {"STRING_OR_NUM", "TEXT"},
        {"TEXT_TRIMMED", "TEXT"},
        {"NEW_ATTR", "TEXT"},
        {"TEXT_EDIT_", "TEXT_EDIT"},
        {"PASSWORD_CONFIRM", "PASSWORD"},
        {"DATE_TIME", "DATETIME"},
        {"FILEMUSTEXIST", "FILENAME_MUSTEXIST"},
        {"FILENAME_EXISTING", "FILENAME_MUSTEXIST"},
        {"MULTI_SELECT", "LISTBOX"},
        {"CLASSICLISTBOX", "LISTBOX"},
    };
    // A type that has no synonym stands for itself, and the configuration is kept: STRING becomes
    // TEXT, while TEXT stays TEXT.
    return {synonyms.value(type, type), definition.config};
}

/// A reference can name a parameter of the form, or of one around it, as well as a user parameter.
QStringList namesInUse(const model::Form &form)
{
    QStringList names = form.userParameterNames();
    for (const model::Form *each = &form; each; each = each->outerQuery())
        names += each->parameterNames();
    return names;
}

// Derives a free name from that of the pattern. Each run of characters that can't stand in a name
// becomes one underscore, so "Output File-2" gives "Output_File_2". Letters outside ASCII are
// kept, thanks to the Unicode option.
QString suggestedName(const model::Parameter &pattern, const QStringList &taken)
{
    static const QRegularExpression notForNames("\\W+",
                                                QRegularExpression::UseUnicodePropertiesOption);
    const QString base = QString(pattern.name()).replace(notForNames, "_");
    QString name = base;
    // Case is ignored: if WIDTH and width_2 are taken, WIDTH is tried first, then WIDTH_2, and
    // WIDTH_3 is the result.
    for (int number = 2; taken.contains(name, Qt::CaseInsensitive); ++number)
        name = base + '_' + QString::number(number);
    return name;
}

// Fills the dialog's starting values from the parameter for which the user parameter is being
// made, so that the new one accepts the same kind of value.
def::PublishedParameter modelledOn(const model::Parameter &pattern, const QString &name)
{
    const auto [keyword, config] = nearestType(pattern.definition());
    // Only a literal can serve as the default. Any other kind of value leaves it empty.
    const bool holdsLiteral = pattern.displayValueType() == def::ValueType::Literal;
    return {.optional = pattern.optional(),
            .attributeAssignment = true,
            .type = withSuffixes(keyword, pattern.supportsAttributeReference(),
                                 pattern.encodedOrPartsEncoded()),
            .name = name,
            .prompt = pattern.captionNoColon(),
            .config = config,
            .defaultValue = holdsLiteral ? pattern.value() : QString()};
}

// Runs the dialog and returns the definition, or nothing if the user cancels. The pattern must
// belong to a form, which supplies the names in use and the context.
std::optional<def::PublishedParameter> promptNewParameter(const model::Parameter &pattern,
                                                          QWidget *parent)
{
    const model::Form &form = *pattern.query();
    const QStringList taken = namesInUse(form);
    const def::PublishedParameter start = modelledOn(pattern, suggestedName(pattern, taken));
    // The GUI line lets the dialog build an editor for a type that its list doesn't contain.
    const def::guitype::Type line(start.type, {}, start.name, start.config, start.prompt);

    ScopedDialog<QVUXPublishedParameterDlg> dialog(form.uiContext(), true, parent);
    dialog->setInvalidNames(taken);
    dialog->setValues(start, line.toGuiLine());
    // A configuration with "$[" in it gets the values of this form, which the dialog puts into its
    // own form as defaults.
    if (start.config.contains("$["))
        dialog->setQueryDefaultValues(form.toDict());
    if (!dialog.accepted())
        return std::nullopt;

    def::PublishedParameter created = dialog->values();
    // This can only withdraw the permission: a type that takes no attributes loses it whatever the
    // dialog says.
    created.attributeAssignment &= def::guitype::Type(created.type).acceptsAttributes();
    return created;
}

// The constructor runs while the library's static objects are set up, which is what installs the
// prompt. The destructor takes it out again, so that Form doesn't keep a function from a library
// that has been unloaded.
const struct Installation
{
    Installation() { model::Form::setNewParameterPrompt(promptNewParameter); }
    ~Installation() { model::Form::setNewParameterPrompt({}); }
} installation;

} // namespace
