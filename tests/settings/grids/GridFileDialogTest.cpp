/*
 * Drives the grid file dialog on its own, without a settings page. The path conversions are static
 * calls that depend on VUX_HOME; the other tests fill a dialog through setGridFiles and edit cells
 * through the table's data handler. What the dialog makes of that is read back from gridFiles(),
 * fallbackXform(), the cells and the OK button. In the table, column 0 holds the file, column 1
 * the direction and column 2 the type.
 */
#include "GridFixture.h"

#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "platform/core/Paths.h"
#include "settings/grids/QVUXGridFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

using namespace vuxtest;
using namespace gridtest;

namespace {

using GridFile = QVUXGridFileDialog::GridFile;

// The order counts: "Old" and "New" both claim grd, and the later entry is expected to win for a
// new file.
const QList<QVUXGridFileDialog::GridType> kTypes = {
    {"NTv2", "NTv2 Grid Files", "gsb"},
    {"NTv1", "NTv1 Grid Files", "dat"},
    {"Old", "Old Grid Files", "grd"},
    {"New", "New Grid Files", "grd"},
};

// The dialog must stay the first member: members are initialised in order of declaration, and the
// two pointers are looked up inside it.
struct DialogFixture
{
    QVUXGridFileDialog dialog{
        "Local to Other", {"Local to Other", "Elsewhere"}, "Elsewhere", kTypes};
    ParameterTableDataHandler *handler = child<ParameterTableDataHandler>(dialog);
    QAbstractButton *ok = button(dialog, QDialogButtonBox::Ok);
};

} // namespace

TEST(GridFileDialog, PathsBelowTheReprojectFolderAreRelativeAndOthersAbsolute)
{
    const QString home = scratchPath("product");
    qputenv("VUX_HOME", QFile::encodeName(home));
    const QString inside = writeNtv2("product/Reproject/grids/a.gsb");
    const QString outside = writeNtv2("elsewhere/b.gsb");

    EXPECT_EQ(QVUXGridFileDialog::toRelativePath(inside), "./grids/a.gsb");
    EXPECT_EQ(QVUXGridFileDialog::toRelativePath(outside), outside);
    // "Reproject-old" begins with the same text as "Reproject" but is a sibling folder, so
    // comparing prefixes without the separator would wrongly make this path relative.
    EXPECT_EQ(QVUXGridFileDialog::toRelativePath(home + "/Reproject-old/c.gsb"),
              home + "/Reproject-old/c.gsb");
    EXPECT_EQ(QVUXGridFileDialog::toFullPath("./grids/a.gsb"),
              QFileInfo(inside).canonicalFilePath());
    EXPECT_EQ(QVUXGridFileDialog::toFullPath("grids/missing.gsb"), "");
    EXPECT_EQ(QVUXGridFileDialog::toFullPath(outside), outside);
    EXPECT_EQ(QVUXGridFileDialog::toRelativePath(""), "");
    // The environment belongs to the whole process, so a leftover value would reach later tests.
    qunsetenv("VUX_HOME");
}

TEST(GridFileDialog, ShowsTheFilesAndHandsThemBackWithTheFallback)
{
    DialogFixture fixture;
    const QString forward = writeNtv2("grids/a.gsb");
    const QString reverse = writeNtv2("grids/b.gsb");
    // The second file ends in gsb but is given as NTv1: a type that is handed in is kept, not
    // derived again from the extension.
    fixture.dialog.setGridFiles({{forward, true, "NTv2"}, {reverse, false, "NTv1"}});

    EXPECT_TRUE(fixture.ok->isEnabled());
    EXPECT_EQ(fixture.handler->data(1, 1), "REVERSE");
    EXPECT_EQ(fixture.dialog.gridFiles(),
              (QList<GridFile>{{forward, true, "NTv2"}, {reverse, false, "NTv1"}}));
    EXPECT_EQ(fixture.dialog.fallbackXform(), "Elsewhere");

    auto *fallback = child<QComboBox>(fixture.dialog);
    fallback->setFocus();
    // Home selects the first entry, so the dialog has to report the current choice and not the
    // fallback it was built with.
    QTest::keyClick(fallback, Qt::Key_Home);
    EXPECT_EQ(fixture.dialog.fallbackXform(), fallback->currentText());
}

TEST(GridFileDialog, ANewFileGetsTheTypeOfItsExtensionAndGoesForward)
{
    DialogFixture fixture;
    fixture.dialog.setGridFiles({});
    const struct
    {
        QString file;
        QString type;
    } cases[] = {
        {writeNtv2("grids/a.gsb"), "NTv2"},
        {writeNtv2("grids/b.grd"), "New"}, // two types share the extension: the later one
        {writeNtv2("grids/c.xyz"), ""},
    };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        fixture.handler->setData(row, 2, ""); // the row that the user starts
        fixture.handler->setDataUsingDelegate(row, 0, cases[row].file);
        EXPECT_EQ(fixture.handler->data(row, 2), cases[row].type) << cases[row].file;
        EXPECT_EQ(fixture.handler->data(row, 1), "FORWARD") << cases[row].file;
    }
}

TEST(GridFileDialog, AFileWhoseNameHoldsBlanksOrQuotesIsHandedBackAsItIs)
{
    DialogFixture fixture;
    // Gives the table one row to edit. Each name below replaces the file of that row, so the size
    // stays 1.
    fixture.dialog.setGridFiles({{"./no/such/file.gsb", true, "NTv2"}});
    for (const char *name : {"grids/Dåta mapp/ünï ß.gsb", "grids/a,b.gsb", "grids/say \"hi\".gsb",
                             "grids/-dash.gsb"}) {
        const QString file = writeNtv2(QString::fromUtf8(name));
        fixture.handler->setDataUsingDelegate(0, 0, file);
        EXPECT_EQ(fixture.handler->data(0, 2), "NTv2") << name;
        ASSERT_EQ(fixture.dialog.gridFiles().size(), 1);
        EXPECT_EQ(fixture.dialog.gridFiles().first().path, file) << name;
        EXPECT_TRUE(fixture.ok->isEnabled()) << name;
    }
}

TEST(GridFileDialog, OkWaitsForAGridFile)
{
    DialogFixture fixture;
    fixture.dialog.setGridFiles({{"./no/such/file.gsb", true, "NTv2"}});
    // A file that cannot be found is shown as an empty cell, and that keeps OK disabled.
    EXPECT_EQ(fixture.handler->data(0, 0), "");
    EXPECT_FALSE(fixture.ok->isEnabled());

    fixture.handler->setDataUsingDelegate(0, 0, writeNtv2("grids/a.gsb"));
    EXPECT_TRUE(fixture.ok->isEnabled());
    screenshot(fixture.dialog);
}
