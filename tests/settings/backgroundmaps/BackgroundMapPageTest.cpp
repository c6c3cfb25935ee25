/*
 * Drives the background map settings page with simulated clicks, keys and answered questions, and
 * checks both the table it shows and the store behind it. A test fills a
 * QVUXBackgroundMapSettings, then builds a page on it or opens the page within the options dialog.
 * A second store object plays another program: what it writes reaches the page through the event
 * loop, so the tests wait for the row count instead of reading it at once. Rows are compared as
 * joined text, which makes column order and sorting part of the check.
 */
#include "platform/core/Paths.h"
#include "settings/OptionsDialogBuilder.h"
#include "settings/OptionsFixture.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsPage.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsWidget.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace optionstest;
using namespace vuxtest;

namespace {

// Each call draws a new id, so saving two results adds two entries even when the names match. The
// default dataset is what the third column shows as "world".
QVUXBackgroundMap makeMap(const QString &name, const QString &format = "GEOJSON",
                          const QString &dataset = "/data/world.json")
{
    QVUXBackgroundMap map;
    map.setId(QUuid::createUuid());
    map.setName(name);
    map.setFormat(format);
    map.setDataset(dataset);
    return map;
}

/// The cells of the table as shown, a row a line.
QStringList shownRows(const QTableView &table)
{
    // Cells come from the model, not from painted text, so a column too narrow to show its text
    // still counts in full.
    QStringList rows;
    const QAbstractItemModel *model = table.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(" | ");
    }
    return rows;
}

QString boxTitle(const QWidget &page)
{
    return child<QGroupBox>(page)->title();
}

// Control makes each click add its row; plain clicks would leave only the last one selected.
// Control also toggles, so the old selection is cleared first and a row given twice would end up
// unselected. The table must be on screen, since the click points come from its layout.
void selectRows(QTableView *table, std::initializer_list<int> rows)
{
    table->setFocus();
    table->clearSelection();
    for (int row : rows)
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          table->visualRect(table->model()->index(row, 0)).center());
}

} // namespace

TEST(BackgroundMapPage, ListsTheStoredMapsInTheOptionsDialog)
{
    {
        // This store is gone before the dialog opens, so the dialog can list only what was written
        // out.
        QVUXBackgroundMapSettings store;
        store.save(makeMap("Relief of the Northern Valleys 10", "WMS", "C:\\maps\\relief.png"));
        store.save(makeMap("relief 9"));
    }
    runOptions(
        [](OptionsDialog &dialog) {
            auto *page =
                dynamic_cast<QVUXBackgroundMapSettingsPage *>(dialog.page(dialog.currentIndex()));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->helpTopic(), "sg_options_background_map");
            EXPECT_FALSE(page->icon().isNull());
            auto *table = child<QTableView>(*page);
            QAbstractItemModelTester tester(
                table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
            // Case is ignored in the sorting: by character code "R" would come before "r" and put
            // the long name first. The last column drops folder and suffix, with backslashes taken
            // as separators too, so "C:\maps\relief.png" gives "relief".
            EXPECT_EQ(
                shownRows(*table),
                QStringList(
                    {"relief 9 | GeoJSON (Geographic JavaScript Object Notation) | world",
                     "Relief of the Northern Valleys 10 | OGC WMS (Web Map Service) | relief"}));
            EXPECT_EQ(boxTitle(*page), "Background Maps: 2");
            // On a screen of 1024 by 600 the names show whole, and the maps take what is left.
            dialog.resize(1024, 600);
            settle();
            // The cast is needed because QTableView declares sizeHintForColumn protected while its
            // base class has it public. The call is virtual, so the table's own version still
            // answers.
            EXPECT_GE(table->columnWidth(0),
                      static_cast<QAbstractItemView *>(table)->sizeHintForColumn(0));
            EXPECT_GT(table->columnWidth(2), 0);
            EXPECT_FALSE(child<QLabel>(*page, "UnreadableLabel")->isVisible());
            screenshot(dialog);
            clickCancel(dialog);
        },
        kOptionsBackgroundMapsPage);
}

TEST(BackgroundMapPage, FiltersByNameWhateverTheCase)
{
    QVUXBackgroundMapSettings store;
    store.save(makeMap("STREETS"));
    store.save(makeMap("Terrain"));
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    auto *table = child<QTableView>(page);
    // The lower-case text matches "STREETS" and leaves out "Terrain".
    typeText(child<QLineEdit>(page, "BackgroundMapFilter"), "stre");
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 1; }));
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "STREETS");
    EXPECT_EQ(boxTitle(page), "Background Maps: 2") << "the count is of all maps";
}

TEST(BackgroundMapPage, RemovesTheSelectedMapsAfterAskingOnce)
{
    QVUXBackgroundMapSettings store;
    // Four maps allow a selection with a gap further down.
    for (const char *name : {"a", "b", "c", "d"})
        store.save(makeMap(QString::fromLatin1(name)));
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    auto *table = child<QTableView>(page);
    auto *remove = child<QToolButton>(page, "del");
    EXPECT_FALSE(remove->isEnabled());

    // Delete with nothing selected does nothing, and asks nothing.
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(store.numBackgroundMaps(), 4);

    selectRows(table, {0});
    // The answer is arranged before the click, because the question comes up while the click is
    // still being handled. Cancel must leave all four maps.
    expectMessage("delete the background map 'a'?", "Cancel");
    click(remove);
    EXPECT_EQ(store.numBackgroundMaps(), 4);

    // Rows 0, 1 and 3 are a, b and d, so c in row 2 has to survive. Removing by row number from
    // the top down would hit the wrong maps, as rows move up after each removal.
    selectRows(table, {0, 1, 3});
    expectMessage("delete 3 background maps?", "OK");
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(shownRows(*table),
              QStringList({"c | GeoJSON (Geographic JavaScript Object Notation) | world"}));
    EXPECT_EQ(boxTitle(page), "Background Maps: 1");
    // A new store object shows that the removal was written out and not just made in the page's
    // own store.
    EXPECT_EQ(QVUXBackgroundMapSettings().numBackgroundMaps(), 1);

    // The context menu offers the removal of a selection only.
    QStringList offered;
    const auto openMenu = [&] {
        offered.clear();
        // Set up before the menu is asked for, so the callback can run inside the menu's own event
        // loop. If no menu opens, the list stays empty and the comparison after it fails.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                // A separator has no text and shows up as an empty string in the expected lists.
                for (const QAction *action : menu->actions())
                    offered << action->text();
                menu->close();
            }
        });
        emit table->customContextMenuRequested(
            table->visualRect(table->model()->index(0, 0)).center());
        settle();
    };
    selectRows(table, {0});
    openMenu();
    EXPECT_EQ(offered, QStringList({"Edit...", "", "Duplicate...", "Remove"}));
    // Nothing selected and nothing current: the focus that came back to the table after the
    // question made its first row current.
    table->clearSelection();
    table->setCurrentIndex({});
    openMenu();
    EXPECT_EQ(offered, QStringList({"", "Add..."}));
}

TEST(BackgroundMapPage, RemovesTheMapsAskedAboutEvenWhenTheListChangesMeanwhile)
{
    QVUXBackgroundMapSettings store;
    store.save(makeMap("b"));
    store.save(makeMap("c"));
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    auto *table = child<QTableView>(page);
    // Row 1 is "c" while the question is asked. Once "a" is added, row 1 is "b", so a removal that
    // remembered the row instead of the id would take the wrong map.
    selectRows(table, {1});
    expectModal<QMessageBox>([&](QMessageBox &question) {
        EXPECT_THAT(question.text().toStdString(), testing::HasSubstr("'c'"));
        // Another program adds a map that sorts first, and the list is rebuilt.
        QVUXBackgroundMapSettings other;
        other.save(makeMap("a"));
        // Waiting here lets the page rebuild its list while the question is still open, before OK
        // is clicked.
        EXPECT_TRUE(waitUntil([&] { return table->model()->rowCount() == 3; }));
        click(question.button(QMessageBox::Ok));
    });
    click(child<QToolButton>(page, "del"));
    QStringList names;
    for (const QUuid &id : QVUXBackgroundMapSettings().backgroundMapIds())
        names << QVUXBackgroundMapSettings().backgroundMap(id).name();
    // Sorted so that the check does not depend on the order in which the store returns its ids.
    names.sort();
    EXPECT_EQ(names, QStringList({"a", "b"}));
    EXPECT_EQ(table->model()->rowCount(), 2);
}

TEST(BackgroundMapPage, FollowsMapsThatAnotherStoreSaves)
{
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    EXPECT_EQ(boxTitle(page), "Background Maps: 0");
    QVUXBackgroundMapSettings other;
    other.save(makeMap("From elsewhere"));
    auto *table = child<QTableView>(page);
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 1; }));
    EXPECT_EQ(boxTitle(page), "Background Maps: 1");
}

TEST(BackgroundMapPage, SaysSoWhenTheStoredMapsCannotBeRead)
{
    {
        QVUXBackgroundMapSettings store;
        store.save(makeMap("Kept"));
    }
    const QString path = QVUXUserAppDataDirectory() + "/presets/VUX_BACKGROUND_MAPS.json";
    writeFile(path, "{ damaged");
    // The warning is allowed before the store is made, since opening the store is what reads the
    // file.
    allowWarning("cannot be read");
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    EXPECT_TRUE(child<QLabel>(page, "UnreadableLabel")->isVisible());
    EXPECT_EQ(boxTitle(page), "Background Maps: 0");
    screenshot(page);
    // Showing no maps must not lead to writing an empty list over the damaged file.
    EXPECT_EQ(readFile(path), "{ damaged");
}
