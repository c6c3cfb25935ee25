/*
 * Tests the field that stores a Vorn coordinate system as a quoted value made of a prefix, a name
 * and a definition. Most tests go through edit, which queues a handler for the selection dialog,
 * opens it and presses OK; importFile adds a nested file chooser. Unlisted and imported systems
 * appear in the dialog's tree next to the catalogue. Tests that depend on state kept for the whole
 * process run in one of their own.
 */
#include "platform/coordsys/CoordSysNames.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "support/FormTestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>

#include <sys/stat.h>

using namespace vuxtest;

namespace {

// The operation runs while the dialog is open and OK follows it, so it must leave the dialog
// usable. The result is that of doEditDialog.
bool edit(const FormDialog &form,
          const std::function<void(QDialog &, QVUXSelectionTreeWidget &)> &operate)
{
    expectModal([&operate](QDialog &dialog) {
        operate(dialog, *child<QVUXSelectionTreeWidget>(dialog));
        clickOk(dialog);
    });
    return form.widget("CS")->doEditDialog(form.widget("CS"));
}

bool importFile(const FormDialog &form, const QString &path)
{
    return edit(form, [&path](QDialog &dialog, QVUXSelectionTreeWidget &) {
        // Registered from inside the outer dialog's handler, because the chooser opens on top of
        // that dialog when the button is clicked.
        expectModal<QFileDialog>([&path](QFileDialog &chooser) {
            child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
            // QFileDialog makes accept protected, so it is called through the public one of
            // QDialog.
            static_cast<QDialog &>(chooser).accept();
        });
        click(child<QPushButton>(dialog, "ImportButton"));
    });
}

} // namespace

TEST(VornCoordSysParameter, StoresThePickedSystemWithItsDefinition)
{
    const FormDialog form({"GUI VORN_COORDSYS CS System:"});
    EXPECT_TRUE(edit(form, [](QDialog &dialog, QVUXSelectionTreeWidget &tree) {
        EXPECT_EQ(dialog.windowTitle(), "Select 'System'");
        auto *details = child<QPushButton>(dialog, "DetailsButton");
        // There are no details to show until a system is selected.
        EXPECT_FALSE(details->isEnabled());
        tree.setSingleSelection(
            "Projected Coordinate Systems/North American Datum 1983/NAD83 UTM zone 10N");
        screenshot(dialog);

        expectModal([](QDialog &table) {
            EXPECT_EQ(child<QTableView>(table)->model()->index(0, 1).data().toString().trimmed(),
                      "NAD83 / UTM zone 10N");
        });
        click(details);
    }));
    EXPECT_EQ(form.widget("CS")->lineEdit()->text(), "NAD83_UTM_zone_10N");
    // The tree's "NAD83 UTM zone 10N" is stored with underscores, while the definition keeps its
    // own spelling with a slash.
    EXPECT_TRUE(form.value("CS").startsWith(R"("VORNWKT|NAD83_UTM_zone_10N|PROJCS["NAD83 / UTM)"))
        << form.value("CS");
    EXPECT_TRUE(form.okEnabled());
}

TEST(VornCoordSysParameter, ReadsBackAnUnlistedSystemWhoseDefinitionHoldsABar)
{
    // The unlisted systems met in the process stay in the tree, and this test counts its own.
    if (ranInAProcessOfItsOwn())
        return;
    // The definition itself contains a bar, so only the first two bars may be treated as
    // separators.
    const QString value = R"("VORNWKT|My_Grid|LOCAL_CS["a|b"]")";
    const FormDialog form({"GUI VORN_COORDSYS CS System:", "GUI VORN_COORDSYS_ENCODED E Encoded:"});
    form.widget("CS")->setToValue(value);
    EXPECT_EQ(form.widget("CS")->lineEdit()->text(), "My_Grid");
    // Opening twice shows that the unlisted system is added to the tree once and not again on each
    // visit. Pressing OK must also leave the value unchanged.
    for (int opening = 0; opening < 2; ++opening) {
        edit(form, [](QDialog &, QVUXSelectionTreeWidget &tree) {
            EXPECT_EQ(tree.singleSelection(), "Custom/My Grid");
            EXPECT_EQ(tree.items().filter("Custom/").size(), 1);
        });
        EXPECT_EQ(form.value("CS"), value);
    }

    form.widget("E")->setToValue(value);
    EXPECT_EQ(form.widget("E")->parameter()->displayValueString(),
              VornCoordSysValue::unquoted(value));
}

TEST(VornCoordSysParameter, AnImportOfAPipeADeviceOrAHugeFileFailsAtOnce)
{
    const FormDialog form({"GUI VORN_COORDSYS CS System:"});
    // Opening a pipe that has no writer would block, and /dev/zero never ends. Both have to be
    // refused by their type before anything is read.
    const QString fifo = scratchPath("pipe.prj");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One byte above the limit of 1024 * 1024.
    const QString huge = writeFile("huge.prj", QByteArray(1024 * 1024 + 1, 'A'));
    const struct
    {
        QString path;
        QString message;
    } cases[] = {{fifo, "is not a file but a folder, a device or a pipe"},
                 {"/dev/zero", "is not a file but a folder, a device or a pipe"},
                 {huge, "is larger than 1 MB"}};
    for (const auto &item : cases) {
        const QString &path = item.path;
        const QString &message = item.message;
        edit(form, [&](QDialog &dialog, QVUXSelectionTreeWidget &tree) {
            const int systems = tree.items().size();
            expectModal<QFileDialog>([&path](QFileDialog &chooser) {
                child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
                static_cast<QDialog &>(chooser).accept();
            });
            // The message appears after the chooser closes, so both are queued before the click. A
            // refused file must add nothing to the tree.
            expectMessage(message);
            click(child<QPushButton>(dialog, "ImportButton"));
            EXPECT_EQ(tree.items().size(), systems) << path.toStdString();
        });
    }
}

TEST(VornCoordSysParameter, ImportsTheLatestFileOfAName)
{
    const FormDialog form({"GUI VORN_COORDSYS CS System:"});
    importFile(form, writeFile("a/site.prj", "FIRST[]"));
    EXPECT_EQ(form.value("CS"), "\"VORNWKT|site|FIRST[]\"");
    // Same base name, different folder: the later import replaces the earlier definition. The line
    // break inside becomes a space and the trailing one is dropped, giving "SECOND[ 1]".
    importFile(form, writeFile("b/site.prj", "SECOND[\n1]\n"));
    EXPECT_EQ(form.value("CS"), "\"VORNWKT|site|SECOND[ 1]\"");

    // The name "Unknown" counts as no system, so the import empties the value.
    importFile(form, writeFile("Unknown.prj", "THIRD[]"));
    EXPECT_EQ(form.value("CS"), "");
    EXPECT_EQ(form.widget("CS")->lineEdit()->text(), "");
}

TEST(VornCoordSysParameter, SaysWhenThereIsNoCatalogue)
{
    // PROJ, once loaded, keeps its database for the rest of the process.
    if (ranInAProcessOfItsOwn())
        return;
    writeFile("proj/proj.db", "not a database");
    // Must be set before PROJ is first used, or the real database would already be loaded.
    qputenv("PROJ_DATA", QFile::encodeName(scratchPath("proj")));
    allowWarning("could not be loaded");
    const FormDialog form({"GUI VORN_COORDSYS CS System:"});
    expectMessage("Could not find Vorn coordinate systems");
    EXPECT_FALSE(form.widget("CS")->doEditDialog(nullptr));
}
