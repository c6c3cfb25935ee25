/*
 * Tests the version field, which queries a dataset for its versions and offers them in a dialog.
 * formLines writes a format definition holding the two version queries and returns a form that
 * points at a sample database. The field's type decides which query runs, and results arrive
 * asynchronously, so the tests wait for them.
 */
#include "platform/formats/CustomFormats.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"

#include <QDir>

using namespace vuxtest;

namespace {

/// A form on a database whose current versions are the names of its parks, and which has no
/// history.
QStringList formLines(const QString &type)
{
    // The UNION adds an empty name, which the dialog must leave out. Descending order puts "Ümit"
    // first, as its first letter compares above the ASCII ones. WHERE 0 matches no row, so the
    // history is empty.
    writeFile(getFormatsDir().filePath("VERSIONED.vxf"), R"([format]
FORMAT_LONG_NAME Versioned
DATASET_TYPE FILE
[reader]
DRIVER GPKG
SEARCH vux_get_version_list SELECT name AS vux_version_name FROM parks UNION ALL SELECT '' ORDER BY 1 DESC
SEARCH vux_get_historical_version_list SELECT name AS vux_version_name FROM parks WHERE 0
)");
    return {"DEFAULT_MACRO DATASET " + writeCity(),
            "GUI TEXT DATASET Dataset:", "DEFAULT_MACRO V Elm",
            "GUI " + type + " V $[DATASET],_FORMAT_OVERRIDE_,VERSIONED Version:"};
}

} // namespace

TEST(GDQVersionParameter, OffersTheVersionsInTheOrderOfTheDatabase)
{
    const FormDialog form(formLines("GDQ_VERSION_LIST"));
    expectModal([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose GDQ Version");
        auto *list = child<QVUXSelectionWidget>(dialog);
        EXPECT_EQ(list->items(), QStringList({QString::fromUtf8("Ümit"), "Oak Hill", "Elm"}));
        EXPECT_EQ(list->singleSelection(), "Elm");
        list->setSingleSelection("Oak Hill");
        clickOk(dialog);
    });
    click(form.widget("V")->browseButton());
    EXPECT_TRUE(waitUntil([&form] { return form.value("V") == "Oak Hill"; }));
}

TEST(GDQVersionParameter, ShowsTheLogWhenThereAreNoVersions)
{
    const FormDialog form(formLines("GDQ_H_VERSION_LIST"));
    // Set by the log dialog's handler, since the dialog may open only after the click has
    // returned.
    bool shown = false;
    expectModal<QVUXLogDialog>([&shown](QVUXLogDialog &) { shown = true; });
    click(form.widget("V")->browseButton());
    EXPECT_TRUE(waitUntil([&shown] { return shown; }));
    EXPECT_EQ(form.value("V"), "Elm");
}
