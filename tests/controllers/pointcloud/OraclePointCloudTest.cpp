/*
 * Checks the Oracle point cloud reader's form: a table of nine numbered dimensions tied to the
 * COMPONENT_LIST parameter, and a preview that fetches data for the tables named in TABLELIST. The
 * first test leaves the preview out and compares table and parameter in both directions. The other
 * two wait for the preview's loading stack to become idle before they look at its message or
 * visibility.
 */
#include "controllers/ControllerTestSupport.h"
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "support/Datasets.h"

#include <QStandardItemModel>

using namespace vuxtest;

namespace {

QStringList blanks(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString();
    return list;
}

// The components become the stored default of COMPONENT_LIST. Without preview the form has no
// PREVIEW parameter at all, which the controller has to cope with.
QStringList oracleForm(const QString &components, bool preview = true)
{
    QStringList lines{"GUI CONTROLLER oraclepointcloud",
                      "DEFAULT_MACRO _FORMAT_OVERRIDE_ ORACLEPOINTCLOUD",
                      "DEFAULT_MACRO DATASET orcl",
                      "GUI OPTIONAL FEATURE_TYPES TABLELIST $[DATASET],SERVICE,$[DATASET] Tables:",
                      "GUI NAMEDGROUP COMPONENT_LIST_GRP COMPONENT_LIST Dimensions",
                      "DEFAULT_VALUE COMPONENT_LIST " + components,
                      "GUI OPTIONAL TEXT COMPONENT_LIST Components:"};
    if (preview)
        lines << "GUI NAMEDGROUP PREVIEW_GRP PREVIEW Preview"
              << "GUI OPTIONAL TEXT PREVIEW Preview:";
    return lines;
}

// The table is recognised by its shape, two columns and nine rows, so a change to either count
// breaks this search. It throws when nothing fits, because the callers use the pointer without a
// check.
QStandardItemModel *componentTable(const FormDialog &form)
{
    for (auto *table : form.view().findChildren<QVUXTableWidget *>()) {
        if (auto *model = qobject_cast<QStandardItemModel *>(table->model());
            model && model->columnCount() == 2 && model->rowCount() == 9)
            return model;
    }
    throw std::runtime_error("no component table");
}

QStringList shownComponents(const QStandardItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 1).data().toString();
    return texts;
}

} // namespace

TEST(OraclePointCloud, TheTableAndTheComponentListFollowEachOther)
{
    // The list goes by position: my_own is the fifth item and lands in row 4, counted from zero,
    // with empty items holding the places between. Items ten and eleven have no row but must still
    // be written back. Trailing blank rows add no commas, so three components give "x,y,z".
    const struct
    {
        QString stored;
        QStringList shown;
        QString written;
    } cases[] = {
        {"", blanks(9), ""},
        {"x,y,z", QStringList{"x", "y", "z"} + blanks(6), "x,y,z"},
        // A typed name and the items past the ninth survive the opening of the form.
        {"x,,,,my_own,,,,intensity,gps_time,z",
         {"x", "", "", "", "my_own", "", "", "", "intensity"},
         "x,,,,my_own,,,,intensity,gps_time,z"},
        {QVUXQaptEncode("x y"), QStringList{"x y"} + blanks(8), "x y"},
    };
    for (const auto &[stored, shown, written] : cases) {
        const FormDialog form(oracleForm(stored, false));
        const QStandardItemModel *model = componentTable(form);
        EXPECT_EQ(model->index(0, 0).data().toString(), "1");
        EXPECT_EQ(model->index(8, 0).data().toString(), "9");
        EXPECT_EQ(shownComponents(model), shown) << stored;
        EXPECT_EQ(model->index(4, 1).data(QVUXPCComponentDelegate::kValueRole).toString(),
                  shown.at(4));
        EXPECT_EQ(form.value("COMPONENT_LIST"), written) << stored;
    }

    const FormDialog form(oracleForm("", false));
    QStandardItemModel *model = componentTable(form);
    model->setData(model->index(3, 1), "intensity");
    // Shown text and component value are separate roles, so both are set. Row 3 is the fourth
    // position, hence three commas before the name.
    model->setData(model->index(3, 1), "intensity", QVUXPCComponentDelegate::kValueRole);
    EXPECT_EQ(form.value("COMPONENT_LIST"), ",,,intensity");
    form.type("COMPONENT_LIST", "y");
    EXPECT_EQ(shownComponents(model).first(), "y");
    EXPECT_TRUE(form.form.parameterByName("PREVIEW") == nullptr);
}

TEST(OraclePointCloud, ThePreviewReadsTheFirstTableAndSaysWhenItCannot)
{
    FormDialog form(oracleForm("x,y,z"));
    auto *stack = child<QVUXLoadingStackWidget>(form.view());
    ASSERT_TRUE(waitUntil([&] { return !stack->isBusy(); }));
    EXPECT_EQ(stack->message(), "No tables specified");

    form.type("TABLELIST", "clouds other");
    // There is no wait between the edit and this check: the preview has to turn busy at once. The
    // next edit then arrives while this read may still be running.
    EXPECT_TRUE(stack->isBusy());
    EXPECT_EQ(stack->message(), "Fetching point cloud data...");
    // Each edit replaces the read before.
    form.type("TABLELIST", "clouds");
    ASSERT_TRUE(waitUntil([&] { return !stack->isBusy(); }));
    EXPECT_EQ(stack->message(), "Could not load preview data");
    // No worker may be left over, neither from the last read nor from the one it replaced.
    EXPECT_TRUE(waitUntil([] { return workerProcesses().isEmpty(); }));
    screenshot(form.dialog);
}

TEST(OraclePointCloud, TheReaderPromptShowsTheTableAndThePreview)
{
    const PromptDialog dialog({.format = "ORACLEPOINTCLOUD"});
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &box) {
        auto *stack = child<QVUXLoadingStackWidget>(*box.queryView());
        ASSERT_TRUE(waitUntil([&] { return !stack->isBusy(); }));
        EXPECT_TRUE(stack->isVisible());
        // The parameter's own editor stays hidden, since the dimension table is shown in its
        // place.
        EXPECT_FALSE(parameterWidget(box, "COMPONENT_LIST")->isVisible());
        screenshot(box);
        clickCancel(box);
    });
    click(dialog->settingsButton());
}
