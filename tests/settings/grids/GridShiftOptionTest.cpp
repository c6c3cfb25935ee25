/*
 * Tests the grid shift table on the Coordinate Systems page from the outside: a row is found by
 * its label, its Edit or Revert button is clicked, and the result is read from
 * GridTransformationService or from the bytes of the overrides file. Clicks open modal dialogs, so
 * the answer to each is registered before the click that needs it. The options dialog itself is
 * cancelled at the end, which means that the changes seen here come from the row's own dialogs and
 * not from accepting the page.
 */
#include "GridFixture.h"
#include "settings/OptionsFixture.h"

#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "settings/LMHSettingsCoordSys.h"
#include "settings/grids/QVUXGridFileDialog.h"
#include "settings/grids/QVUXGridShiftOption.h"

#include <QFile>
#include <QJsonDocument>
#include <QPushButton>

using namespace vuxtest;
using namespace optionstest;
using namespace gridtest;

namespace {

/// The button \a name ("Grid Edit Button" or "Grid Revert Button") of the row of \a transformation.
QPushButton *rowButton(QWidget &page, const QString &transformation, const QString &name)
{
    // The buttons have the same object names in each row, so the search is narrowed to the label's
    // parent, which is the row.
    for (auto *label : page.findChildren<QVUXLabel *>("Grid Row Label")) {
        if (label->text() == transformation)
            return child<QPushButton>(*label->parentWidget(), name);
    }
    // Throwing ends the test with the name of the missing row, where a null pointer would crash in
    // the click that follows.
    throw std::runtime_error("no row for " + transformation.toStdString());
}

// Answers false for a missing row, where rowButton throws, so that a test can also check that a
// transformation is absent.
bool isRowShown(QWidget &page, const QString &transformation)
{
    for (auto *label : page.findChildren<QVUXLabel *>("Grid Row Label")) {
        if (label->text() == transformation)
            return true;
    }
    return false;
}

/// Opens the Coordinate Systems page and hands it to \a act.
void onCoordSysPage(const std::function<void(QWidget &)> &act)
{
    // A failed ASSERT inside act returns from act alone, so Cancel is still clicked and the dialog
    // does not stay open.
    runOptions([&](OptionsDialog &dialog) {
        act(*openPage<LMHSettingsCoordSys>(dialog, "Coordinate Systems"));
        clickCancel(dialog);
    });
}

/// Answers the grid file dialog by giving its first row \a file.
void expectGridFileDialog(const QString &file)
{
    // The file is captured by copy because the answer runs later, when a click opens the dialog.
    expectModal<QVUXGridFileDialog>([file](QVUXGridFileDialog &dialog) {
        child<ParameterTableDataHandler>(dialog)->setDataUsingDelegate(0, 0, file);
        clickOk(dialog);
    });
}

} // namespace

TEST(GridShiftOption, ListsOnlyGridInterpolationsThatAreNotGeocentric)
{
    QList<GridTransformationDefinition> all;
    GridTransformationService::instance().definitions({}, {}, all);
    onCoordSysPage([&](QWidget &page) {
        for (const GridTransformationDefinition &definition : all) {
            // The list is checked for being empty before its first element is read, since
            // transformations of other methods carry no grid files. A grid interpolation without
            // files counts as not geocentric and is expected in the table.
            const bool geocentric =
                !definition.gridFiles.isEmpty()
                && definition.gridFiles[0].typeName == GridTransformationService::kGeocentricType;
            const bool listed =
                definition.method == GridTransformationService::kGridInterpolation && !geocentric;
            ASSERT_EQ(isRowShown(page, definition.name), listed) << definition.name;
        }
        // Nothing is overridden yet, so there is nothing to revert.
        EXPECT_FALSE(rowButton(page, ntv2Transformation().name, "Grid Revert Button")->isEnabled());
        screenshot(*page.window());

        // Any transformation can be the fallback, listed here or not.
        const auto other = std::find_if(all.begin(), all.end(), [](const auto &definition) {
            return definition.method != GridTransformationService::kGridInterpolation;
        });
        // The dialog's answer reads other->name, which must not happen on the end iterator.
        ASSERT_NE(other, all.end());
        expectModal<QVUXGridFileDialog>([&](QVUXGridFileDialog &dialog) {
            // findText gives -1 for a text that is not in the list, so 0 or more means that it is
            // offered.
            EXPECT_GE(child<QComboBox>(dialog)->findText(other->name), 0);
            clickCancel(dialog);
        });
        click(rowButton(page, ntv2Transformation().name, "Grid Edit Button"));
    });
}

TEST(GridShiftOption, EditOverridesAndRevertRestores)
{
    const GridTransformationDefinition original = ntv2Transformation();
    const QString grid = writeNtv2("grids/local.gsb");
    onCoordSysPage([&](QWidget &page) {
        expectGridFileDialog(grid);
        click(rowButton(page, original.name, "Grid Edit Button"));
        // Read while the options are still open: accepting the grid file dialog is what stores the
        // override, before the page is closed.
        const GridTransformationDefinition overridden = definitionNamed(original.name);
        EXPECT_EQ(overridden.state, GridTransformationDefinition::Overridden);
        EXPECT_EQ(overridden.gridFiles, (QList<GridFileEntry>{{"NTv2", grid, true}}));

        QPushButton *revert = rowButton(page, original.name, "Grid Revert Button");
        ASSERT_TRUE(revert->isEnabled());
        // Answering No must leave the override in place; the same question answered with Yes below
        // removes it.
        expectMessage("Do you want to revert the " + original.name, "No");
        click(revert);
        EXPECT_EQ(definitionNamed(original.name).state, GridTransformationDefinition::Overridden);

        expectMessage("Do you want to revert the " + original.name, "Yes");
        click(rowButton(page, original.name, "Grid Revert Button"));
        // Reverting brings back the grid files that the transformation had at first, not an empty
        // list.
        EXPECT_EQ(definitionNamed(original.name).gridFiles, original.gridFiles);
        EXPECT_FALSE(rowButton(page, original.name, "Grid Revert Button")->isEnabled());
    });
}

TEST(GridShiftOption, AcceptingWithoutAChangeStoresNothingAndReorderingIsAChange)
{
    const QString name = ntv2Transformation().name;
    QVUXGridShiftOptionGridList grids;
    grids.emplace_back("NTv2", writeNtv2("grids/a.gsb"), true);
    grids.emplace_back("NTv2", writeNtv2("grids/b.gsb"), true);
    ASSERT_EQ(GridTransformationService::instance().overrideDefinition(name, grids, {}),
              VUX_Success);
    // The same overrides in another layout, which a write would not keep.
    const QString store = GridTransformationService::overridesFile();
    const QByteArray compact =
        QJsonDocument::fromJson(readFile(store)).toJson(QJsonDocument::Compact);
    writeFile("compact.json", compact);
    // QFile::copy does not overwrite an existing file, so the store has to be removed before the
    // compact version can take its place.
    QFile::remove(store);
    QFile::copy(scratchPath("compact.json"), store);

    onCoordSysPage([&](QWidget &page) {
        expectModal<QVUXGridFileDialog>([](QVUXGridFileDialog &dialog) { clickOk(dialog); });
        click(rowButton(page, name, "Grid Edit Button"));

        // Comparing bytes shows that the file was not written at all. Comparing the parsed
        // overrides would miss a rewrite with the same content.
        EXPECT_EQ(readFile(store), compact);

        // Swapping the two files is a change.
        expectModal<QVUXGridFileDialog>([](QVUXGridFileDialog &dialog) {
            auto *handler = child<ParameterTableDataHandler>(dialog);
            // Kept before row 0 is overwritten. With a and b in the rows, first is a, row 0
            // becomes b and row 1 becomes a; without it both rows would end up as b.
            const QString first = handler->data(0, 0);
            handler->setDataUsingDelegate(0, 0, handler->data(1, 0));
            handler->setDataUsingDelegate(1, 0, first);
            clickOk(dialog);
        });
        click(rowButton(page, name, "Grid Edit Button"));
        const QList<GridFileEntry> swapped = definitionNamed(name).gridFiles;
        ASSERT_EQ(swapped.size(), 2);
        // Index 1 of the list that was stored is b.gsb, which now has to come first.
        EXPECT_EQ(swapped[0].path, QString::fromUtf8(grids[1].path()));
    });
}

TEST(GridShiftOption, AForeignFileIsReportedAndChangesNothing)
{
    const QString name = ntv2Transformation().name;
    // The name fits NTv2 but the text does not, so the refusal has to come from looking at the
    // content.
    const QString foreign = writeFile("grids/notes.gsb", "just some notes\n");
    onCoordSysPage([&](QWidget &page) {
        expectGridFileDialog(foreign);
        expectMessage("is not a grid file of type NTv2");
        click(rowButton(page, name, "Grid Edit Button"));
        EXPECT_EQ(definitionNamed(name).state, GridTransformationDefinition::Original);
    });
    // A refused override must not even create the store.
    EXPECT_FALSE(QFile::exists(GridTransformationService::overridesFile()));
}

TEST(GridShiftOption, ADamagedStoreLeavesTheTableEmptyAndSaysWhy)
{
    const QByteArray damaged = "not json";
    writeFile("damaged.json", damaged);
    QFile::remove(GridTransformationService::overridesFile());
    QFile::copy(scratchPath("damaged.json"), GridTransformationService::overridesFile());
    // Registered before the page is opened, because the message comes without any click on the
    // page.
    expectMessage("are damaged");
    onCoordSysPage([&](QWidget &page) {
        EXPECT_TRUE(page.findChildren<QVUXLabel *>("Grid Row Label").isEmpty());
    });
    // Showing the page must not replace the damaged file, which may still hold overrides that can
    // be rescued by hand.
    EXPECT_EQ(readFile(GridTransformationService::overridesFile()), damaged);
}
