/*
 * Both attribute table models are driven through their item model interface and then checked by
 * cell or on the rows behind them. A format supplies the types and rules, a schema the starting
 * attributes, and a model tester watches for broken index or signal behaviour. Where filtering or
 * sorting matters, a proxy sits on top of the model and is also handed to it, so that check state
 * and row order can follow what is visible.
 */
#include "featuretypes/AttributeFixtures.h"
#include "featuretypes/attributes/QVUXFormatAttributeTableModel.h"
#include "featuretypes/attributes/QVUXUserAttributeTableModel.h"
#include "support/TestSupport.h"

#include <QSortFilterProxyModel>

namespace {

using Model = QVUXAttributeTableModel;

// Reads the edit value, not the display text. An invalid index reads as an empty string too, so
// check the row count where a missing row would matter.
QString cell(const QAbstractItemModel &model, int row, int column)
{
    return model.index(row, column).data(Qt::EditRole).toString();
}

/// A user attribute model over \a schema, watched by a model tester.
struct UserTable
{
    UserTable(const VUXFormat *format, VUXSchema *schema)
        : model(format, schema, AttributeTypeEditContext::Table)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {}
    // Must stay above the tester: members are built in this order and destroyed in reverse, so the
    // tester never watches a model that is gone.
    QVUXUserAttributeTableModel model;
    QAbstractItemModelTester tester;
};

TEST(AttributeTableModel, NamesSharedBaseNamesByTheirFullTypes)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    QVUXSchema schema({}, shapefile.get());
    UserTable table(shapefile.get(), &schema);
    const QStringList names = table.model.dataTypeList();
    for (const QString &name :
         QStringList{"char(width)", "char(254)", "number(digits,decimal)", "number(18,0)", "long"})
        EXPECT_TRUE(names.contains(name)) << name;
    // char(width) and char(254) share this base name, so it would be ambiguous alone; long keeps
    // its plain name.
    EXPECT_FALSE(names.contains("char"));
    EXPECT_EQ(names.count("char(width)"), 1);
}

TEST(AttributeTableModel, WritesTypesFromWidthAndPrecision)
{
    const auto postgis = vuxtest::writer("POSTGIS");
    QVUXSchema schema({"price", "numeric(10,2)", "note", "varchar(5)"}, postgis.get());
    UserTable table(postgis.get(), &schema);
    const QList<AttributeTableRow *> rows = table.model.unsortedData();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(table.model.getAttributeTypeStringFromRow(rows[0]), "numeric(10,2)");
    // The row is changed directly, without setData(). With no width the precision goes too: the
    // result is plain numeric, not a type with only the 2 left.
    rows[0]->width.clear();
    EXPECT_EQ(table.model.getAttributeTypeStringFromRow(rows[0]), "numeric");
    EXPECT_EQ(cell(table.model, 1, Model::TypeColumn), "varchar");
}

TEST(AttributeTableModel, InsertsWithinTheRowsAndRefusesRangesOutsideThem)
{
    const auto shapefile = vuxtest::writer("SHAPEFILE");
    QVUXSchema schema({}, shapefile.get());
    UserTable table(shapefile.get(), &schema);
    QVUXUserAttributeTableModel &model = table.model;

    ASSERT_TRUE(model.insertRows(0, 1));
    EXPECT_EQ(cell(model, 0, Model::TypeColumn), "char(width)");
    EXPECT_EQ(cell(model, 0, Model::WidthColumn), "80");
    model.setData(model.index(0, Model::NameColumn), "road");
    model.setData(model.index(0, Model::WidthColumn), "12");

    ASSERT_TRUE(model.insertRows(1, 1));
    EXPECT_EQ(cell(model, 1, Model::TypeColumn), "");
    // The second row starts without a type and takes both type and width from the row above, hence
    // 12 and not the default 80.
    model.setAttributeTypeFromPreviousRow(model.index(1, Model::NameColumn));
    EXPECT_EQ(cell(model, 1, Model::TypeColumn), "char(width)");
    EXPECT_EQ(cell(model, 1, Model::WidthColumn), "12");

    EXPECT_TRUE(model.insertRows(7, 1)); // beyond the end: appended, with the default type
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(model, 2, Model::WidthColumn), "80");

    model.setData(model.index(2, Model::NameColumn), "lane");
    ASSERT_TRUE(model.moveRows({}, 2, 1, {}, 0)); // as the table's move buttons do
    EXPECT_EQ(cell(model, 0, Model::NameColumn), "lane");
    EXPECT_EQ(cell(model, 0, Model::WidthColumn), "80");
    EXPECT_FALSE(model.moveRows({}, 0, 1, {}, 1)); // onto itself
    // The destination counts rows before the move, as in Qt: 3 means behind the last of three
    // rows, and 1 for row 0 is where it already stands.
    ASSERT_TRUE(model.moveRows({}, 0, 1, {}, 3));
    EXPECT_EQ(cell(model, 2, Model::NameColumn), "lane");

    EXPECT_FALSE(model.insertRows(-1, 1));
    EXPECT_FALSE(model.insertRows(0, 0));
    // Starts on the last row but asks for two. A range that does not fit is refused whole, so the
    // count stays 3.
    EXPECT_FALSE(model.removeRows(2, 2));
    EXPECT_FALSE(model.removeRows(-1, 1));
    EXPECT_FALSE(model.removeRows(0, 0));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(cell(model, 0, Model::NameColumn), "road");
}

TEST(AttributeTableModel, CountsTheExposedStateOverTheVisibleRows)
{
    const auto format = vuxtest::testFormat();
    QVUXSchema schema({"alpha", "int", "beta", "int"}, format.get());
    schema.setAttributeExposed("beta", false);
    UserTable table(format.get(), &schema);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&table.model);
    proxy.setFilterKeyColumn(-1);
    table.model.setProxyModel(&proxy);
    table.model.updateCheckState();
    EXPECT_EQ(table.model.checkState(), Qt::PartiallyChecked);

    // beta is hidden now, so only the exposed alpha counts and the state goes from partial to
    // checked. The filter changes in the proxy, hence the explicit updateCheckState(); selectAll()
    // and removeRows() below need none.
    proxy.setFilterFixedString("alpha");
    table.model.updateCheckState();
    EXPECT_EQ(table.model.checkState(), Qt::Checked);
    table.model.selectAll(false);
    EXPECT_FALSE(table.model.unsortedData()[0]->exposed);
    EXPECT_FALSE(table.model.unsortedData()[1]->exposed);

    proxy.setFilterFixedString("");
    table.model.selectAll(true);
    EXPECT_EQ(table.model.checkState(), Qt::Checked);
    table.model.removeRows(0, 2);
    EXPECT_EQ(table.model.checkState(), Qt::Unchecked);
}

TEST(AttributeTableModel, SortingKeepsEachRowWithItsOwnType)
{
    const auto format = vuxtest::testFormat(true);
    QVUXSchema schema({}, format.get());
    QVUXFormatAttributeTableModel model(format.get(), &schema);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    model.setProxyModel(&proxy);
    proxy.sort(Model::NameColumn, Qt::DescendingOrder);
    // The cells below are read from the model, not the proxy, so after this call the model's own
    // rows must be in the proxy's order. Descending, vux_list{} comes before vux_id, and each type
    // must stay with its name.
    model.onSortingChanged();

    EXPECT_EQ(cell(model, 0, Model::NameColumn), "vux_list{}");
    EXPECT_EQ(cell(model, 0, Model::TypeColumn), "text(10)");
    EXPECT_EQ(cell(model, 1, Model::NameColumn), "vux_id");
    EXPECT_EQ(cell(model, 1, Model::TypeColumn), "int");
}

TEST(FormatAttributeTableModel, ListsTheFormatsAttributesThatItCanType)
{
    const auto format = vuxtest::testFormat(true);
    QVUXSchema schema({}, format.get());
    schema.addAttr("vux_id", "int", true);
    // Two elements of one list become the single row vux_list{} with a count of 2, and they do not
    // mark that row as exposed. other{8} is no attribute of the format and gets no row.
    schema.addAttr("vux_list{0}", "text(10)", true);
    schema.addAttr("vux_list{1}", "text(10)", true);
    schema.addAttr("other{8}", "text(10)", false);
    QVUXFormatAttributeTableModel model(format.get(), &schema);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.rowCount(), 2); // vux_bad's type does not parse
    const QList<AttributeTableRow *> rows = model.unsortedData();
    EXPECT_EQ(rows[0]->name, "vux_id");
    EXPECT_TRUE(rows[0]->exposed);
    EXPECT_EQ(rows[1]->name, "vux_list{}");
    EXPECT_EQ(rows[1]->listElementCount, 2);
    EXPECT_FALSE(rows[1]->exposed);
    EXPECT_EQ(model.checkState(), Qt::PartiallyChecked);

    int exposedSignals = 0;
    QObject::connect(&model, &Model::exposedChanged, [&] { ++exposedSignals; });
    // Exposure is changed through the check state role, and one change sends one signal. Names in
    // this table cannot be edited, so setData() on the name column returns false.
    model.setData(model.index(1, Model::ExposedColumn), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(exposedSignals, 1);
    EXPECT_EQ(model.checkState(), Qt::Checked);
    EXPECT_FALSE(model.setData(model.index(1, Model::NameColumn), "x"));

    model.updateFromInputSchema(); // nothing arrives: the rows stay as they are
    EXPECT_TRUE(model.unsortedData()[1]->exposed);

    const auto other = vuxtest::testFormat(true);
    ASSERT_TRUE(model.setFormat(other.get()));
    model.update();
    EXPECT_EQ(model.rowCount(), 2); // in the format's own order now
    EXPECT_EQ(cell(model, 0, Model::TypeColumn), "text(10)");
}

} // namespace
