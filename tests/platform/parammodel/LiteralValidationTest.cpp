/*
 * Checks which texts the validation functions accept for a parameter. Most cases go through
 * expectVerdicts, which parses a GUI line into a form, builds a literal check from the resulting
 * parameter and runs it over good and bad texts. The file, grid, expression and conditional
 * functions are built directly where a GUI line or a literal check does not reach them. A form
 * takes its parameters with it when it goes, so it has to outlive the check made from one.
 */
#include "HostContext.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validatefuncs/ConditionalValidateFunc.h"
#include "platform/parammodel/validatefuncs/ExpressionValidateFunc.h"
#include "platform/parammodel/validatefuncs/FileValidateFunc.h"
#include "platform/parammodel/validatefuncs/GTransValidateFunc.h"
#include "platform/parammodel/validatefuncs/LiteralValidateFunc.h"
#include "support/TestSupport.h"

using namespace ui::param;
using namespace ui::param::model;

namespace {

struct Case
{
    QString line;
    QStringList good;
    QStringList bad;
};

// Without a context the form has no host. That decides some verdicts: $(DIR) is refused for an INT
// in the table below, while 1$(DIR) passes once HostContext supplies DIR.
void expectVerdicts(const Case &each, def::IUIContext *context = nullptr)
{
    SCOPED_TRACE(each.line);
    Form form(context);
    const Parameter *parameter = form.parseGuiLine(each.line);
    // A fatal assertion leaves just this function, so a line that does not parse costs one row and
    // the caller goes on with the next.
    ASSERT_NE(parameter, nullptr);
    const LiteralValidateFunc check(*parameter);
    for (const QString &text : each.good) {
        QString message;
        EXPECT_TRUE(check(text, message)) << text << ": " << message;
    }
    for (const QString &text : each.bad) {
        // Fresh for each text, so that a message left by an earlier refusal cannot stand in for a
        // missing one.
        QString message;
        EXPECT_FALSE(check(text, message)) << text;
        EXPECT_FALSE(message.isEmpty()) << text;
    }
}

// Numbers take a point in every locale, and a field says so.
TEST(LiteralValidation, NumbersTakeAPointWhateverTheLocale)
{
    // The default locale belongs to the whole process, so the one in force is kept here and put
    // back at the end.
    const QLocale before;
    for (const QLocale &locale :
         {QLocale(QLocale::German), QLocale(QLocale::French), QLocale::c()}) {
        QLocale::setDefault(locale);
        Form form;
        const LiteralValidateFunc check(*form.parseGuiLine("GUI FLOAT A a"));
        QString message;
        EXPECT_TRUE(check("1.5", message)) << locale.name();
        EXPECT_FALSE(check("1,5", message)) << locale.name();
        EXPECT_THAT(message.toStdString(), testing::HasSubstr("a number such as 1.5"));
    }
    QLocale::setDefault(before);
}

TEST(LiteralValidation, EachKindOfSettingsHasItsRule)
{
    // Several texts sit right at an edge. 9007199254740993 is 2^53 + 1, which a double cannot hold
    // exactly, and 1e999 is beyond a double's range. The slider takes 0.3 but not 0.35, having one
    // decimal. [2,2] holds one number, whereas (2,2] holds none. 2024 is a leap year and 2023 is
    // not, which settles the two dates of 29 February.
    const Case cases[] = {
        {"GUI INT A a",
         {"-3", "+7", "9007199254740993", " 12 ", "\t-4\n"},
         {"", "1.5", "1e3", "x", "$(DIR)", "+", QString(QChar::Nbsp) + "12"}},
        {"GUI OPTIONAL FLOAT A a", {"", "1.5", "-1e3"}, {"1,5", "nan", "inf", "1e999", " "}},
        {"GUI RANGE_SLIDER A -90%90%1%OFF a", {"-90", "0.3", "90"}, {"90.1", "-91", "0.35"}},
        {"GUI INT_OR_CHOICE A Auto%-----%1 a", {"Auto", "17"}, {"auto?", "-----"}},
        {"GUI NUMERIC_RANGE A DECIMAL_OFF a",
         {"[1,5]", "(0,]", "[,]", "[2,2]", "[@Evaluate(max(1,2)),9)"},
         {"[5,1]", "(2,2]", "1,5", "[a,2]", "[1,2,3]", "("}},
        {"GUI LOOKUP_CHOICE A Yes,Y%No,N a", {"Y", "No"}, {"maybe"}},
        {"GUI STRING_OR_CHOICE A x%y a", {"x", "anything"}, {}},
        {"GUI CHECKBOX A yes%no a", {"yes", "NO"}, {"1"}},
        {"GUI LISTBOX A \"a b\"%c a", {"\"a b\" c"}, {"a b", "c d"}},
        {"GUI ENCODING A * a", {"utf-8", "SYSTEM"}, {"klingon"}},
        {"GUI COLOR_PICK A a", {"1,0.5,0", "153,204,204"}, {"1,1", "1.5,0,0", "red", "0,0,256"}},
        {"GUI COLOR_PICK_8BIT A a", {"0, 128, 255"}, {"0.5,0,0", "-1,0,0", "1,2,3,4,5"}},
        {"GUI DATE A \"{}\" a",
         {"20240229", "2024-02-29"},
         {"20230229", "2024-2-9", "20240229120000"}},
        {"GUI DATETIME A \"{}\" a",
         {"2024-02-29 23:59:59.5+01:00", "20240229120000"},
         {"20240229250000", "20240229120000+15:00"}},
        {"GUI FONT A a", {"Sans", "DejaVu Sans,12,BOLD,ITALIC"}, {",12", "Sans,0", "Sans,12,WIDE"}},
        {"GUI URL A http%https a",
         {"https://example.com/a?b=c"},
         {"example.com", "ftp://example.com", "http://"}},
        {"GUI REGEXP A CONTAINS a", {"a(b|c)+"}, {"a(b"}},
        {"GUI GEOMETRY A a", {"<point><coord x='1'/></point>"}, {"<point>"}},
        {"GUI GUI_LINE_TABLE A \"Name\"%\"STRING N\"%\"Size\"%\"INT S\" a",
         {"a 1 \"b c\" 2"},
         {"a 1 b x"}},
    };
    for (const Case &each : cases)
        expectVerdicts(each);
}

TEST(LiteralValidation, ReferencesPassWhereTheyAreSupportedAndWellFormed)
{
    HostContext context;
    // The reference is not replaced before judging: DIR is /data, and 1/data would be no integer,
    // yet the text passes.
    expectVerdicts({"GUI INT A a", {"1$(DIR)"}, {"@Evaluate(1)"}}, &context);
    // stops{2}.id is matched to the host's stops{}.id by its index. The first bad text opens two
    // parentheses and closes one; the second names width, which the host does not have.
    expectVerdicts(
        {"GUI INT_OR_ATTR A a",
         {"@Evaluate((@Value(lanes)+1)*2)", "@Value(stops{2}.id)", "@Value(feature[-1].lanes)"},
         {"@Evaluate((1+2)", "@Value(width)+1"}},
        &context);
    // An attribute field takes bare names, and their case counts: the host has lanes, not Lanes.
    expectVerdicts({"GUI ATTR A a", {"road name", "stops{0}.id"}, {"Lanes"}}, &context);

    Form form(&context);
    const ExpressionValidateFunc only(*form.parseGuiLine("GUI STRING_OR_ATTR A a"),
                                      ExpressionValidateFunc::ValidationType::ExpressionOnly);
    // One expression anywhere in the text is enough, even with plain text before it.
    EXPECT_TRUE(only.accepts("http://@Value(lanes)"));
    EXPECT_FALSE(only.accepts("plain"));
}

TEST(LiteralValidation, PathsMustExistAndBeOfTheRightKind)
{
    const QString file = vuxtest::writeFile("data/a, b.csv", "x");
    const QString other = vuxtest::writeFile("data/c.tf", "x");
    const QString folder = vuxtest::scratchPath("data");
    // The first name contains a comma, so it needs its quotes to stay one entry in a list
    // separated by commas.
    const QString both = '"' + file + "\"," + other;

    // A single existing file is wanted, quoted or not, so a folder and a list of two files are
    // both refused.
    expectVerdicts({"GUI FILENAME_MUSTEXIST A All|* a",
                    {file, '"' + file + '"'},
                    {folder, folder + "/none", both}});
    expectVerdicts({"GUI FILENAME A All|* a", {folder + "/new.csv"}, {}});

    def::Form definition;
    definition.parameters.append(def::Parameter());
    // Set by hand to combine several files with the demand that they exist.
    definition.parameters[0].settings = def::FileSettings{.multiple = true, .mustExist = true};
    const Form form(definition);
    const FileValidateFunc several(*form.parameters().first());
    EXPECT_TRUE(several.accepts(both));
    // The pattern passes because it finds a, b.csv in the folder; in the next check one missing
    // entry spoils an otherwise good list.
    EXPECT_TRUE(several.accepts(folder + "/*.csv"));
    EXPECT_FALSE(several.accepts(both + ",/none"));

    const GTransValidateFunc grid({}, folder);
    // A relative name is looked up in the folder given above, while a full path is taken as it
    // stands.
    EXPECT_TRUE(grid.accepts("c.tf"));
    EXPECT_TRUE(grid.accepts(other));
    EXPECT_FALSE(grid.accepts("d.tf"));
}

TEST(LiteralValidation, EveryBranchOfAConditionalValueIsChecked)
{
    HostContext context;
    Form form(&context);
    Parameter *size = form.parseGuiLine("GUI INT_OR_ATTR SIZE Size");
    const ConditionalValidateFunc check(*size);

    // The closing count includes the default, so one default and one test make 2. Here the default
    // is a good integer and the tested branch is not; in the next text that branch has no value.
    EXPECT_FALSE(check.accepts("DEFAULT_VALUE'1'TEST a = 1'many'VUX_NUM_CONDITIONS2___"));
    EXPECT_FALSE(check.accepts("DEFAULT_VALUE'1'TEST a = 1'VUX_NUM_CONDITIONS2___"));
    size->setValue("DEFAULT_VALUE'VUX_NO_OP_VALUE'TEST a = 1'@Value(lanes)'TEST a = "
                   "2'7'VUX_NUM_CONDITIONS3___");
    // A summary passes in place of the stored text, now that the parameter holds three good
    // branches: no action, an attribute and 7. The check was made before that value was set.
    EXPECT_TRUE(check.accepts("3 Possible Values"));
}

} // namespace
