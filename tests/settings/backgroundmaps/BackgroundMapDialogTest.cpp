/*
 * Tests the dialog that adds or edits a background map, and the settings page that opens it from
 * its add button, its table and its context menu. Choosing a format and filling in its parameters
 * starts a detection in a worker process, whose end shows a label with the coordinate system or a
 * request to verify the parameters. Saving goes to a QVUXBackgroundMapSettings store, which the
 * tests read back. Local servers and files stand behind most detections, so a test decides what is
 * answered and when.
 */
#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsPage.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsWidget.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace vuxtest;

namespace {

QByteArray pngTile()
{
    QImage image(256, 256, QImage::Format_RGB888);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer need not be opened beforehand: saving an image opens a closed device for writing
    // by itself.
    image.save(&buffer, "PNG");
    return bytes;
}

const LoopbackHttpServer::Response kTile{.body = pngTile(),
                                         .headers = {{"Content-Type", "image/png"}}};

// The views share one object name, so the visible one is taken. It throws when there is none, so
// callers need no null check.
QVUXQueryView *shownView(const QDialog &dialog)
{
    for (auto *view : dialog.findChildren<QVUXQueryView *>("BackgroundMapFormatWidget")) {
        if (view->isVisible())
            return view;
    }
    throw std::runtime_error("no parameters are shown");
}

void chooseSource(QDialog &dialog, const QString &format)
{
    auto *combo = child<QComboBox>(dialog, "BackgroundFormats");
    combo->setFocus();
    // Searches by the format's code, not by the text shown in the box.
    combo->setCurrentIndex(combo->findData(format));
}

void fillIn(QDialog &dialog, const QString &name, const QString &text)
{
    // Looks the view up afresh on each call, because choosing another source changes which one is
    // visible.
    typeValue(parameterWidget(*shownView(dialog), name), text);
}

QLabel *coordSysLabel(const QDialog &dialog)
{
    return child<QLabel>(dialog, "CoordSysLabel");
}

// The label appears after a success and after a failure alike, so callers have to check its text
// to learn which it was.
bool detectionEnded(const QDialog &dialog)
{
    return coordSysLabel(dialog)->isVisible();
}

QAbstractButton *saveButton(const QDialog &dialog)
{
    return button(dialog, QDialogButtonBox::Ok);
}

// Gives the map a new id on each call, so two maps made from the same arguments are still two
// entries in a store. The directives repeat the dataset next to a layer; tests of files clear
// them.
QVUXBackgroundMap mapOf(const QString &format, const QString &dataset)
{
    QVUXBackgroundMap map;
    map.setId(QUuid::createUuid());
    map.setName("Roads");
    map.setFormat(format);
    map.setDataset(dataset);
    map.setDirectives({"RUNTIME_MACROS", "DATASET," + dataset + ",LAYERS,roads"});
    return map;
}

} // namespace

TEST(BackgroundMapDialog, AddsAndEditsAMapOfAServiceWithTheSystemThatItReports)
{
    LoopbackHttpServer server;
    server.route("/wms", kTile);
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);

    expectModal<QVUXBackgroundMapDialog>([&](QVUXBackgroundMapDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add Background Map");
        EXPECT_EQ(child<QComboBox>(dialog, "BackgroundFormats")->currentData(), "STAMEN");
        // A parameter that must be given is still empty, so the dialog cannot be saved yet.
        EXPECT_FALSE(saveButton(dialog)->isEnabled()) << "the vendor's key is missing";
        chooseSource(dialog, "WMS");
        EXPECT_EQ(child<QLineEdit>(dialog, "BackgroundMapName")->text(), "My Background Map");
        fillIn(dialog, "LAYERS", "roads,rivers");
        fillIn(dialog, "DATASET", server.url("/wms"));
        ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); }));
        EXPECT_EQ(coordSysLabel(dialog)->text(), "Coordinate System: EPSG:4326. ");
        EXPECT_TRUE(saveButton(dialog)->isEnabled());
        // The placeholder name from before has been replaced by one made of the format and the
        // last part of the address.
        EXPECT_EQ(child<QLineEdit>(dialog, "BackgroundMapName")->text(), "WMS: wms");
        screenshot(dialog);
        click(saveButton(dialog));
    });
    click(child<QToolButton>(page, "BackgroundMapAdd"));

    ASSERT_EQ(store.numBackgroundMaps(), 1);
    // Kept as the reference for the edit below, which must leave the id and the directives as they
    // are.
    const QVUXBackgroundMap saved = store.backgroundMaps().first();
    EXPECT_EQ(saved.name(), "WMS: wms");
    EXPECT_EQ(saved.format(), "WMS");
    EXPECT_EQ(saved.dataset(), server.url("/wms"));
    EXPECT_EQ(saved.coordSys(), "EPSG:4326");

    // Editing shows the map's own values, and saves it in its place.
    auto *table = child<QTableView>(page);
    // The table catches up with the store a little later, and the edit below needs its row.
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 1; }));
    expectModal<QVUXBackgroundMapDialog>([&](QVUXBackgroundMapDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Background Map");
        EXPECT_EQ(parameterWidget(*shownView(dialog), "LAYERS")->parameter()->value(),
                  "roads,rivers");
        // Opening a map for editing starts a detection by itself, without anything being typed.
        ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); }));
        typeText(child<QLineEdit>(dialog, "BackgroundMapName"), "Streets");
        click(saveButton(dialog));
    });
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    // Return on the current row opens the edit dialog announced above.
    QTest::keyClick(table, Qt::Key_Return);
    // Still one map: the edit replaced the entry with the same id and did not add a second.
    ASSERT_EQ(store.numBackgroundMaps(), 1);
    EXPECT_EQ(store.backgroundMap(saved.id()).name(), "Streets");
    EXPECT_EQ(store.backgroundMap(saved.id()).directives(), saved.directives());
}

TEST(BackgroundMapDialog, OnlyTheLatestDetectionCountsAndShowsItsLog)
{
    LoopbackHttpServer server;
    QSemaphore release;
    server.routeTo("/slow", [&](const LoopbackHttpServer::Request &) {
        // Holds the answer back until the test releases it, so that the first detection is still
        // running when the second begins.
        release.acquire();
        return kTile;
    });
    // The server's thread must not wait for ever, whatever fails.
    const auto releaseAll = qScopeGuard([&] { release.release(100); });
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapDialog dialog(&store, {});
    show(dialog);
    chooseSource(dialog, "WMS");
    fillIn(dialog, "LAYERS", "roads");
    typeValue(parameterWidget(*shownView(dialog), "DATASET"), server.url("/slow"));
    // Waits until the request has reached the server; typing the second address any sooner might
    // replace a detection that had not yet begun.
    ASSERT_TRUE(waitUntil([&] { return !server.requests("/slow").isEmpty(); }));
    EXPECT_FALSE(saveButton(dialog)->isEnabled()) << "a detection runs";

    // The slow one is aborted; its late end must leave the new one's outcome and log alone.
    // The slow server's thread waits, so another one answers.
    const LoopbackHttpServer empty;
    typeValue(parameterWidget(*shownView(dialog), "DATASET"), empty.url("/missing"));
    ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); }));
    release.release(100);
    // Once no worker is left, the first detection has ended as well. Settling then handles its
    // late signals, so the checks below would see any trace it left.
    ASSERT_TRUE(waitUntil([&] { return workerProcesses().isEmpty(); }));
    settle();
    EXPECT_TRUE(coordSysLabel(dialog)->text().startsWith("Please verify the parameters."));
    EXPECT_FALSE(saveButton(dialog)->isEnabled());

    expectModal<QVUXLogDialog>([](QVUXLogDialog &log) {
        EXPECT_EQ(log.windowTitle(), "Add Background Map - Log Window");
        EXPECT_TRUE(log.logText().contains("Unable to read a tile")) << log.logText();
        // The log belongs to the second detection, so the address of the first must not appear in
        // it.
        EXPECT_FALSE(log.logText().contains("/slow")) << log.logText();
    });
    emit coordSysLabel(dialog)->linkActivated("#showLog");
}

TEST(BackgroundMapDialog, CutsALongNameAtACharacterBoundary)
{
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapDialog dialog(&store, {});
    auto *name = child<QLineEdit>(dialog, "BackgroundMapName");
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The limit is 256 UTF-16 units, and the smiley takes two of them. After 255 letters it would
    // end at 257, so it is dropped whole and 255 letters remain. After 254 letters it ends at
    // exactly 256 and stays, while the "b" behind it goes.
    const struct
    {
        QString typed;
        QString saved;
    } cases[] = {
        {QString(300, 'a'), QString(256, 'a')},
        {QString(255, 'a') + smiley + "b", QString(255, 'a')},
        {QString(254, 'a') + smiley + "b", QString(254, 'a') + smiley},
        {"Rivers", "Rivers"},
    };
    for (const auto &each : cases) {
        name->setText(each.typed);
        EXPECT_EQ(dialog.result().name(), each.saved) << each.typed.size();
    }
}

// The list changes while the menu is open. A map that sorts first moves "Roads" from row 0 to row
// 1, and Duplicate must still act on "Roads", not on whatever is in row 0 by then.
TEST(BackgroundMapPage, DuplicatesTheMapThatTheMenuWasOpenedOn)
{
    QVUXBackgroundMapSettings store;
    const QVUXBackgroundMap roads = mapOf("WMTS", "https://maps.example/wmts.xml");
    store.save(roads);
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    auto *table = child<QTableView>(page);
    table->setFocus();
    table->selectRow(0);

    QStringList offered;
    expectModal<QVUXBackgroundMapDialog>([&](QVUXBackgroundMapDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add Background Map");
        EXPECT_EQ(child<QComboBox>(dialog, "BackgroundFormats")->currentData(), "WMTS");
        EXPECT_EQ(parameterWidget(*shownView(dialog), "DATASET")->parameter()->value(),
                  roads.dataset());
        EXPECT_TRUE(dialog.result().name().startsWith("WMTS: ")) << dialog.result().name();
        // The copy takes over the format and the dataset but gets an id of its own, so saving it
        // could not overwrite the original.
        EXPECT_NE(dialog.result().id(), roads.id());
        clickCancel(dialog);
    });
    // The request for the menu below does not return while the menu is open, so this part is
    // queued first and runs from the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction *action : menu->actions())
            offered << action->text();
        // Another program adds a map that sorts first, and the list is rebuilt meanwhile.
        QVUXBackgroundMapSettings other;
        other.save(mapOf("GEOJSON", "/data/a.json"));
        // The new row must be in the page's table before an entry is chosen; otherwise the change
        // of rows would not be tested.
        ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == 2; }));
        // The separator counts as an action, so index 2 is "Duplicate...".
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit table->customContextMenuRequested(table->visualRect(table->model()->index(0, 0)).center());
    settle();
    EXPECT_EQ(offered, QStringList({"Edit...", "", "Duplicate...", "Remove"}));
    // The copy was cancelled, so the two maps are "Roads" and the one added from outside.
    EXPECT_EQ(store.numBackgroundMaps(), 2);
}

TEST(BackgroundMapPage, OpensTheAddDialogAskedForOnceItShows)
{
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMapSettingsPage page(&store);
    // The page is not visible yet and no dialog has been announced, so the request has to wait
    // until the page is shown.
    page.showDialog(qvuxbm::Add);
    expectModal<QVUXBackgroundMapDialog>([](QVUXBackgroundMapDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add Background Map");
        clickCancel(dialog);
    });
    show(page);
    settle();
    // Hiding and showing the page again must not open the dialog a second time: the request is
    // used up by the first showing.
    page.hide();
    page.show();
    settle();
    EXPECT_EQ(store.numBackgroundMaps(), 0);
}

// A path is one path whatever it holds: shown whole, its system detected, saved as it was.
TEST(BackgroundMapDialog, AMapOfAnotherReaderKeepsItsPathWholeThroughOthers)
{
    // The names bring spaces, letters beyond ASCII, a comma, quotes and a leading dash, which
    // could be taken for separators or for an option on the way to the worker.
    for (const char *name :
         {"Kleine Karte ü.geojson", "a,b.geojson", "say \"hi\".geojson", "-dash ß.geojson"}) {
        QVUXBackgroundMapSettings store;
        QVUXBackgroundMap map = mapOf("GEOJSON", writeParks(QString::fromUtf8(name)));
        // Without directives the path stands in the dataset alone. In the line that mapOf writes,
        // the comma in "a,b.geojson" would look like a separator between values.
        map.setDirectives({});
        store.save(map);
        QVUXBackgroundMapDialog dialog(&store, map);
        show(dialog);
        ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); })) << name;
        EXPECT_EQ(coordSysLabel(dialog)->text(), "Coordinate System: EPSG:4326. ") << name;
        EXPECT_TRUE(saveButton(dialog)->isEnabled()) << name;
        EXPECT_EQ(dialog.result().dataset(), map.dataset()) << name;
    }
}

TEST(BackgroundMapDialog, AMapOfAnotherReaderIsEditedThroughOthers)
{
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMap parks = mapOf("GEOJSON", writeParks());
    parks.setDirectives({});
    store.save(parks);
    QVUXBackgroundMapDialog dialog(&store, parks);
    show(dialog);
    EXPECT_EQ(child<QComboBox>(dialog, "BackgroundFormats")->currentText(), "Others");
    ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); }));
    EXPECT_EQ(coordSysLabel(dialog)->text(), "Coordinate System: EPSG:4326. ");
    screenshot(dialog);

    const QVUXBackgroundMap edited = dialog.result();
    EXPECT_EQ(edited.id(), parks.id());
    EXPECT_EQ(edited.name(), "Roads");
    // "Others" is just the entry shown in the box; the result keeps the format's own code.
    EXPECT_EQ(edited.format(), "GEOJSON");
    EXPECT_EQ(edited.dataset(), parks.dataset());
    EXPECT_EQ(edited.coordSys(), "EPSG:4326");

    // The format's long name shows whole: with the cursor at its end, the text has not scrolled.
    auto *picker = dialog.findChild<QVUXParameterFormatPick *>();
    ASSERT_TRUE(picker);
    QLineEdit *format = picker->lineEdit();
    ASSERT_EQ(format->text(), "GeoJSON (Geographic JavaScript Object Notation)");
    // A line edit scrolls its text as it paints.
    format->setCursorPosition(0);
    format->repaint();
    // Notes the cursor's place before the first letter, to compare it with its place after the
    // last one.
    const int start = format->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    format->end(false);
    format->repaint();
    // The cursor must have moved by the full width of the text, give or take a pixel. If a text of
    // 300 pixels stood in a field of 200, the field would scroll and the cursor would move by less
    // than 200.
    EXPECT_NEAR(format->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - start,
                format->fontMetrics().horizontalAdvance(format->text()), 1);
}

TEST(BackgroundMapPage, AnEditThatCannotBeWrittenIsToldAndNotShown)
{
    QVUXBackgroundMapSettings store;
    QVUXBackgroundMap parks = mapOf("GEOJSON", writeParks());
    parks.setDirectives({});
    store.save(parks);
    QVUXBackgroundMapSettingsPage page(&store);
    show(page);
    auto *table = child<QTableView>(page);

    // An optional, so that the full disk can begin inside the dialog's lambda and end after the
    // dialog has closed.
    std::optional<FullDisk> full;
    expectModal<QVUXBackgroundMapDialog>([&](QVUXBackgroundMapDialog &dialog) {
        ASSERT_TRUE(waitUntil([&] { return detectionEnded(dialog); }));
        typeText(child<QLineEdit>(dialog, "BackgroundMapName"), "Parks");
        // The disk fills up only after the detection has ended and the name is typed, so saving is
        // the one step that meets it.
        full.emplace();
        expectMessage("The background map 'Parks' could not be saved.");
        click(saveButton(dialog));
    });
    child<QVUXBackgroundMapSettingsWidget>(page)->showDialog(qvuxbm::Edit,
                                                             table->model()->index(0, 0));
    full.reset();
    // The table still shows the old name, so a change that was not stored is not displayed either.
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "Roads");
    // A new settings object is asked, so the answer does not rest on what the first one holds in
    // memory.
    EXPECT_EQ(QVUXBackgroundMapSettings().backgroundMap(parks.id()).name(), "Roads");
}
