/*
 * Checks which point cloud components a delegate offers and what the LAS and XYZ writer forms show
 * for them. The delegate tests need no form: they build delegates with different flags and hand
 * them a plain item model. The writer tests open the settings dialog with editSettings, change a
 * parameter and then read the list or table that the controller keeps in step with it. Both
 * writers are also tried on a FormDialog built from directives, which lets a test give a
 * controller other values and widget types than the dialog does.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QStandardItemModel>
#include <QTableView>

using namespace vuxtest;
using Delegate = QVUXPCComponentDelegate;

TEST(PointCloudComponents, TheChoicesAndTheirValues)
{
    // Without flags the list has 23 entries: the empty choice at index 0, x, y and z at 1 to 3,
    // then the rest. Stored values equal the labels here.
    const Delegate plain(0, nullptr);
    const auto &choices = plain.componentChoices();
    EXPECT_EQ(choices.labels.size(), 23);
    EXPECT_EQ(choices.labels.first(), "");
    EXPECT_EQ(choices.labels.mid(1, 4), QStringList({"x", "y", "z", "intensity"}));
    EXPECT_EQ(choices.labels.last(), "normal_z");
    EXPECT_EQ(choices.values, choices.labels);

    // The flags combine. Dropping the empty choice and the three coordinates leaves 23 - 1 - 3 =
    // 19 entries, so intensity moves up to the front.
    const Delegate bare(Delegate::ExcludeEmpty | Delegate::ExcludeXYZ, nullptr);
    EXPECT_EQ(bare.componentChoices().labels.size(), 19);
    EXPECT_EQ(bare.componentChoices().labels.first(), "intensity");

    // With this flag only the stored values are wrapped; the labels stay bare. A name that is not
    // in the list is wrapped too, and the empty choice becomes "@Component()", so a stored value
    // is not an empty string even when nothing is chosen.
    const Delegate expressions(Delegate::ExpressionValues, nullptr);
    EXPECT_EQ(expressions.componentValue("intensity"), "@Component(intensity)");
    EXPECT_EQ(expressions.componentValue("my_own"), "@Component(my_own)");
    EXPECT_EQ(expressions.componentChoices().labels.at(4), "intensity");
    EXPECT_EQ(expressions.componentChoices().values.first(), "@Component()");
}

// The result is an index into the choices. An empty model gives 1 and not 0, because the empty
// choice does not count as a component to hand out.
TEST(PointCloudComponents, TheFirstUnusedComponentCountsOnlyStoredValues)
{
    const Delegate delegate(0, nullptr);
    QStandardItemModel model(0, 2);
    EXPECT_EQ(delegate.firstUnusedComponent(&model, 1), 1);

    // These rows carry x and y as display text only, in column 1. Without the value role they do
    // not count as used, so the answer stays 1.
    for (const QString &component : QStringList{"x", "y"}) {
        auto *shown = new QStandardItem(component);
        model.appendRow({new QStandardItem, shown});
    }
    EXPECT_EQ(delegate.firstUnusedComponent(&model, 1), 1);
    // Once x and y are stored under the value role, indexes 1 and 2 are taken and the next free
    // one is 3, which is z.
    for (int row = 0; row < 2; ++row)
        model.item(row, 1)->setData(model.item(row, 1)->text(), Delegate::kValueRole);
    EXPECT_EQ(delegate.firstUnusedComponent(&model, 1), 3);

    // clear() drops the columns as well as the rows. The new rows have a single column, so the
    // last check asks about column 0.
    model.clear();
    for (const QString &value : delegate.componentChoices().values)
        model.appendRow(new QStandardItem(value));
    for (int row = 0; row < model.rowCount(); ++row)
        model.item(row)->setData(model.item(row)->text(), Delegate::kValueRole);
    // With each choice stored in some row nothing is left, and -1 says so. Callers must test for
    // it before using the result as an index.
    EXPECT_EQ(delegate.firstUnusedComponent(&model, 0), -1);
}

QStringList rowsOf(const QTableView *list)
{
    // Reads the model afresh on each call, so a list taken before a version change can be compared
    // with one taken after it.
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, 0).data().toString();
    return texts;
}

TEST(LasWriter, ListsTheComponentsThatTheVersionAlwaysWrites)
{
    editSettings({.format = "LAS", .isSource = false}, [](QVUXQueryDialog &box) {
        auto *list = child<QTableView>(*box.queryView());
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);

        // Version 1.0 gives 16 rows, and the last four, from index 12 on, are marked as written
        // only if present.
        chooseText(parameterWidget(box, "VERSION"), "1.0");
        EXPECT_EQ(rowsOf(list).size(), 16);
        EXPECT_EQ(rowsOf(list).at(10), "file_marker");
        EXPECT_EQ(rowsOf(list).mid(12),
                  QStringList({"gps_time (if present)", "color_red (if present)",
                               "color_green (if present)", "color_blue (if present)"}));
        // Version 1.4 has 18 rows. The two flag components stand at indexes 6 and 7, not at the
        // end, so the order matters as well as the count.
        chooseText(parameterWidget(box, "VERSION"), "1.4");
        EXPECT_EQ(rowsOf(list).size(), 18);
        EXPECT_EQ(rowsOf(list).mid(6, 2), QStringList({"classification_flags (if present)",
                                                       "scanner_channel (if present)"}));
        chooseText(parameterWidget(box, "VERSION"), "1.1");
        const QStringList version11 = rowsOf(list);
        EXPECT_EQ(version11.size(), 16);
        EXPECT_EQ(version11.at(11), "point_source_id");
        // These versions must give the same rows as 1.1 in the same order, the legacy-compatible
        // 1.4 included, unlike plain 1.4.
        for (const QString &version : QStringList{"1.2", "1.3", "1.4-legacy-compatible"}) {
            chooseText(parameterWidget(box, "VERSION"), version);
            EXPECT_EQ(rowsOf(list), version11) << version;
        }
    });

    // VERSION is a text field here, so a test can type versions that are no choice. The default of
    // 1.1 must fill the list without any edit.
    const FormDialog typed({"GUI CONTROLLER las_out", "DEFAULT_VALUE VERSION 1.1",
                            "GUI OPTIONAL TEXT VERSION Version:"});
    const auto *list = child<QTableView>(typed.view());
    EXPECT_EQ(rowsOf(list).size(), 16);
    // An unknown or empty version empties the list; the rows of the version before must not stay
    // behind.
    for (const QString &unknown : {QString("2.0"), QString()}) {
        typed.type("VERSION", unknown);
        EXPECT_TRUE(rowsOf(list).isEmpty()) << unknown;
    }
}

TEST(XyzWriter, TheFieldNameColumnFollowsTheHeaderSwitch)
{
    editSettings({.format = "POINTCLOUDXYZ", .isSource = false}, [](QVUXQueryDialog &box) {
        auto *table = parameterWidget<QVUXParameterGuiLineTable>(box, "OUT_COLUMN_TO_PCCOMPONENT");
        QVUXTableView *view = table->parameterTableWidget()->tableWidget()->tableView();
        EXPECT_TRUE(view->isColumnHidden(1));
        chooseText(parameterWidget(box, "INCLUDE_FIELD_NAME"), "yes");
        EXPECT_FALSE(view->isColumnHidden(1));

        // A new row is named after its component, once.
        ParameterTableDataHandler *cells = table->parameterDataHandler();
        QAbstractItemModel *model = table->parameterTableWidget()->tableWidget()->model();
        // Setting the component fills the empty field name beside it. After that neither another
        // component nor an empty one touches the name, so a name already in the table is not
        // overwritten.
        const int row = 3;
        cells->setData(row, 0, "intensity");
        EXPECT_EQ(model->index(row, 1).data().toString(), "intensity");
        cells->setData(row, 0, "gps_time");
        EXPECT_EQ(model->index(row, 1).data().toString(), "intensity");
        cells->setData(row, 0, "");
        EXPECT_EQ(model->index(row, 1).data().toString(), "intensity");
        cells->setData(row, 0, "intensity");
    });
}

TEST(XyzWriter, OtherSpellingsLeaveTheColumnAndOtherTablesAreLeftAlone)
{
    // The switch holds "No" here, a spelling that must not hide the column.
    FormDialog form({"GUI CONTROLLER pointcloudxyz_out", "DEFAULT_VALUE INCLUDE_FIELD_NAME No",
                     "GUI TEXT INCLUDE_FIELD_NAME Header:",
                     "GUI GUI_LINE_TABLE OUT_COLUMN_TO_PCCOMPONENT "
                     "ROW_DELIM:;%COL_DELIM:,%C%TEXT%F%TEXT Columns:"});
    auto *table = form.widget<QVUXParameterGuiLineTable>("OUT_COLUMN_TO_PCCOMPONENT");
    EXPECT_FALSE(table->parameterTableWidget()->tableWidget()->tableView()->isColumnHidden(1));

    // The parameter is a plain text here, so there is no table whose column could be hidden. The
    // form must still open, and its height must not become 500.
    const FormDialog plain(
        {"GUI CONTROLLER pointcloudxyz_out", "GUI TEXT OUT_COLUMN_TO_PCCOMPONENT Columns:"});
    EXPECT_NE(plain.dialog.height(), 500);
}
