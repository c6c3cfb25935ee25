/*
 * Checks how lines of a form definition become parameters, and how conditions attached to them are
 * evaluated. Most tests hand literal lines to parseForm or parseGuiLine and compare the result's
 * names, defaults, flags, configuration and prompt, while the first takes its lines from the
 * documentation, so that the text and the parser cannot drift apart. Parameters are also written
 * back with toGuiLine and parsed again, which must give the same type. Malformed, deeply nested
 * and undetermined input is covered as well. The tests share no state beyond the two helpers at
 * the top.
 */
#include "platform/paramdef/Parser.h"
#include "platform/core/Qapt.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QSet>

using namespace ui::param::def;
using guitype::Flag;

namespace {

// Keeps the order of form.parameters, so a comparison with its result checks the places as well as
// the names. An unnamed parameter contributes an empty string.
QStringList names(const Form &form)
{
    QStringList result;
    for (const Parameter &parameter : form.parameters)
        result.append(parameter.name);
    return result;
}

// Cuts the document at its opening gui fences and ends each piece at the next closing fence. Each
// example stays a list of lines, which is what parseForm takes and what lets an error's line
// number index back into it.
QList<QStringList> documentedExamples()
{
    const QString text =
        QString::fromUtf8(vuxtest::readFile(vuxtest::sourcePath("docs/definition-language.md")));
    QList<QStringList> examples;
    // The piece before the first fence is ordinary text, hence mid(1). A block "X\nY\n" followed
    // by the closing fence and more text is cut to "X\nY" and gives two lines.
    for (const QString &block : text.split("```gui\n").mid(1))
        examples.append(block.section("\n```", 0, 0).split('\n'));
    return examples;
}

} // namespace

TEST(DefinitionParser, TheDocumentationHasAWorkingExampleOfEveryKeyword)
{
    // The sets gather over all examples, since the keywords and settings kinds are spread among
    // them and are judged together after the loop.
    QSet<QString> types;
    QSet<std::size_t> settingsKinds;
    QSet<std::size_t> choiceKinds;
    for (const QStringList &lines : documentedExamples()) {
        QList<ParseError> errors;
        const Form form = parseForm(lines, &errors);
        // Error line numbers count from 1 while the list counts from 0, so the first line is
        // reported as 1 and found at index 0.
        for (const ParseError &error : errors)
            ADD_FAILURE() << lines[error.lineNumber - 1] << ": " << error.reason;

        for (const Parameter &parameter : form.parameters) {
            SCOPED_TRACE(parameter.toGuiLine().toStdString());
            types.insert(parameter.type);
            settingsKinds.insert(parameter.settings.index());
            choiceKinds.insert(parameter.choiceSettings.index());
            // A configuration that was taken for the prompt would show here.
            EXPECT_FALSE(parameter.prompt.contains(QRegularExpression("[_%|:]")));
            // Comparing through guiType() takes in what toGuiLine has to preserve, without
            // requiring the text of the two lines to be identical.
            EXPECT_TRUE(parseGuiLine(parameter.toGuiLine()).value().guiType()
                        == parameter.guiType());
        }
    }
    // Every registered keyword and the one structural word, and nothing that is neither.
    const QStringList keywords = typeKeywords();
    // Set equality is checked in two directions, one word at a time, so that a failure names the
    // keyword that lacks an example or the type that is not registered.
    QSet<QString> expected(keywords.cbegin(), keywords.cend());
    expected.insert("DEFAULT_MACRO");
    for (const QString &keyword : std::as_const(expected))
        EXPECT_TRUE(types.contains(keyword)) << keyword;
    for (const QString &type : std::as_const(types))
        EXPECT_TRUE(expected.contains(type)) << type;
    // index() tells which alternative a variant holds, so as many distinct indexes as alternatives
    // means each one was produced. A new alternative in either variant fails here until the
    // documentation has an example that yields it.
    EXPECT_EQ(std::size_t(settingsKinds.size()), std::variant_size_v<Settings>);
    EXPECT_EQ(std::size_t(choiceKinds.size()), std::variant_size_v<ChoiceSettings::Variant>);
}

TEST(DefinitionParser, TheTypeDecidesWhereThePromptBegins)
{
    // Near pairs show where the line is drawn. For TEXT_EDIT, "A:b" is configuration, but "SQL:"
    // with nothing after the colon and "Ab:c" with a small letter before it belong to the prompt;
    // "A1_" is configuration and "AB12" is not. For CHOICE, quotes hold "b c" together inside the
    // configuration, while quotes in the prompt stay as plain text.
    const struct
    {
        QString line, config, prompt;
    } cases[] = {
        {"GUI  TEXT INPUT  Your  name: \r", "", "Your  name:"},
        {"GUI PASSWORD PASSWORD Confirm Password", "", "Confirm Password"},
        {"GUI NAMEDGROUP PATH FILE_PATH%INCLUDE_DATA ", "FILE_PATH%INCLUDE_DATA", ""},
        {R"(GUI URL REDIRECT "" Redirect Url)", "", "Redirect Url"},
        {R"(GUI CHOICE C a%"b c" The "best" one)", R"(a%"b c")", R"(The "best" one)"},
        {"GUI TEXT_EDIT_OR_NUM VALUE Enter expression", "", "Enter expression"},
        {"GUI TEXT_EDIT_OR_ATTR RHS VUX_SUPPORTSNUMERIC%YES In", "VUX_SUPPORTSNUMERIC%YES", "In"},
        {"GUI TEXT_EDIT T SQL: the text", "", "SQL: the text"},
        {"GUI TEXT_EDIT T A:b the text", "A:b", "the text"},
        {"GUI TEXT_EDIT T A1_ the text", "A1_", "the text"},
        {"GUI TEXT_EDIT T AB12 the text", "", "AB12 the text"},
        {"GUI TEXT_EDIT T Ab:c the text", "", "Ab:c the text"},
        {"GUI TEXT_EDIT T *.txt the text", "*.txt", "the text"},
        {"GUI TEXT_EDIT T $[X] the text", "$[X]", "the text"},
        {"GUI TEXT_EDIT T a|b the text", "a|b", "the text"},
        {"GUI FILENAME F Output File", "", "Output File"},
        {"GUI FILE F Keys(*.k)|*.k  Key File", "Keys(*.k)|*.k", "Key File"},
        {R"(GUI DATE D "{}" Day)", R"("{}")", "Day"},
        {"GUI NUMERIC_RANGE_ENCODED R DECIMAL_OFF In Range", "DECIMAL_OFF", "In Range"},
        {"COLOR_ENCODED dummyC COLOR_SPEC%RGB", "COLOR_SPEC%RGB", ""},
        {R"(GUI NAMEDMESSAGE M 5" <a href="x">wide</a>)", "", R"(5" <a href="x">wide</a>)"},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.line.toStdString());
        const Parameter parameter = parseGuiLine(each.line).value();
        // Both parts are compared, because a word that lands on the wrong side changes the one and
        // the other.
        EXPECT_EQ(parameter.config, each.config);
        EXPECT_EQ(parameter.prompt, each.prompt);
    }
}

TEST(DefinitionParser, ReadsFlagsAndSuffixes)
{
    // The suffixes are taken off the keyword and kept as separate properties: type is the bare
    // STRING, and guiType() puts the full keyword together again. The flags compare as a set, so
    // their order on the line does not matter.
    Parameter text = parseGuiLine("GUI NO_CONDITIONAL OPTIONAL STRING_OR_ATTR_ENCODED S").value();
    EXPECT_EQ(text.type, "STRING");
    EXPECT_EQ(text.guiType().getType(), "STRING_OR_ATTR_ENCODED");
    EXPECT_EQ(text.flags, Flag::Optional | Flag::NoConditional);
    EXPECT_EQ(text.literalType, LiteralType::Encoded);
    EXPECT_EQ(text.valueTypes(), ValueType::Literal | ValueType::Attribute);

    // Literal comes back although it was not asked for, Conditional is dropped because the line
    // carries NO_CONDITIONAL, and Attribute goes because the new set leaves it out.
    text.setValueTypes(ValueType::UserParameter | ValueType::Conditional | ValueType::Abort);
    EXPECT_EQ(text.valueTypes(), ValueType::Literal | ValueType::UserParameter | ValueType::Abort);
    // The flag is set directly, without another call of setValueTypes, so valueTypes() has to take
    // it into account when it is read.
    text.flags |= Flag::Literal;
    EXPECT_EQ(text.valueTypes(), ValueTypes(ValueType::Literal));

    // A list box holds several values in one, so its encoding applies to the parts and not to the
    // value as a whole.
    EXPECT_EQ(parseGuiLine("GUI LISTBOX_ENCODED L a")->literalType, LiteralType::EncodedParts);
    // A bare trailing underscore is accepted as the encoded form.
    EXPECT_EQ(parseGuiLine("GUI TEXT_EDIT_ T")->literalType, LiteralType::Encoded);
    // The keyword contains what looks like an attribute suffix, but it is a type of its own and
    // must not be shortened.
    EXPECT_EQ(parseGuiLine("GUI ATTR_OR_LIST_ATTR A")->type, "ATTR_OR_LIST_ATTR");
}

TEST(DefinitionParser, WhatIsWrittenBackParsesToTheSame)
{
    // Each entry has something that could be read back differently: a name with a space, a line
    // break or a quote inside a choice, no choices against one empty choice, or a prompt such as
    // "VUX_HOME file" whose first word could pass for configuration. The group has no name at all.
    const guitype::Type types[] = {
        guitype::Type("LOOKUP_CHOICE", Flag::NoWidget, "A", "Type 3,yes%Type 4,no", "Kind"),
        guitype::Type("CHOICE", {}, "two words", "5\" pipe%a\nb", "Pipe"),
        guitype::Type("CHOICE", {}, "A", "", "Empty list"),
        guitype::Type("CHOICE", {}, "A", "\"\"", "One empty choice"),
        guitype::Type("DIRNAME", {}, "A", "INCLUDE_WEB_BROWSER", "Folder"),
        guitype::Type("FILENAME", {}, "A", "", "VUX_HOME file"),
        guitype::Type("TEXT", {}, "A", "", "CONFIG: name"),
        guitype::Type("GROUP", {}, "", "A%B", ""),
    };
    for (const guitype::Type &type : types)
        EXPECT_TRUE(parseGuiLine(type.toGuiLine()).value().guiType() == type) << type.toGuiLine();
}

TEST(DefinitionParser, DefaultsFindTheirParameterWhereverTheyStand)
{
    // B gets its default before its GUI line and A after it. ALONE has no GUI line and so becomes
    // a hidden parameter, whereas LATER, given by DEFAULT_VALUE, becomes none. The IGNORE lines
    // also name an unknown parameter and nothing at all, which must do no harm.
    const Form form =
        parseForm({"DEFAULT_MACRO B two  words\r", "DEFAULT_MACRO ALONE", "GUI TEXT A First",
                   "GUI TEXT B Second", R"(DEFAULT_MACRO A "x" "y z")", "DEFAULT_VALUE LATER 3",
                   "GUI TEXT C Third", "GUI IGNORE C,NOBODY", "GUI IGNORE "});
    // The checks below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(names(form), (QStringList{"ALONE", "A", "B", "C"}));
    EXPECT_TRUE(form.parameters[0].isHidden());
    EXPECT_EQ(form.parameters[1].defaultValue, QString(R"("x" "y z")"));
    // The carriage return at the end of the line is cut off, but the two spaces inside the value
    // remain.
    EXPECT_EQ(form.parameters[2].defaultValue, QString("two  words"));
    EXPECT_FALSE(form.parameters[2].isHidden());
    EXPECT_TRUE(form.parameters[3].flags.testFlag(Flag::NoWidget));
    EXPECT_EQ(form.unclaimedDefaults, (QHash<QString, QString>{{"LATER", "3"}}));
}

TEST(DefinitionParser, APlaceAndADefaultGoToTheRightLine)
{
    struct Case
    {
        QStringList lines;
        QStringList names;
        QStringList defaults; ///< "-" for none.
        QHash<QString, QString> unclaimed;
    };
    // DEFAULT_VALUE alone creates no parameter: in the fifth case B's 2 stays unclaimed, while A
    // ends with 3 because the later line replaces the 1, even though it follows the GUI line.
    const Case cases[] = {
        // A GUI line defined again moves to where it stands last.
        {{"GUI TEXT A x", "GUI TEXT B y", "GUI TEXT A z"}, {"B", "A"}, {"-", "-"}, {}},
        // A DEFAULT_MACRO keeps the place of its first line and the value of its last.
        {{"DEFAULT_MACRO A 1", "GUI TEXT B y", "DEFAULT_MACRO A 2"}, {"A", "B"}, {"2", "-"}, {}},
        // Its GUI line places it, wherever the value stands.
        {{"DEFAULT_MACRO A 1", "GUI TEXT B y", "GUI TEXT A x"}, {"B", "A"}, {"-", "1"}, {}},
        {{"GUI TEXT A x", "DEFAULT_MACRO B 2", "DEFAULT_MACRO A 1"}, {"A", "B"}, {"1", "2"}, {}},
        {{"DEFAULT_VALUE A 1", "DEFAULT_VALUE B 2", "GUI TEXT A x", "DEFAULT_VALUE A 3"},
         {"A"},
         {"3"},
         {{"B", "2"}}},
        // Unnamed parameters take no default and replace none another.
        {{"GUI DIVIDER", "DEFAULT_MACRO A 1", "GUI DIVIDER"}, {"", "A", ""}, {"-", "1", "-"}, {}},
    };
    for (const Case &each : cases) {
        const Form form = parseForm(each.lines);
        EXPECT_EQ(names(form), each.names) << each.lines.join(" | ");
        QStringList defaults;
        // The dash keeps a parameter without a default apart from one whose default is empty.
        for (const Parameter &parameter : form.parameters)
            defaults.append(parameter.defaultValue.value_or("-"));
        EXPECT_EQ(defaults, each.defaults) << each.lines.join(" | ");
        EXPECT_EQ(form.unclaimedDefaults, each.unclaimed) << each.lines.join(" | ");
    }
}

TEST(DefinitionParser, ReadsTheFormsOwnLines)
{
    const Form form =
        parseForm({"GUI TITLE My Form", "GUI CONTROLLER csv", "GUI LAYOUT a.ui", "GUI CONTEXT key",
                   "GUI HELP one", "GUI MORE", "#! GUI TEXT A", ""});
    // Joining the single fields and the help contexts into one list also proves that GUI MORE
    // added no second help context, since that would make the list longer.
    EXPECT_EQ((QStringList{form.title, form.controllerName, form.layoutName, form.contextName}
               + form.helpContexts),
              (QStringList{"My Form", "csv", "a.ui", "key", "one"}));
    EXPECT_TRUE(form.parameters.isEmpty());
}

TEST(DefinitionParser, ABadLineIsLoggedByNumberWithoutItsText)
{
    vuxtest::allowWarning("Skipped line");
    const Form form =
        parseForm({"GUI TEXT A", "GUI hunter2 X", "GUI CHOICE B \"hunter2 Prompt", "GUI OPTIONAL",
                   "GUI TEXT", "GUI ENABLE_IF A EQUALS(hunter2", "DEFAULT_VALUE", "GUI TEXT Z"});
    EXPECT_EQ(names(form), (QStringList{"A", "Z"}));
    const QString log = vuxtest::loggedText();
    for (int line = 2; line <= 7; ++line)
        EXPECT_TRUE(log.contains(QString("line %1 ").arg(line))) << log;
    EXPECT_TRUE(log.contains("the type is unknown"));
    // A definition can hold a password as its default, so the log may give the line number and the
    // reason but none of the line's own words.
    EXPECT_FALSE(log.contains("hunter2"));
}

TEST(DefinitionParser, DeepNestingEnds)
{
    // The parser has to refuse this by a limit of its own, as a recursion that followed 100,000
    // levels could exhaust the stack.
    EXPECT_FALSE(ui::condexpr::parse(QString("NOT(").repeated(100'000)));

    // The definition grows from the inside out. Each round encodes the table so far, so that its
    // spaces and percent signs are not taken for separators of the table around it.
    QString definition = "TEXT X";
    for (int i = 0; i < 11; ++i)
        definition = "GUI_LINE_TABLE T CONFIG:" + QVUXQaptEncode("Inner%" + definition);
    int depth = 0;
    // Follows the first column of each table inwards and counts the tables passed. Eleven were
    // written but nine are found, so the parser stops reading tables below that depth. The column
    // belongs to the parameter being overwritten, so a copy of it is made before the assignment.
    for (Parameter each = parseGuiLine(definition).value(); each.is<TableSettings>(); ++depth)
        each = Parameter(each.settingsAs<TableSettings>().columns.first());
    EXPECT_EQ(depth, 9);
}

TEST(Conditions, AnUndeterminedValueOnlyCountsWhereItCouldChangeTheAnswer)
{
    using namespace ui::condexpr;
    // Stands in for a live form with three kinds of name: MODE has a known value and is enabled,
    // OPEN exists but its value cannot be told yet, and other names are missing. OPEN and the
    // missing names count as disabled.
    struct State : IParameterState
    {
        Value value(const QString &name) const override
        {
            if (name == "MODE")
                return {Value::Kind::Known, "a, b"};
            return {name == "OPEN" ? Value::Kind::Undetermined : Value::Kind::Missing};
        }
        bool isEnabled(const QString &name) const override { return name == "MODE"; }
    } state;

    // ALL with one part that fails is settled as Fails, and ANY with one that holds as Holds,
    // whatever OPEN turns out to be; otherwise the doubt passes through, also through NOT. MAYBE
    // turns the doubt into Holds. A missing parameter does not equal the empty text, and a comma
    // inside an argument is written <comma> because a plain one separates arguments.
    const std::pair<QString, Result> cases[] = {
        {"EQUALS(MODE,a<comma> b)", Result::Holds},
        {"MATCHES(MODE,^b)", Result::Fails},
        {"EQUALS(NOBODY,)", Result::Fails},
        {"NOT(EQUALS(OPEN,x))", Result::Undetermined},
        {"MAYBE(EQUALS(OPEN,x))", Result::Holds},
        {"ALL(EQUALS(OPEN,x), ENABLED(MODE))", Result::Undetermined},
        {"ALL(EQUALS(OPEN,x), ENABLED(OPEN))", Result::Fails},
        {"ANY(EQUALS(OPEN,x), ENABLED(MODE))", Result::Holds},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(evaluate(parse(text).value(), state), expected) << text;
    // Refused are an empty condition, words left over after a complete one, NOT with two operands,
    // and a pattern that is not a valid regular expression.
    for (const QString &text :
         QStringList{"", "ENABLED(A) x", "NOT(ENABLED(A),ENABLED(B))", "MATCHES(A,[)"})
        EXPECT_FALSE(parse(text)) << text;

    // A's condition stands before its GUI line and B's after it; both must reach their parameter.
    const Form form =
        parseForm({"GUI ENABLE_IF A ENABLED(OPEN)", "GUI TEXT A", "GUI TEXT B",
                   "GUI ENABLE_IF B ENABLED(OPEN)", "GUI ENABLE_IF B EQUALS(OPEN,x)"});
    // ENABLED(OPEN) fails outright because OPEN is disabled. B's result is undetermined, as OPEN's
    // value is not known, and here that counts as enabled.
    EXPECT_FALSE(form.parameters[0].enabled.value().evaluate(state));
    EXPECT_TRUE(form.parameters[1].enabled.value().evaluate(state));
    EXPECT_EQ(uniqueDependencies(*form.parameters[1].enabled), (QStringList{"OPEN"}));
}
