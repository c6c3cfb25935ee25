/*
 * Loads expression text into a table of typed rows, reads the rows back and writes the text out
 * again, both for plain text and for the basic string form that records the lengths of its parts.
 * The fixture holds the chain the tests run on: a host supplies the known names, a form is built
 * on the host, and the tested object is built on that form and a shared item model. A test calls
 * load() first, may then alter the model's items directly, and last asks for the text, so the
 * written result reflects the model as it stands at that moment.
 */
#include "editors/expression/ExpressionParts.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/ItemRole.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>

using namespace vuxtest;
using Spelling = ExpressionParts::Spelling;

namespace {

/// A host with two user parameters and a list attribute.
class Host : public ui::param::def::IUIContext
{
public:
    QList<ui::param::def::PublishedParameter> getUserParameters() const override
    {
        QList<ui::param::def::PublishedParameter> list;
        for (const QString &name : parameters)
            list.append({.type = "TEXT", .name = name});
        return list;
    }
    QList<vxw::AttributeDef> getAttributeList() const override
    {
        QList<vxw::AttributeDef> list;
        for (const QString &name : attributes)
            list.append({name});
        return list;
    }

    // Decides validity in the expected rows: $(COUNTRY) is valid, while $(NOBODY) and $(x) are
    // shown as invalid.
    QStringList parameters{"COUNTRY", "YEAR"};
    // The braces stand for an index: list{2}.field matches this entry and is valid, but
    // list{}.field written without an index is not. The last name holds a closing parenthesis,
    // which a basic string can carry because it goes by length.
    QStringList attributes{"name", "list{}.field", "a)b"};
};

class Parts : public testing::Test
{
protected:
    struct Row
    {
        QString key;
        QString shown;
        // Defaults to true so that Row{} equals the blank row at the end of the table.
        bool valid = true;
        bool operator==(const Row &) const = default;
        friend void PrintTo(const Row &row, std::ostream *out)
        {
            *out << row.key << " '" << row.shown << "'" << (row.valid ? "" : " invalid");
        }
    };

    QList<Row> rows() const
    {
        QList<Row> list;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStandardItem *value = model.item(row, ExpressionParts::ValueColumn);
            // A missing value item, or one that carries no Valid data, counts as valid; only an
            // explicit false marks the row.
            list.append({parts->typeKey(row), value ? value->text() : QString(),
                         !value || value->data(ItemRole::Valid).value<bool>()
                             || !value->data(ItemRole::Valid).isValid()});
        }
        return list;
    }

    void reset(Host &context)
    {
        // The old object goes first because it was built on the form that the next line replaces.
        parts.reset();
        form = std::make_unique<ui::param::model::Form>(QStringList{}, &context);
        parts = std::make_unique<ExpressionParts>(model, *form);
    }

    void SetUp() override { reset(host); }

    Host host;
    QStandardItemModel model;
    // Checks the model's consistency while the tests change it. It has to be declared after the
    // model it is given.
    QAbstractItemModelTester tester{&model};
    std::unique_ptr<ui::param::model::Form> form;
    std::unique_ptr<ExpressionParts> parts;
};

// Part lengths follow, separated by % and ended by a colon, then the parts without separators. In
// 6%12:Hello @Value(name) the first 6 characters are the constant and the next 12 the reference.
constexpr char kPrefix[] = "_VUX_BASIC_STRING_:";

} // namespace

TEST_F(Parts, EveryFormComesBackAsWritten)
{
    // Lengths count UTF-16 units: in 4%6 the second part is z, an accented letter, an emoji that
    // takes two units, and ok, which makes 6. The two forms also classify names differently:
    // VUX_JOB_ID is a System row in a basic string but an unknown user parameter in plain text,
    // and VUX_OS is the reverse.
    const struct
    {
        QString text;
        QList<Row> rows; // without the blank row at the end
    } cases[] = {
        {"Hello @Value(name)", {{"Constant", "Hello "}, {"Attribute", "name"}}},
        {QString(kPrefix) + "6%12:Hello @Value(name)",
         {{"Constant", "Hello "}, {"Attribute", "name"}}},
        {"$(COUNTRY)\n$(VUX_OS)$(NOBODY)",
         {{"UserParameter", "COUNTRY"},
          {"LineBreak", ""},
          {"System", "VUX_OS"},
          {"UserParameter", "NOBODY", false}}},
        {"@Value(list{2}.field)@Value(list{}.field)@CurrentAttribute()",
         {{"Attribute", "list{2}.field"},
          {"Attribute", "list{}.field", false},
          {"Constant", "@CurrentAttribute()"}}},
        {"a $(b", {{"Constant", "a "}, {"Constant", "$("}, {"Constant", "b"}}},
        // Boundaries, not types: the parts that look like references read back as references.
        {QString(kPrefix) + "3%4%9%4:a,b$(x)@Value(y)\n:c:",
         {{"Constant", "a,b"},
          {"UserParameter", "x", false},
          {"Attribute", "y", false},
          {"Constant", "... (MultiLine)"}}},
        {QString(kPrefix) + "0%1%11:\n@Value(a)b)",
         {{"Constant", ""}, {"LineBreak", ""}, {"Attribute", "a)b"}}},
        {QString(kPrefix) + "4%6:x\r\nyz\u00e9\U0001F600ok",
         {{"Constant", "x... (MultiLine)"}, {"Constant", "z\u00e9\U0001F600ok"}}},
        {QString(kPrefix) + "10:@Value(y)\n", {{"Constant", "@Value(y)... (MultiLine)"}}},
        {QString(kPrefix) + "13:$(VUX_JOB_ID)", {{"System", "VUX_JOB_ID"}}},
        {QString(kPrefix) + "9:$(VUX_OS)", {{"UserParameter", "VUX_OS", false}}},
        {"$(VUX_JOB_ID)", {{"UserParameter", "VUX_JOB_ID", false}}},
        {"$(VUX_HOME_ENCODED)", {{"System", "VUX_HOME_ENCODED"}}},
    };
    for (const auto &each : cases) {
        parts->load(each.text);
        QList<Row> expected = each.rows;
        expected.append(Row{});
        EXPECT_EQ(rows(), expected) << each.text;
        // Text has to be written in the form it was read in, since the same rows give different
        // text in each.
        const Spelling spelling =
            ExpressionParts::isBasicString(each.text) ? Spelling::Basic : Spelling::Plain;
        EXPECT_EQ(parts->generateEditorStringFromTable(spelling), each.text);
        EXPECT_TRUE(ExpressionParts::canShowInBasicMode(each.text)) << each.text;
    }
}

TEST_F(Parts, BasicStringKeepsWhatPlainTextCannot)
{
    // Typed into the table, these are constants; only the basic string keeps them apart.
    parts->load(QString(kPrefix) + "1%0%1:ab");
    // The lengths 1, 0 and 1 split ab into a, an empty constant and b. Plain text has no mark
    // between constants, so they run together.
    EXPECT_EQ(parts->generateEditorStringFromTable(Spelling::Plain), "ab");
    parts->load(parts->generateEditorStringFromTable(Spelling::Basic));
    EXPECT_EQ(rows(), (QList<Row>{{"Constant", "a"}, {"Constant", ""}, {"Constant", "b"}, {}}));
}

TEST_F(Parts, RowsWithoutTextWriteNothing)
{
    parts->load("");
    // Even empty text gives two rows: one to fill in and the blank one at the end.
    EXPECT_EQ(rows(), (QList<Row>{{}, {}}));
    // Without content not even the prefix is written, so an empty expression stays empty.
    EXPECT_EQ(parts->generateEditorStringFromTable(Spelling::Basic), "");

    for (const char *key : {"Attribute", "UserParameter", "System"}) {
        parts->load("");
        // Gives the row a type but no value; a reference without a name must not come out as
        // @Value() or $().
        model.item(0, 0)->setData(key, ExpressionParts::TypeKey);
        EXPECT_EQ(parts->generateEditorStringFromTable(Spelling::Basic), "") << key;
    }
}

TEST_F(Parts, CutBasicStringsReadAsFarAsTheyReach)
{
    // Each length is read on its own: 3 takes abc, x is no number and takes nothing, 9 takes the
    // remaining def, and 2 finds nothing left.
    parts->load(QString(kPrefix) + "3%x%9%2:abcdef");
    EXPECT_EQ(
        rows(),
        (QList<Row>{
            {"Constant", "abc"}, {"Constant", ""}, {"Constant", "def"}, {"Constant", ""}, {}}));
}

TEST_F(Parts, OnlyValueOfANameAndCurrentAttributeShowAsTable)
{
    for (const QString &text : QStringList{"@Uppercase(x)", "@Value(@Value(x))", "@Value(x",
                                           "@Value()", "@CurrentAttribute(x)", "a @Evaluate(1+2)"})
        EXPECT_FALSE(ExpressionParts::canShowInBasicMode(text)) << text;
    // A call that is refused in plain text is accepted behind the prefix, here even with a length
    // of 14 for 13 characters.
    for (const QString &text :
         QStringList{"", "plain", "@Value( x)", "(a) $(B) @CurrentAttribute()",
                     "_VUX_BASIC_STRING_:14:@Uppercase(x)"})
        EXPECT_TRUE(ExpressionParts::canShowInBasicMode(text)) << text;
}

TEST_F(Parts, ChoicesThatDoNotExistShowAPlaceholderThatWritesNothing)
{
    Host empty;
    empty.parameters.clear();
    empty.attributes.clear();
    reset(empty);

    // The two blank rows this creates are the ones given a type below.
    parts->load("");
    model.item(0, 0)->setData("UserParameter", ExpressionParts::TypeKey);
    model.item(1, 0)->setData("Attribute", ExpressionParts::TypeKey);
    for (int row : {0, 1}) {
        QStandardItem &value = *model.item(row, ExpressionParts::ValueColumn);
        parts->setItemForValueType(parts->typeKey(row), value);
        EXPECT_FALSE(value.isEditable());
        EXPECT_FALSE(value.data(ItemRole::Valid).toBool());
        // A second look, as after any edit, keeps the placeholder for what it is.
        parts->setItemForValueType(parts->typeKey(row), value);
        EXPECT_FALSE(value.isEditable());
    }
    // No blank row follows, because both rows were given a type and the text was not loaded again.
    EXPECT_EQ(rows(), (QList<Row>{{"UserParameter", "No Parameters Available", false},
                                  {"Attribute", "No Attributes Available", false}}));
    EXPECT_EQ(parts->generateEditorStringFromTable(Spelling::Basic), "");
}

TEST_F(Parts, NewLineCellIsDisabledAndMultiLineConstantsAreWrittenInFull)
{
    parts->load(QString(kPrefix) + "1%5:\na\r\nb");
    const QStandardItem &newLine = *model.item(0, ExpressionParts::ValueColumn);
    EXPECT_FALSE(newLine.isEnabled());
    EXPECT_FALSE(newLine.isEditable());
    // The cell shows only the first line and a marker, so the text written below cannot be taken
    // from what is shown.
    EXPECT_EQ(model.item(1, ExpressionParts::ValueColumn)->text(), "a... (MultiLine)");
    EXPECT_EQ(parts->generateEditorStringFromTable(Spelling::Plain), "\na\r\nb");
}
