/*
 * Drives the format gallery as a user would: it selects rows, types into the filter, clicks
 * buttons and answers the dialogs that follow. Any message box or file dialog has to be announced
 * before the click that opens it, because the click does not return until the dialog is closed.
 * Custom formats are files in the folder given by getFormatsDir(), so the tests write there before
 * a gallery is built, or import through the gallery, and compare the files afterwards.
 */
#include "formatdialogs/formats/QVUXFormatGalleryMultiSelect.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/CustomFormats.h"
#include "support/ConnectionFixtures.h"
#include "support/TestSupport.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace vuxtest;
using Gallery = QVUXFormatGallery;
using List = QStringList;

namespace {

constexpr auto kCustom = Gallery::ButtonMode::CustomFormats;

// Uses the position in getValidFormats() as the row of the view, which relies on both having the
// same order. A format that is filtered out has position -1, so no row becomes current.
void selectRow(Gallery &gallery, const QString &format)
{
    auto *view = child<QTableView>(gallery, "Gallery");
    view->setCurrentIndex(view->model()->index(gallery.getValidFormats().indexOf(format), 0));
}

void filter(Gallery &gallery, const QString &text)
{
    typeText(child<QLineEdit>(gallery, "Filter"), text);
}

// Needs at least one path, whose folder the dialog is moved to. Paths are quoted and separated by
// spaces, so a.vxs and b.vxs are entered as "a.vxs" "b.vxs", the form in which the dialog reads
// several names.
void expectFileChoice(const List &paths)
{
    expectModal<QFileDialog>([=](QFileDialog &dialog) {
        dialog.setDirectory(QFileInfo(paths.first()).path());
        // The object name belongs to the line edit of Qt's own file dialog; a native dialog has no
        // such child.
        child<QLineEdit>(dialog, "fileNameEdit")->setText('"' + paths.join("\" \"") + '"');
        // QFileDialog makes accept() protected, but it is public in QDialog. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog &>(dialog).accept();
    });
}

TEST(FormatGallery, FindsAndAcceptsAFormatWhichBecomesRecent)
{
    Gallery gallery(Gallery::Mode::Readers, kCustom);
    show(gallery);
    screenshot(gallery);
    EXPECT_EQ(gallery.windowTitle(), "VUX Reader Gallery");
    // Asks which column stands fourth on screen, whatever its number in the model.
    EXPECT_EQ(child<QTableView>(gallery)->horizontalHeader()->logicalIndex(3),
              QVUXFormatModel::DatasetTypeColumn);
    EXPECT_EQ(button(gallery, QDialogButtonBox::Ok)->toolTip(), "A format must be selected");

    // The filter also searches file extensions and ignores case.
    filter(gallery, ".KMZ");
    EXPECT_EQ(gallery.getValidFormats(), List("KML21"));
    selectRow(gallery, "KML21");
    EXPECT_TRUE(button(gallery, "Details...")->isEnabled());
    clickOk(gallery);
    EXPECT_EQ(gallery.result(), QDialog::Accepted);
    EXPECT_EQ(getVUXRecent(QVUXCore::kRecentSrcFormatsRegKey), List("KML21"));
}

TEST(FormatGallery, AFormatWithErrorsIsRefusedUnlessTheCallerAllowsIt)
{
    // No reader is called GONE, so the format is listed but has an error.
    writeFile(getFormatsDir().filePath("lost.vxs"),
              "READER_TYPE GONE\nVXS_FORMATNAME LOST\nVXS_LONGNAME Lost Cause\n");
    Gallery strict(Gallery::Mode::Readers, kCustom);
    selectRow(strict, "LOST");
    expectMessage("Unable to use format 'Lost Cause'.");
    // A dialog's result is Rejected from the start, so the expected message is what proves that
    // the format was refused.
    strict.accept();
    EXPECT_EQ(strict.result(), QDialog::Rejected);

    Gallery lenient(Gallery::Mode::Readers, kCustom, Gallery::Option::AcceptFormatsWithErrors);
    selectRow(lenient, "LOST");
    lenient.accept();
    EXPECT_EQ(lenient.result(), QDialog::Accepted);
}

TEST(FormatGallery, BrowsingHasNoOkAndLeadsToHelpAndMoreFormats)
{
    const FakeBrowser browser(FakeBrowser::Mode::OnlyRecords);
    QVUXSettingsMgr::setValue("Web Addresses/Home", "http://maker.example/");
    QVUXSettingsMgr::setValue("Web Addresses/Help", "http://maker.example/help/");
    Gallery gallery(Gallery::Mode::ReadersAndWriters, Gallery::ButtonMode::MoreFormats);
    show(gallery);
    screenshot(gallery);
    EXPECT_EQ(child<QDialogButtonBox>(gallery)->button(QDialogButtonBox::Ok), nullptr);

    selectRow(gallery, "NULL");
    click(button(gallery, "Details..."));
    click(button(gallery, "Add More Formats..."));
    // The pages come in the order of the clicks: the details of the format, then the page for more
    // formats.
    ASSERT_EQ(browser.openedUrls().size(), 2);
    EXPECT_TRUE(browser.openedUrls()[0].toString().contains("format_null"));
    EXPECT_TRUE(browser.openedUrls()[1].toString().endsWith(
        "/vuxredirect/index.php?keyword=test_formatdialogs"));
}

TEST(FormatGallery, CustomFormatsAreImportedAndDeleted)
{
    const QString installed = getFormatsDir().filePath("mine.vxs");
    Gallery gallery(Gallery::Mode::Readers, kCustom);
    show(gallery);
    const auto import = [&] { click(button(gallery, "Import...")); };

    expectFileChoice({writeFile("mine.vxs", "READER_TYPE CSV2\nVXS_FORMATNAME MINE\n")});
    import();
    EXPECT_TRUE(gallery.getValidFormats().contains("MINE"));

    // Neither importing a file onto itself nor declining to overwrite it does it any harm.
    expectFileChoice({installed});
    import();
    // Writes new content to the same scratch file. Declining leaves the installed copy with MINE;
    // the next import takes this file again and accepts, which turns the installed format into
    // NEWER.
    expectFileChoice({writeFile("mine.vxs", "READER_TYPE CSV2\nVXS_FORMATNAME NEWER\n")});
    expectMessage("already exists, overwrite?", "No");
    import();
    EXPECT_TRUE(readFile(installed).contains("MINE"));
    expectFileChoice({scratchPath("mine.vxs")});
    expectMessage("already exists, overwrite?", "Yes");
    import();

    // CSV2 is not a custom format, so it cannot be deleted.
    selectRow(gallery, "CSV2");
    EXPECT_FALSE(button(gallery, "Delete...")->isEnabled());
    selectRow(gallery, "NEWER");
    expectMessage("Are you sure you want to remove NEWER?", "Yes");
    click(button(gallery, "Delete..."));
    EXPECT_FALSE(QFile::exists(installed) || gallery.getValidFormats().contains("NEWER"));
    // The deleted format was the selected one, and without a selection there is nothing to accept.
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
}

TEST(FormatGallery, ACustomFormatThatCannotBeWrittenIsToldAndTheInstalledOneKept)
{
    const QByteArray before = "READER_TYPE CSV2\nVXS_FORMATNAME MINE\n";
    const QString installed = writeFile(getFormatsDir().filePath("mine ü.vxs"), before);
    Gallery gallery(Gallery::Mode::Readers, kCustom);
    show(gallery);
    expectFileChoice({writeFile("mine ü.vxs", "READER_TYPE CSV2\nVXS_FORMATNAME NEWER\n")});
    expectMessage("already exists, overwrite?", "Yes");
    expectMessage("Unable to import the custom formats as " + QDir::toNativeSeparators(installed));

    {
        // Writing fails only while this object lives. The block ends it before the files are read
        // back.
        const FullDisk full;
        click(button(gallery, "Import..."));
    }
    EXPECT_EQ(readFile(installed), before);
    // The folder holds just the old file, so the failed import left no partial or temporary file
    // behind.
    EXPECT_EQ(getFormatsDir().entryList(QDir::Files), QStringList({"mine ü.vxs"}));
}

TEST(FormatGallery, SeveralFormatsAreCheckedWithSpaceAndOutlastTheFilter)
{
    QVUXFormatGalleryMultiSelect gallery(Gallery::Mode::Writers, kCustom);
    show(gallery);
    selectRow(gallery, "SHAPEFILE");
    // Being the current row is not enough here: OK waits for a checked format, and the space key
    // checks it.
    EXPECT_FALSE(button(gallery, QDialogButtonBox::Ok)->isEnabled());
    QTest::keyClick(child<QTableView>(gallery), Qt::Key_Space);
    screenshot(gallery);
    filter(gallery, "markup");
    // Checks just the rows that pass the filter, the three markup formats. SHAPEFILE is hidden by
    // now but stays checked, which makes four.
    gallery.selectAll();
    clickOk(gallery);

    List longNames, shortNames;
    gallery.selectedFormats(longNames, shortNames);
    EXPECT_EQ(shortNames, List({"GML", "GML2", "KML21", "SHAPEFILE"}));
    // Both lists have the same order, so entry 3 is SHAPEFILE in each.
    EXPECT_EQ(longNames.value(3), "Shapefile");
    EXPECT_EQ(getVUXRecent(QVUXCore::kRecentDestFormatsRegKey), List());
}

} // namespace
