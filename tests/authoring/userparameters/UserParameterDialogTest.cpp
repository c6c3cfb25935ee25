/*
 * Drives the dialog that defines a user parameter and checks the definition it returns, from
 * single controls up to the prompt that reads the result. Most tests load or type values, then
 * compare values() or the definition line made from it. The creation tests start from a parameter
 * in a running prompt, whose menu opens the dialog and takes back a reference to the new
 * parameter. The last part writes definitions with unusual default values, parses them and runs
 * them in a prompt, so that writing and reading are tested against each other.
 */
#include "UserParameterFixture.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parser.h"
#include "platform/paramdef/guitype/Type.h"
#include "support/MenuTestSupport.h"

using namespace vuxtest;
using namespace ui::param;

namespace {

// Builds the line by which definitions are compared. The default value and the published flag are
// not part of it, so tests that depend on them have to compare them separately.
QString lineOf(const def::PublishedParameter &parameter)
{
    return def::guitype::Type(parameter.type, {}, parameter.name, parameter.config,
                              parameter.prompt)
        .toGuiLine();
}

class UserParameterDialog : public testing::Test
{
protected:
    // The members are complete before this body runs, so the dialog is shown with its context in
    // place.
    UserParameterDialog() { show(dialog); }

    TestContext context;
    QVUXPublishedParameterDlg dialog{&context, true};
    UserParameterFields fields{dialog};
};

// Goes through each offered type for three loaded types, so 28 types give 84 definitions. Each
// must parse, get the same widget class as the preview in the dialog, and survive being opened
// again.
TEST_F(UserParameterDialog, EveryTypeGivesADefinitionThatParsesAndHasItsWidget)
{
    EXPECT_EQ(fields.types()->currentText(), "Text");
    ASSERT_EQ(fields.types()->count(), 28);
    // Four of the 28 types are offered just when a context is given. A type added to or taken from
    // the list has to be reflected in both counts.
    QVUXPublishedParameterDlg withoutContext(nullptr, true);
    EXPECT_EQ(UserParameterFields{withoutContext}.types()->count(), 24);

    // The loaded type decides which suffixes the dialog remembers, and these are then applied to
    // each type chosen afterwards.
    for (const char *loadedType : {"TEXT", "TEXT_OR_ATTR", "TEXT_OR_ATTR_ENCODED"}) {
        QVUXPublishedParameterDlg each(&context, true);
        const UserParameterFields eachFields{each};
        each.setValues({.optional = true,
                        .attributeAssignment = true,
                        .type = QString::fromLatin1(loadedType),
                        .name = "P",
                        .prompt = "MY_PROMPT a|b"});
        // One dialog steps through the whole list, so a control that is left in the wrong state by
        // one type shows up at a later one.
        for (int i = 0; i < eachFields.types()->count(); ++i) {
            eachFields.types()->setCurrentIndex(i);
            // Some types cannot be accepted without a configuration. They get a filler with two
            // entries, one of them with an encoded blank.
            if (!eachFields.okEnabled())
                eachFields.config()->setText("one%two<space>words");
            const def::PublishedParameter made = each.values();
            SCOPED_TRACE(lineOf(made).toStdString());
            EXPECT_TRUE(eachFields.okEnabled());

            // The line goes through the same parser that a form uses, and type, label and
            // configuration are compared with what the dialog shows.
            model::Form form(&context);
            model::Parameter *parsed = form.parseGuiLine(lineOf(made));
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->type(), eachFields.defaultValue()->parameter()->type());
            EXPECT_EQ(parsed->rawLabel(), made.prompt);
            EXPECT_EQ(parsed->configString(), made.config);
            const std::unique_ptr<QVUXParameter> widget(
                QVUXParameterFactory::createParameter(parsed, nullptr));
            ASSERT_TRUE(widget);
            // Comparing the meta objects requires the exact widget class; a common base class
            // would not be enough.
            EXPECT_EQ(widget->metaObject(), eachFields.defaultValue()->metaObject());

            // Loading the result into a new dialog and reading it again must give the same line,
            // otherwise opening and accepting a definition would change it.
            QVUXPublishedParameterDlg reopened(&context, true);
            reopened.setValues(made, lineOf(made));
            EXPECT_EQ(lineOf(reopened.values()), lineOf(made));
        }
    }
}

TEST_F(UserParameterDialog, OkWaitsForANameAPromptAndARequiredValue)
{
    dialog.setInvalidNames({"TAKEN"});
    typeText(fields.prompt(), "Size");
    // The four names stand for an empty name, one that is taken apart from its case, a reserved
    // one and one with a character that is not allowed.
    for (const char *name : {"", "taken", "VUX_HOME", "a(b"}) {
        typeText(fields.name(), QString::fromLatin1(name));
        EXPECT_FALSE(fields.okEnabled()) << name;
    }
    // The blank is accepted while typing and becomes an underscore in the result, MY_SIZE.
    typeText(fields.name(), "MY SIZE");
    click(fields.required());
    EXPECT_TRUE(fields.okEnabled());
    screenshot(dialog);

    fields.prompt()->clear();
    EXPECT_FALSE(fields.okEnabled());
    // An unpublished parameter can do without a prompt but needs a value, as nobody will be asked
    // for one. OK therefore stays off until setDefaultable(false) lifts that need; later it is met
    // by typing a default value.
    click(fields.published());
    EXPECT_FALSE(fields.okEnabled());
    dialog.setDefaultable(false);
    EXPECT_TRUE(fields.okEnabled());
    dialog.setDefaultable(true);
    // Alt+V is the mnemonic of the default value, so the field must take the focus. The value has
    // to be defaultable again for this.
    QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(fields.defaultValue()->lineEdit()->hasFocus());
    typeValue(fields.defaultValue(), "5");
    EXPECT_TRUE(fields.okEnabled());
    // With the prompt field empty, the prompt is derived from the name by adding a colon.
    EXPECT_EQ(dialog.values(), (def::PublishedParameter{.published = false,
                                                        .attributeAssignment = true,
                                                        .type = "TEXT",
                                                        .name = "MY_SIZE",
                                                        .prompt = "MY_SIZE:",
                                                        .defaultValue = "5"}));
}

// The list shows Choice for CHOICE_OR_ATTR_ENCODED, because the suffixes are kept apart from the
// type. A prompt equal to the derived one leaves the field empty, and the marker for an unused
// value is read as no value.
TEST_F(UserParameterDialog, SuffixesSurviveAChangeOfType)
{
    dialog.setValues({.attributeAssignment = true,
                      .type = "CHOICE_OR_ATTR_ENCODED",
                      .name = "P",
                      .prompt = "P:",
                      .config = "a%b",
                      .defaultValue = "<Unused>"});
    EXPECT_EQ(fields.types()->currentText(), "Choice");
    EXPECT_EQ(fields.prompt()->text(), "");
    EXPECT_EQ(dialog.values().defaultValue, "");

    // The multiline text is written without the encoded suffix, but the dialog still remembers it:
    // URL has it again. Clearing attribute assignment removes just the other suffix.
    fields.chooseType("Text (Multiline)");
    EXPECT_EQ(dialog.values().type, "TEXT_EDIT_OR_ATTR");
    fields.chooseType("URL");
    click(child<QCheckBox>(dialog, "attrAssignment"));
    EXPECT_EQ(dialog.values().type, "URL_ENCODED");
}

// Choosing a script turns publishing off and locks the box. The next type has to unlock it, or the
// parameter could not be published any more.
TEST_F(UserParameterDialog, AScriptIsPrivateAndLeavesNoControlDisabledBehind)
{
    fields.chooseType("Scripted (Python)");
    EXPECT_FALSE(fields.published()->isEnabled());
    EXPECT_FALSE(dialog.values().published);
    EXPECT_EQ(dialog.values().prompt, "Python Script:");

    fields.chooseType("Date");
    EXPECT_TRUE(fields.published()->isEnabled());
    // A date has no configuration, so this field is meant to be disabled here.
    EXPECT_FALSE(fields.config()->isEnabled());
}

// A type that the list does not offer cannot be edited as a type, so its controls are hidden and
// values() must return what was given. That includes a definition line that does not parse or is
// empty, and a type that no widget exists for.
TEST_F(UserParameterDialog, AnUnlistedTypeComesBackAsItWas)
{
    const struct
    {
        QString type, config, guiLine;
        bool hasWidget;
    } cases[] = {
        {"CHECKBOX", "yes%no", "GUI CHECKBOX TEXT yes%no Check", true},
        {"ATTR_ENCODED", "ALLOW_NEW", "GUI ATTR_ENCODED P ALLOW_NEW Key", true},
        {"FONTNAME", "", "not a line", true},
        {"NO_SUCH_TYPE", "x", "", false},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.type.toStdString());
        QVUXPublishedParameterDlg other(&context, true);
        const def::PublishedParameter given{.attributeAssignment = true,
                                            .type = each.type,
                                            .name = "P",
                                            .prompt = "Prompt:",
                                            .config = each.config,
                                            .defaultValue = "yes"};
        // The line is passed alongside the values and may disagree with them: the first one names
        // the parameter TEXT where the values say P. The result follows the values.
        other.setValues(given, each.guiLine);
        EXPECT_EQ(other.values(), given);
        EXPECT_TRUE(UserParameterFields{other}.types()->isHidden());
        EXPECT_TRUE(UserParameterFields{other}.config()->isHidden());
        // Not equal reads as a pair of opposites: the default value is hidden exactly when the
        // type has no widget.
        EXPECT_NE(child<QVUXStackedParameter>(other)->isHidden(), each.hasWidget);
    }
}

// The settings of the host override what was loaded before them. TEXT_OR_ATTR becomes TEXT, the
// assignment is cleared and both check boxes disappear. OK is off, because a required parameter
// that is not published has no value yet.
TEST_F(UserParameterDialog, TheHostCanFixPublishingAndAttributeAssignment)
{
    dialog.setValues({.attributeAssignment = true, .type = "TEXT_OR_ATTR", .name = "P"});
    dialog.setLiteralOnly();
    dialog.setPublishable(false);
    dialog.setPublished(false);
    EXPECT_TRUE(fields.published()->isHidden());
    EXPECT_TRUE(child<QCheckBox>(dialog, "attrAssignment")->isHidden());
    EXPECT_FALSE(fields.okEnabled());
    EXPECT_EQ(dialog.values(), (def::PublishedParameter{.optional = false,
                                                        .published = false,
                                                        .attributeAssignment = false,
                                                        .type = "TEXT",
                                                        .name = "P",
                                                        .prompt = "P:"}));
}

// The configuration is normally hidden when the type is fixed. It appears when the type cannot
// work without one, as with a web connection that names no service, or when the host has allowed
// it for this type.
TEST_F(UserParameterDialog, AFixedTypeShowsItsConfigurationOnlyWhereThatIsAllowedOrNeeded)
{
    const struct
    {
        bool showTypeControls;
        QString type, config;
        bool configShown, okEnabled;
    } cases[] = {
        {false, "CHOICE", "", false, true},
        {false, "NAMED_CONNECTION", "store", false, true},
        {false, "NAMED_CONNECTION", "", true, false},
        {true, "CHECKBOX", "yes%no", true, true},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE((each.type + ' ' + each.config).toStdString());
        QVUXPublishedParameterDlg fixed(&context, each.showTypeControls);
        const UserParameterFields fixedFields{fixed};
        // This permission names CHECKBOX alone, so the other cases also show that it does not
        // spread to different types. It is given before the values are loaded.
        fixed.setAllowCfgStringEditingForType("CHECKBOX");
        fixed.setValues({.type = each.type, .name = "P", .prompt = "Pick", .config = each.config});
        EXPECT_TRUE(fixedFields.types()->isHidden());
        EXPECT_TRUE(fixedFields.config()->isEnabled());
        EXPECT_NE(fixedFields.config()->isHidden(), each.configShown);
        EXPECT_EQ(fixedFields.okEnabled(), each.okEnabled);
    }
}

// An empty default stays empty and is not encrypted, so that it can still be told from a password
// that was set.
TEST_F(UserParameterDialog, ADefaultPasswordLeavesEncrypted)
{
    dialog.setValues({.type = "PASSWORD", .name = "P"});
    EXPECT_EQ(dialog.values().defaultValue, "");
    dialog.setValues({.type = "PASSWORD", .name = "P", .defaultValue = "secret"});
    EXPECT_TRUE(QVUXIsProtectedPassword(dialog.values().defaultValue));
}

// Related types share what they can express. From Choice to Choice with Alias each choice becomes
// both display text and value, so a gives a,a; on the way back the values remain and the aliases
// are dropped. A delimiter is kept between the multiple types and dropped for the single one.
// Unrelated types start with their own default.
TEST_F(UserParameterDialog, ConfigurationCarriesOverBetweenRelatedTypesOnly)
{
    const struct
    {
        QString from, config, to, expected;
    } cases[] = {
        {"Choice", "a%\"b c\"", "Choice with Alias", "a,a%b<space>c,b<space>c"},
        {"Choice with Alias", "A,a%B,b<percent>%c", "Choice (Multiple)", "a%\"b%\"%c"},
        {"Choice (Multiple)", "VUX_DELIM:.%a%b", "Choice", "a%b"},
        {"Choice (Multiple)", "VUX_DELIM:.%a", "Choice with Alias (Multiple)", "VUX_DELIM:.%a,a"},
        {"Filename (Multiple)", "CSV|*.csv", "Filename (Output)", "CSV|*.csv"},
        {"Filename (Multiple)", "CSV|*.csv", "Folder (Output)", ""},
        {"Choice", "a%b", "Filename (Output)", ""},
        {"Choice", "a%b", "Number", "\"RANGE:[,]\""},
        {"Choice", "a%b", "URL", "http%https%ftp"},
        {"URL", "http", "Web Connection", ""},
    };
    for (const auto &each : cases) {
        QVUXPublishedParameterDlg other(nullptr, true);
        const UserParameterFields otherFields{other};
        otherFields.chooseType(each.from);
        otherFields.config()->setText(each.config);
        otherFields.chooseType(each.to);
        EXPECT_EQ(other.values().config, each.expected) << each.from << " to " << each.to;
        // Going back must restore the first text exactly, even when the type in between could hold
        // just a part of it or nothing.
        otherFields.chooseType(each.from);
        EXPECT_EQ(other.values().config, each.config);
    }
}

// Goes through the context menu as a user would. The entry opens a modal dialog, so the answer for
// it has to be queued already.
void createUserParameter(QVUXParameter *widget)
{
    menuEntry(widget, {"User Parameter", "Create User Parameter..."})->trigger();
}

// The first attempt is cancelled and must leave the value 7 alone; the second is accepted. The
// prompt then returns a reference to the new parameter in place of the number, together with its
// definition.
TEST(CreateUserParameter, ComesBackInThePromptsResults)
{
    TestContext context;
    context.userParameters = QStringList{"SIZE_2"};
    // Three windows are answered in the order in which they appear: the prompt itself, then the
    // two dialogs opened from it while it is still running.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &prompt) {
        createUserParameter(parameterWidget(prompt, "SIZE"));
        EXPECT_EQ(parameterWidget(prompt, "SIZE")->parameter()->value(), "7");
        createUserParameter(parameterWidget(prompt, "SIZE"));
        clickOk(prompt);
    });
    expectModal<QVUXPublishedParameterDlg>(clickCancel);
    expectModal<QVUXPublishedParameterDlg>([](QVUXPublishedParameterDlg &dialog) {
        const UserParameterFields fields{dialog};
        EXPECT_EQ(fields.types()->currentText(), "Number");
        // SIZE_2 is taken in the context, so the proposal moves on to SIZE_3, and typing the taken
        // name disables OK.
        EXPECT_EQ(fields.name()->text(), "SIZE_3");
        typeText(fields.name(), "SIZE_2");
        EXPECT_FALSE(fields.okEnabled());
        typeText(fields.name(), "WIDTH");
        clickOk(dialog);
    });

    const PromptOutcome outcome =
        runPrompt({"DEFAULT_MACRO SIZE 7", "GUI INT SIZE Line Width:"}, &context);

    // The value in the results is now a macro reference that follows the name typed in the dialog.
    // The integer type is written as a number with a precision of 0, and the label and the value 7
    // are carried over.
    EXPECT_THAT(outcome.text.toStdString(), testing::HasSubstr("SIZE\n$(WIDTH)"));
    ASSERT_EQ(outcome.createdParameters.size(), 1);
    EXPECT_EQ(lineOf(outcome.createdParameters.first()),
              "GUI RANGE_SLIDER WIDTH \"RANGE:[,]%PRECISION:0\" Line Width:");
    EXPECT_EQ(outcome.createdParameters.first().defaultValue, "7");
}

// The examples in the documentation serve as test data, so a type documented there is covered
// without being listed here. Controllers and titles are left out by the pattern.
TEST(CreateUserParameter, StartsAcceptableFromAParameterOfAnyTypeThatOffersIt)
{
    TestContext context;
    const QStringList lines =
        QString::fromUtf8(readFile(sourcePath("docs/definition-language.md"))).split('\n');
    FormDialog form(lines.filter(QRegularExpression("^GUI (?!CONTROLLER|TITLE)")), &context);

    int offered = 0;
    for (QVUXParameter *widget : form.view().parameters()) {
        const model::Parameter &pattern = *widget->parameter();
        if (!pattern.supportsValueType(def::SupportedValueType::UserParameter))
            continue;
        ++offered;
        expectModal<QVUXPublishedParameterDlg>([&](QVUXPublishedParameterDlg &dialog) {
            // A parameter without a value would block OK for a reason that does not matter here,
            // so the need for a default is switched off first.
            dialog.setDefaultable(false);
            EXPECT_TRUE(UserParameterFields{dialog}.okEnabled()) << pattern.toGuiLine();
            const def::PublishedParameter made = dialog.values();
            EXPECT_TRUE(def::parseGuiLine(lineOf(made))) << pattern.toGuiLine();
            EXPECT_FALSE(made.type.startsWith("ACTIVECH"));
        });
        // This call opens the dialog that the expectation above is waiting for. Its answer
        // captures by reference, which works because it runs within the same pass of the loop.
        widget->setToNewParameter();
    }
    // Guards against passing on nothing: if the document were no longer matched by the pattern,
    // the loop would check little or nothing.
    EXPECT_GT(offered, 100);
}

} // namespace

namespace {

/// The value that the prompt gives for the lines of an authored parameter P.
QString promptedValue(const QStringList &lines, bool encoded)
{
    // The prompt is accepted without any input, so the value can come from the definition alone
    // and OK must be enabled from the start.
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &prompt) {
        EXPECT_TRUE(button(prompt, QDialogButtonBox::Ok)->isEnabled());
        clickOk(prompt);
    });
    const PromptOutcome outcome = runPrompt(lines);
    EXPECT_EQ(outcome.code, PromptResult::Accepted);
    // The first line of the text is the parameter name. Everything after it belongs to the value,
    // including further line breaks, so the rest is taken as a whole.
    const QString value = outcome.text.section('\n', 1);
    return encoded ? QVUXQaptDecode(value) : value;
}

} // namespace

// Carries a default value the whole way: from the dialog into definition lines, through the parser
// and out of a running prompt. Blanks at the ends and line breaks would be lost or would split a
// line, so such values need an encoded type, while ordinary ones keep the plain type.
TEST(AuthoredDefaults, ComeBackAsTypedAndAddNoLine)
{
    struct Case
    {
        const char *type;
        QStringList items;
        QString defaultValue;
    };
    // The second and third lines look like definitions. Written as they are, they would be read as
    // such and add a parameter of their own.
    const QString injected = "first\nGUI TEXT EVIL Injected:\nDEFAULT_MACRO EVIL2 boom";
    const QList<Case> cases{
        {"TEXT", {}, "  lead and trail  "},
        {"TEXT", {}, "\ttabbed\t"},
        {"TEXT", {}, injected},
        {"TEXT", {}, "carriage\rreturn\r\n"},
        {"CHOICE", {"  padded  ", "b"}, "  padded  "},
        {"CHOICE", {injected, "b"}, injected},
        {"CHOICE", {"-----", "\"\"", "c"}, "c"},
        {"STRING_OR_CHOICE", {"a", "b"}, " typed\r\nDEFAULT_MACRO EVIL2 boom"},
        {"STRING_OR_CHOICE", {"a", "b"}, "plain text"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.defaultValue.toStdString());
        TestContext context;
        QVUXPublishedParameterDlg dialog(&context, true);
        QStringList quoted;
        // Items are quoted before they are joined, so that one with blanks at its ends stays a
        // single entry.
        for (const QString &item : each.items)
            quoted.append(QVUXQuotifyString(item, QVUXQuoting::WhenNeeded));
        dialog.setValues({.optional = true,
                          .type = QString::fromLatin1(each.type),
                          .name = "P",
                          .prompt = "Value:",
                          .config = quoted.join('%'),
                          .defaultValue = each.defaultValue});
        const def::PublishedParameter made = dialog.values();
        const QStringList lines = QVUXPublishedParameterDlg::definitionLines(made);

        // Two lines are expected, one for the default value and one for the parameter. Together
        // with the check for line breaks this shows that no value has added a line.
        ASSERT_EQ(lines.size(), 2);
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
        const def::Form parsed = def::parseForm(lines);
        ASSERT_EQ(parsed.parameters.size(), 1);
        EXPECT_EQ(parsed.parameters.first().name, "P");
        const bool encoded = def::guitype::Type::isEncodedType(made.type);
        // A line break or blanks at either end call for encoding; blanks inside do not. So plain
        // text stays unencoded, while a value with a tab at each end is encoded, because trimming
        // would change it.
        const bool odd = each.defaultValue.contains(QRegularExpression("[\r\n]"))
                         || each.defaultValue != each.defaultValue.trimmed();
        EXPECT_EQ(encoded, odd) << made.type.toStdString();

        // The value must equal the original character by character, including carriage returns and
        // outer blanks.
        EXPECT_EQ(promptedValue(lines, encoded), each.defaultValue);
    }
}
