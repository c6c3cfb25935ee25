/*
 * User attribute tables are filled from a schema or an input port, edited, and moved between
 * formats, and the tests pin what each step does to names, types, values and exposure. Edits go in
 * through setData() with the item model's roles, and tooltips carry the reason when a name or type
 * is not accepted as it stands. A format change takes two calls, setFormat() and then update().
 * Formats, contexts and schemas are declared before the table, since plain pointers to them are
 * passed on.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "support/TestSupport.h"

namespace {

using Model = QVUXAttributeTableModel;

QString cell(const QAbstractItemModel &model, int row, int column, int role = Qt::EditRole)
{
    return model.index(row, column).data(role).toString();
}

struct UserTable
{
    UserTable(const VUXFormat *format, VUXSchema *schema)
        : model(format, schema, AttributeTypeEditContext::Table)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {}
    QStringList names() const
    {
        QStringList names;
        for (const AttributeTableRow *row : model.unsortedData())
            names << row->name;
        return names;
    }
    QVUXUserAttributeTableModel model;
    QAbstractItemModelTester tester;
};

TEST(UserAttributeTableModel, FormatsMayRenameColumns)
{
    // The metafile has to be on disk before writer() looks the format up by name. In the column
    // setting, entries are split by % and hold column, label and tooltip: Width becomes Length
    // with the tooltip Field length, and Index becomes Key, which serves as its tooltip too.
    // Nothing is no column and Type brings no label, so neither changes a header.
    vuxtest::writeFile(
        getFormatsDir().filePath("RENAMING.vxf"),
        "[format]\nFORMAT_LONG_NAME Renaming\n[attribute types]\nint vux_int32\n"
        "[writer]\nDRIVER Memory\n"
        "USER_ATTRIBUTES_COLUMNS Width,Length,Field length%Index,Key%Nothing,X%Type\n");
    const auto renaming = vuxtest::writer("RENAMING");
    QVUXSchema schema({}, renaming.get());
    UserTable table(renaming.get(), &schema);
    EXPECT_EQ(table.model.horizontalHeaderLabels(),
              (QStringList{"Exposed", "Name", "Type", "Length", "Precision", "Value", "Key"}));
    EXPECT_EQ(table.model.headerData(3, Qt::Horizontal, Qt::ToolTipRole), "Field length");
    EXPECT_EQ(table.model.headerData(6, Qt::Horizontal, Qt::ToolTipRole), "Key");

    const auto shapefile = vuxtest::writer("SHAPEFILE");
    // The same schema under another format shows the usual header: the new labels belong to the
    // format.
    UserTable plain(shapefile.get(), &schema);
    EXPECT_EQ(plain.model.headerData(3, Qt::Horizontal).toString(), "Width");
}

TEST(UserAttributeTableModel, RenamesToLegalNamesThatNoOtherAttributeHas)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({"road", "int", "Lane", "int"}, format.get());
    UserTable table(format.get(), &schema);
    QVUXUserAttributeTableModel &model = table.model;
    const QModelIndex lane = model.index(1, Model::NameColumn);

    const QList<std::pair<QString, QString>> renames{
        {"ROAD", "ROAD00"},          // another row's name, in another case
        {"vux_id", "vux_id00"},      // a format attribute
        {"Lane", "Lane"},            // its own name
        {"long name-x", "long_nam"}, // cut to 8, blanks and hyphens replaced
        {"", ""},
    };
    // Each name is typed into the same row. Two digits are appended when a name is taken, so ROAD
    // becomes ROAD00, and vux_id00 just fills the 8 characters allowed.
    for (const auto &[typed, legal] : renames) {
        model.setData(lane, typed);
        EXPECT_EQ(cell(model, 1, Model::NameColumn), legal) << typed;
    }
}

TEST(UserAttributeTableModel, KeepsTheOldNameWhenNoLegalNameFits)
{
    QHash<QString, QString> info = QVUXFormatMetafile::instance("SHAPEFILE").formatMetafileInfo();
    // Replaces the writer's rules with a limit of one character. The name a is taken and a
    // numbered form such as a00 is too long, so the row stays b and its tooltip says why.
    info.insert(VUXObjFormat::kWriterRulesKey, "ATTRIBUTE_NAME_MAX_LENGTH,1");
    const VUXObjFormat tiny(info);
    QVUXSchema schema({"a", "long", "b", "long"}, &tiny);
    UserTable table(&tiny, &schema);
    table.model.setData(table.model.index(1, Model::NameColumn), "a");
    EXPECT_EQ(cell(table.model, 1, Model::NameColumn), "b");
    EXPECT_THAT(cell(table.model, 1, Model::NameColumn, Qt::ToolTipRole).toStdString(),
                testing::HasSubstr("keeps its name"));
    // c is free and short enough, so it is accepted and the earlier notice must go.
    table.model.setData(table.model.index(1, Model::NameColumn), "c");
    EXPECT_EQ(cell(table.model, 1, Model::NameColumn, Qt::ToolTipRole), "");
}

TEST(UserAttributeTableModel, MakesManyNamesLegalWithoutClashes)
{
    const auto format = vuxtest::testFormat();
    const auto names = QVUXUserAttributeTableModel::makeLegalAttributeNames(
        format.get(), {"a b", "a_b", "a-b"}, {}, false);
    // Blank and hyphen are both replaced by an underscore, so all three names aim for a_b. The one
    // that is legal already keeps it, and the others must get different names.
    EXPECT_EQ(names.value("a_b"), "a_b");
    EXPECT_EQ(QSet<QString>({names.value("a b"), names.value("a-b"), "a_b"}).size(), 3);

    // A new name never equals one that the target has already.
    const auto onTarget = QVUXUserAttributeTableModel::makeLegalAttributeNames(format.get(), {"a"},
                                                                               {"a", "a00"}, false);
    // a and a00 are both taken on the target, so the numbering goes on to 01.
    EXPECT_EQ(onTarget.value("a"), "a01");
}

TEST(UserAttributeTableModel, ValuesDecideTheStatusIcon)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    vuxtest::PortContext context;
    context.ports.insert("in", {{"road", "vux_varchar(20)"}});
    QVUXSchema schema({"road", "char(20)", "lane", "char(20)"}, shapefile.get(), &context);
    // The port is named before the table is built, as the rows take their connection status from
    // what arrives there: road does, lane does not.
    schema.setPortName("in");
    UserTable table(shapefile.get(), &schema);
    QVUXUserAttributeTableModel &model = table.model;
    EXPECT_EQ(model.unsortedData()[0]->connectionStatus, VUXSchema::Connected);

    // A value of its own takes the place of the port, so both rows turn Unknown. Once the value is
    // gone, the status is worked out afresh and differs again between the rows.
    for (int row : {0, 1}) {
        model.setData(model.index(row, Model::ValueColumn), "x");
        EXPECT_EQ(model.unsortedData()[row]->connectionStatus, VUXSchema::Unknown);
        model.setData(model.index(row, Model::ValueColumn), "");
    }
    EXPECT_EQ(model.unsortedData()[0]->connectionStatus, VUXSchema::Connected);
    EXPECT_EQ(model.unsortedData()[1]->connectionStatus, VUXSchema::NoInput);
}

TEST(UserAttributeTableModel, ArgumentCellsFollowTheType)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    // long takes no width, so its cell is disabled and gets a background of its own. char(0) is
    // read as a type, but 0 lies outside 1 to 254, which makes the table invalid.
    QVUXSchema schema({"count", "long", "name", "char(0)"}, shapefile.get());
    UserTable table(shapefile.get(), &schema);
    QVUXUserAttributeTableModel &model = table.model;
    EXPECT_EQ(model.flags(model.index(0, Model::WidthColumn)), Qt::NoItemFlags);
    EXPECT_TRUE(model.index(0, Model::WidthColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.flags(model.index(1, Model::WidthColumn)) & Qt::ItemIsEditable);

    QString message;
    EXPECT_FALSE(model.valid(message));
    EXPECT_EQ(message, "Invalid argument specification for attribute <b>name</b>");
    EXPECT_THAT(cell(model, 1, Model::WidthColumn, Qt::ToolTipRole).toStdString(),
                testing::HasSubstr("1 to 254"));
    // A cleared width is replaced by the default instead of staying blank, which also ends the
    // error.
    model.setData(model.index(1, Model::WidthColumn), "");
    EXPECT_EQ(cell(model, 1, Model::WidthColumn), "80");
    EXPECT_TRUE(model.valid(message));
}

TEST(UserAttributeTableModel, RequiresAnExposedAttributeOnlyAmongNamedRows)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema none({}, format.get());
    UserTable empty(format.get(), &none);
    // The requirement does not fail a table without rows, since there is nothing that could be
    // exposed.
    empty.model.setRequireOneExposedAttribute(true);
    QString message;
    EXPECT_TRUE(empty.model.valid(message));

    empty.model.insertRows(0, 1);
    empty.model.setData(empty.model.index(0, Model::NameColumn), "new");
    empty.model.setData(empty.model.index(0, Model::ExposedColumn), Qt::Unchecked,
                        Qt::CheckStateRole);
    empty.model.insertRows(1, 1); // a blank row, exposed, does not count
    EXPECT_FALSE(empty.model.valid(message));
    EXPECT_EQ(message, "At least one attribute must be exposed");
    empty.model.setRequireOneExposedAttribute(false);
    EXPECT_TRUE(empty.model.valid(message));
}

TEST(UserAttributeTableModel, ConvertsEveryRowInPlaceOnAWriterChange)
{
    const auto postgis = vuxtest::writer("POSTGIS");
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    QVUXSchema schema({"a", "varchar(30)", "b", "numeric(8,2)", "c", "int4", "d", "bytea"},
                      postgis.get());
    UserTable table(postgis.get(), &schema);
    QVUXUserAttributeTableModel &model = table.model;

    // Name, value and exposure are changed before the switch to show that the conversion leaves
    // them alone.
    model.setData(model.index(0, Model::NameColumn), "renamed");
    model.setData(model.index(1, Model::ValueColumn), "@Value(x)");
    model.setData(model.index(1, Model::ExposedColumn), Qt::Unchecked, Qt::CheckStateRole);
    // Drops c, so that d moves up to row 2 and the inserted rows become 3 and 4. Rows and their
    // kept types have to stay in step through this, or the conversion would pair a row with
    // another row's type.
    model.removeRows(2, 1);
    model.insertRows(model.rowCount(), 2); // crashed once: one kept type fewer than rows
    model.setData(model.index(3, Model::NameColumn), "added");
    model.setData(model.index(3, Model::TypeColumn), "int8");

    ASSERT_TRUE(model.setFormat(shapefile.get()));
    model.update();
    const QStringList expected{"renamed", "b", "d", "added", ""};
    ASSERT_EQ(table.names(), expected);
    // numeric(8,2) keeps its precision of 2, bytea becomes char(254) and int8 becomes
    // number(18,0). The third type belongs to d, not to the removed int4.
    const QStringList types{"char(width)", "number(digits,decimal)", "char(254)", "number(18,0)",
                            "char(width)"};
    for (int row = 0; row < types.size(); ++row)
        EXPECT_EQ(cell(model, row, Model::TypeColumn), types[row]) << row;
    EXPECT_EQ(cell(model, 0, Model::WidthColumn), "30");
    EXPECT_EQ(cell(model, 1, Model::PrecisionColumn), "2");
    EXPECT_EQ(cell(model, 1, Model::ValueColumn), "@Value(x)");
    EXPECT_FALSE(model.unsortedData()[1]->exposed);
    EXPECT_EQ(cell(model, 4, Model::WidthColumn), "80"); // the blank row: the default type
    EXPECT_TRUE(model.conversionFailures().isEmpty());
}

TEST(UserAttributeTableModel, GivesTheDefaultTypeWhereNoneConverts)
{
    const auto format = vuxtest::testFormat();
    const auto geojson = vuxtest::writer("GEOJSON");
    QVUXSchema schema({"outline", "shape", "count", "int"}, format.get());
    UserTable table(format.get(), &schema);
    // No GEOJSON type is found for shape, so outline stays in the table with the default string
    // and is reported with its old type in brackets. int converts to integer and is not reported.
    ASSERT_TRUE(table.model.setFormat(geojson.get()));
    table.model.update();
    EXPECT_EQ(table.names(), (QStringList{"outline", "count"}));
    EXPECT_EQ(cell(table.model, 0, Model::TypeColumn), "string");
    EXPECT_EQ(cell(table.model, 1, Model::TypeColumn), "integer");
    EXPECT_EQ(table.model.conversionFailures(), QStringList{"- outline [shape]"});
    // The report is made from the two formats and the failures alone. Its second entry is the
    // heading, which names the old format before the new one.
    EXPECT_EQ(QVUXUserAttributeTableModel::conversionReport(*format, *geojson,
                                                            table.model.conversionFailures())
                  .value(1),
              "List of \"TESTFORMAT\" attributes that failed conversion to \"GEOJSON\" "
              "attributes");
}

TEST(UserAttributeTableModel, RefillsFromWhatArrivesAtThePort)
{
    const auto format = vuxtest::testFormat();
    vuxtest::PortContext context;
    // The names a b and a-b would both turn into a_b, which the second attribute holds already, so
    // the refill must tell them apart. vux_varchar(5) becomes a type of this format with width 5.
    context.ports.insert(
        "in",
        {{"a b", "vux_int32"}, {"a_b", "vux_varchar(5)"}, {"a-b", ""}, {"vux_id", "vux_int32"}});
    QVUXSchema schema({"old", "int"}, format.get(), &context);
    schema.setPortName("in");
    UserTable table(format.get(), &schema);
    table.model.updateFromInputSchema();
    const QStringList names = table.names();
    ASSERT_EQ(names.size(), 3); // the format's own attribute stays out
    EXPECT_EQ(names[1], "a_b");
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3);
    EXPECT_EQ(cell(table.model, 0, Model::TypeColumn), "int");
    EXPECT_EQ(cell(table.model, 1, Model::WidthColumn), "5");
    EXPECT_EQ(cell(table.model, 2, Model::WidthColumn), "20"); // no type: the default

    // With nothing at the port, the refill leaves no rows at all. Neither refill changed the
    // schema, so updateFromSchema() brings old back.
    context.ports.clear();
    table.model.updateFromInputSchema();
    EXPECT_EQ(table.model.rowCount(), 0);
    table.model.updateFromSchema();
    EXPECT_EQ(table.names(), QStringList{"old"});
}

TEST(UserAttributeTableModel, KeepsAStoredTypeThatItCannotRead)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    // char( cannot be parsed, while varchar(9) is well formed but not a type of this format. Both
    // are handed back letter for letter, so showing them in the table does not lose them.
    QVUXSchema schema({"road", "char(", "lane", "varchar(9)"}, shapefile.get());
    UserTable table(shapefile.get(), &schema);
    ASSERT_EQ(table.names(), (QStringList{"road", "lane"}));
    for (int row : {0, 1}) {
        EXPECT_EQ(table.model.getAttributeTypeStringFromRow(table.model.unsortedData()[row]),
                  schema.getAttrType(table.names()[row]));
        EXPECT_THAT(cell(table.model, row, Model::TypeColumn, Qt::ToolTipRole).toStdString(),
                    testing::HasSubstr("is not a type of SHAPEFILE"));
    }
    QString message;
    // A stored type of this kind is pointed out in the tooltip but does not make the table
    // invalid.
    EXPECT_TRUE(table.model.valid(message));
}

TEST(UserAttributeTableModel, AppendsARowOnlyAfterANamedOne)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({}, format.get());
    UserTable table(format.get(), &schema);
    table.model.insertRows(0, 1);
    // The row has no name yet, so the call adds nothing; otherwise blank rows would pile up.
    table.model.appendRow(table.model.index(0, Model::NameColumn));
    EXPECT_EQ(table.model.rowCount(), 1);
    table.model.setData(table.model.index(0, Model::NameColumn), "x");
    table.model.appendRow(table.model.index(0, Model::NameColumn));
    EXPECT_EQ(table.model.rowCount(), 2);
}

} // namespace
