/*
 * Decides whether a literal fits the definition of its parameter. The call operator settles empty
 * texts and lookups, strips the prefix, sends texts with run-time references to
 * ExpressionValidateFunc and has SettingsCheck visit the settings for the rest. The overload
 * chosen for the kind of settings gives the verdict, often through the shared helpers for choices
 * and lists. Table cells come back in through checkStored() on temporary parameters, one per
 * column. The message travels by reference all the way down, so the check that refuses is the one
 * that words the reason.
 */
#include "platform/parammodel/validatefuncs/LiteralValidateFunc.h"

#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validatefuncs/ExpressionValidateFunc.h"
#include "platform/parammodel/validatefuncs/FileValidateFunc.h"
#include "platform/parammodel/validatefuncs/LiteralRules.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <algorithm>

namespace ui::param::model {

namespace {

/// The rule for each kind of settings, as a visitor of def::Settings.
class SettingsCheck
{
public:
    SettingsCheck(const Parameter &parameter, const QString &text, QString &message)
        : parameter_(parameter)
        , text_(text)
        , message_(message)
    {}

    // Serves each kind without an overload of its own below. A choice from the definition passes
    // before the literal rule is asked, so a number field that offers the word "Auto" accepts it
    // although it is no number.
    template<typename Settings>
    bool operator()(const Settings &settings) const
    {
        return isAmong(parameter_.definition().choices, text_)
               || checkLiteral(settings, text_, message_);
    }

    bool operator()(const def::TextSettings &text) const
    {
        // The explicit template argument selects the general rule above; a plain call would pick
        // this overload again and recurse without end. The live choices are asked only once that
        // rule has passed, and a null set adds no condition.
        const std::unique_ptr<ChoiceSet> live = ChoiceSet::createChoiceSet(parameter_);
        return operator()<def::TextSettings>(text) && (!live || live->checkText(text_, message_));
    }

    // Any text will do, or widgets of their own check the parts.
    bool operator()(const def::GroupSettings &) const { return true; }
    bool operator()(const def::IconSettings &) const { return true; }
    bool operator()(const def::MessageSettings &) const { return true; }
    bool operator()(const def::MultiSettings &) const { return true; }
    bool operator()(const def::PasswordSettings &) const { return true; }

    // The text is one item as a whole and is not split, so a choice may itself contain a
    // delimiter.
    bool operator()(const def::DropdownSettings &) const { return checkChosen({text_}); }
    bool operator()(const def::RadioSettings &) const { return checkChosen({text_}); }
    bool operator()(const def::ListboxSettings &list) const
    {
        return checkList(list.delimiter, list.singleSelection);
    }
    bool operator()(const def::TreeSettings &tree) const
    {
        return checkList(tree.delimiter, tree.singleSelection);
    }

    bool operator()(const def::CheckboxSettings &box) const
    {
        // Letter case is ignored: with the values "YES" and "NO", "yes" passes. The two-argument
        // arg() fills both places in one pass, so a "%2" inside the checked value stays as it is.
        return QStringList{box.checkedValue, box.uncheckedValue}.contains(text_,
                                                                          Qt::CaseInsensitive)
               || refuse(message_, StringValidator::tr("The value must be '%1' or '%2'.")
                                       .arg(box.checkedValue, box.uncheckedValue));
    }

    bool operator()(const def::FileSettings &file) const
    {
        return !file.mustExist || FileValidateFunc(parameter_)(text_, message_);
    }

    bool operator()(const def::HeldApart<def::TableSettings> &held) const
    {
        const def::TableSettings &table = *held;
        const QStringList cells = table.getValueParts(text_);
        // Must come before the remainder below, which would divide by zero for a table without
        // columns.
        if (table.columns.isEmpty())
            return true;
        // The cells form one flat list, row after row. With 3 columns, 6 cells make two full rows,
        // while 7 leave a row incomplete and are refused. No cells at all pass.
        if (cells.size() % table.columns.size() != 0)
            return refuse(message_, StringValidator::tr("Not all fields are filled."));

        Form columnForm(parameter_.query()->uiContext());
        for (int column = 0; column < table.columns.size(); ++column) {
            Parameter *cell = columnForm.addFromGuiType(table.columns.at(column).guiType());
            // The cell keeps its own value types and gains those of the table, and it sees the
            // same attributes, so a reference that the table supports is also accepted inside a
            // cell.
            cell->setValueTypes(cell->valueTypes() | parameter_.valueTypes());
            cell->setAttributes(parameter_.getAttributes());
            // Walks down one column: with 3 columns, column 1 reads cells 1, 4 and 7. The reason
            // reported is therefore that of the leftmost column with a bad cell, not of the
            // topmost row.
            for (int i = column; i < cells.size(); i += table.columns.size()) {
                if (!LiteralValidateFunc(*cell).checkStored(cells.at(i), message_))
                    return false;
            }
        }
        return true;
    }

private:
    // Matches the stored value or either display text, with letter case. Separators are skipped,
    // so their text cannot be chosen.
    static bool isAmong(const QList<def::ChoiceElement> &choices, const QString &text)
    {
        return std::any_of(choices.begin(), choices.end(),
                           [&text](const def::ChoiceElement &choice) {
                               return !choice.isSeparator()
                                      && (choice.value == text || choice.display() == text
                                          || choice.localizedDisplay() == text);
                           });
    }

    bool checkList(const QString &delimiter, bool singleSelection) const
    {
        // Empty items are dropped before counting, so a trailing delimiter does not turn a single
        // choice into two.
        const QStringList items =
            QVUXStringToList(text_, delimiter, QVUXSplitOption::SkipEmptyItems);
        if (singleSelection && items.size() > 1)
            return refuse(message_, StringValidator::tr("Only one item can be chosen."));
        return checkChosen(items);
    }

    // An item passes if the definition lists it, if the live set offers it, or if it names a known
    // attribute where attributes may be chosen. The first item that fails all three ends the
    // check; an empty list passes.
    bool checkChosen(const QStringList &items) const
    {
        const def::Parameter &definition = parameter_.definition();
        const std::unique_ptr<ChoiceSet> live = ChoiceSet::createChoiceSet(parameter_);
        // Choices that must first be read from a dataset or a service cannot be known here.
        if (live ? live->elements().isEmpty() : definition.choices.isEmpty())
            return true;

        const bool offersAttributes = definition.choiceSettings.is<def::AttributeSettings>();
        for (const QString &item : items) {
            // Live elements are compared by the display string of the item. A name that still
            // contains "{}" does not pass as a known attribute; it has to be among the choices.
            const bool offered =
                isAmong(definition.choices, item)
                || (live && isAmong(live->elements(), live->valueToDisplayString(item)))
                || (offersAttributes && !item.contains("{}")
                    && ExpressionLexer::isKnownAttribute(item, parameter_.getAttributes()));
            if (!offered)
                return refuse(message_,
                              StringValidator::tr("'%1' is not one of the choices.").arg(item));
        }
        return true;
    }

    // References, not copies: the visitor must not outlive the arguments it was made from, so it
    // is built as a temporary for a single visit.
    const Parameter &parameter_;
    const QString &text_;
    QString &message_;
};

bool isLeftToRunTime(const Parameter &parameter, const QString &text)
{
    const def::Parameter &definition = parameter.definition();
    const bool hasRuleForReferences =
        definition.is<def::RangeSettings>() || definition.is<def::TableSettings>()
        || definition.is<def::MultiSettings>() || definition.is<def::PasswordSettings>();
    // These kinds go to their visitor overload or literal rule even when the text holds
    // references. A table, for one, has to judge them cell by cell.
    if (hasRuleForReferences)
        return false;
    // A reference counts only if the parameter supports its kind. Otherwise the same text is
    // judged as an ordinary literal.
    return (parameter.supportsValueType(def::SupportedValueType::UserParameter)
            && ExpressionLexer::containsParameterReference(text))
           || (parameter.supportsAttributeReference() && ExpressionLexer::containsFunction(text));
}

} // namespace

LiteralValidateFunc::LiteralValidateFunc(const Parameter &parameter)
    : parameter_(parameter)
{}

bool LiteralValidateFunc::operator()(const QString &text, QString &message) const
{
    if (text.isEmpty())
        return parameter_.optional()
               || refuse(message, StringValidator::tr("A value is required."));
    // Compared before the prefix is stripped, so a lookup has to match the text exactly as given.
    if (parameter_.lookups().contains(text))
        return true;

    const QString literal = Parameter::stripUIStringPrefix(text);
    if (isLeftToRunTime(parameter_, literal))
        return ExpressionValidateFunc(
            parameter_, ExpressionValidateFunc::ValidationType::TextOrExpression)(literal, message);
    return std::visit(SettingsCheck(parameter_, literal, message),
                      parameter_.definition().settings);
}

bool LiteralValidateFunc::checkStored(const QString &stored, QString &message) const
{
    // An empty value passes here even if the parameter is required, because the test for
    // optional() is in the call operator, which is not reached.
    if (stored.isEmpty() || stored == QVUXCore::kInactiveString)
        return true;
    const ParameterValue value = parameter_.toDisplayValue(stored);
    return value.type != ValueType::Literal || (*this)(value.text, message);
}

} // namespace ui::param::model
