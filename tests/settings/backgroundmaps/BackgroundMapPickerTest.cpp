/*
 * Checks the background map combo box on its own and as the widgets that one action puts into
 * several toolbars. Entries are picked mostly with arrow keys, so each step on the way counts as a
 * pick and sends its signal. Signal spies show what is reported, and the store shows which pick is
 * remembered. The action ties its pickers together: a pick in one moves the others, while the
 * action reports it once.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapPickerWidgetAction.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QToolBar>

using namespace vuxtest;

namespace {

// Returns the saved record so that a test can compare its id with what the picker reports.
QVUXBackgroundMap saveMap(QVUXBackgroundMapSettings &store, const QString &name)
{
    QVUXBackgroundMap map;
    map.setId(QUuid::createUuid());
    map.setName(name);
    map.setFormat("GEOJSON");
    store.save(map);
    return map;
}

QComboBox *comboOf(const QWidget &picker)
{
    return child<QComboBox>(picker, "BackgroundMapPicker_ComboBoxPicker");
}

/// Moves the selection of \a picker to the entry \a text, one arrow key at a time.
void pick(QWidget &picker, const QString &text)
{
    QComboBox *combo = comboOf(picker);
    combo->setFocus();
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << text;
    // The direction is settled once, from the starting entry. Going from entry 0 to entry 2 takes
    // two presses of Down and picks entry 1 on the way.
    const Qt::Key key = target > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    while (combo->currentIndex() != target && combo->currentText() != text) {
        // Kept to see whether the key moved the selection. Without that check, an entry that never
        // stays current would keep the loop running.
        const int before = combo->currentIndex();
        QTest::keyClick(combo, key);
        // A command entry sends its signal and puts the selection back.
        if (combo->currentIndex() == before)
            return;
    }
}

} // namespace

TEST(BackgroundMapPicker, OffersTheStoredMapsAndRemembersThePick)
{
    QVUXBackgroundMapSettings store;
    QWidget window;
    auto *picker = new QVUXBackgroundMapPicker(&store, &window);
    show(window);
    EXPECT_FALSE(comboOf(*picker)->isVisible()) << "nothing to pick from";

    // "Streets" is saved first but listed after "Relief", so the entries follow the names and not
    // the order of saving.
    const QVUXBackgroundMap streets = saveMap(store, "Streets");
    saveMap(store, "Relief");
    picker->setToLastBackgroundMap();
    QComboBox *combo = comboOf(*picker);
    ASSERT_TRUE(combo->isVisible());
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The empty entry is the separator between the maps and the commands.
    EXPECT_EQ(entries, QStringList({"Background map off", "Relief", "Streets", "",
                                    "Add new background map...", "Manage background maps..."}));

    QSignalSpy picked(picker, &QVUXBackgroundMapPicker::backgroundMapPicked);
    // Nothing is remembered yet, so the picker starts on the off entry and passes "Relief" on its
    // way to "Streets", which makes two signals.
    pick(*picker, "Streets");
    ASSERT_EQ(picked.size(), 2) << "each arrow key picks the next map";
    EXPECT_EQ(picked.last()[0].value<QVUXBackgroundMap>().id(), streets.id());
    EXPECT_EQ(store.lastBackgroundMap(), streets.id());
    EXPECT_EQ(QVUXBackgroundMapSettings().lastBackgroundMap(), streets.id());

    // The command entries report themselves and leave the map chosen.
    QSignalSpy add(picker, &QVUXBackgroundMapPicker::addBackgroundMapPicked);
    QSignalSpy manage(picker, &QVUXBackgroundMapPicker::manageBackgroundMapsPicked);
    // One press goes from "Streets" at index 2 to the add command at index 4, because the
    // separator at index 3 cannot be selected.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(add.size(), 1);
    EXPECT_EQ(combo->currentText(), "Streets");
    // Setting the index from code works like a key press here: the command is reported and the map
    // comes back.
    combo->setCurrentIndex(combo->findText("Manage background maps..."));
    EXPECT_EQ(manage.size(), 1);
    EXPECT_EQ(combo->currentText(), "Streets");

    QSignalSpy off(picker, &QVUXBackgroundMapPicker::noBackgroundMapPicked);
    pick(*picker, "Background map off");
    EXPECT_EQ(off.size(), 1);
    EXPECT_TRUE(store.lastBackgroundMap().isNull());
    EXPECT_TRUE(picker->currentBackgroundMap().isNull());
}

TEST(BackgroundMapPicker, ShowsALongNameCutInTheMiddleAndANewNameAtOnce)
{
    QVUXBackgroundMapSettings store;
    // The name has 123 characters. Its end must stay readable, which is why the text is checked
    // for both "END" and the ellipsis.
    QVUXBackgroundMap map = saveMap(store, QString(120, 'x') + "END");
    QVUXBackgroundMapPicker picker(&store);
    picker.setCurrentBackgroundMap(map);
    QComboBox *combo = comboOf(picker);
    // Taken while the long name shows, as the limit that the width must fall below after the
    // renaming.
    const int shortWidth = combo->maximumWidth();
    EXPECT_THAT(combo->currentText().toStdString(), testing::EndsWith("END"));
    EXPECT_THAT(combo->currentText().toStdString(), testing::HasSubstr("…"));

    map.setName("Short");
    store.save(map);
    // Hands the picker the map it already has, so the new name can come only from the store.
    picker.setCurrentBackgroundMap(picker.currentBackgroundMap());
    EXPECT_EQ(combo->currentText(), "Short");
    EXPECT_EQ(picker.currentBackgroundMap().name(), "Short");
    EXPECT_LT(combo->maximumWidth(), shortWidth) << "the combo shrinks with its entry";
}

TEST(BackgroundMapPickerWidgetAction, KeepsEveryPickerOnTheSameMap)
{
    QVUXBackgroundMapSettings store;
    const QVUXBackgroundMap first = saveMap(store, "First");
    const QVUXBackgroundMap second = saveMap(store, "Second");
    store.setLastBackgroundMap(first.id());

    QWidget window;
    // Declared after their parent, the toolbars are destroyed before it and leave its list of
    // children, so the window does not delete them a second time.
    QToolBar top(&window), bottom(&window);
    QVUXBackgroundMapPickerWidgetAction action(&store);
    // Set before any picker exists, so it must carry over to pickers made later. The change near
    // the end covers those already made.
    action.setText(QVUXBackgroundMapPicker::OffItem, "No map");
    top.addAction(&action);
    bottom.addAction(&action);
    show(window);
    ASSERT_EQ(action.associatedWidgets().size(), 2 + 0);
    auto *upper = qobject_cast<QVUXBackgroundMapPicker *>(top.widgetForAction(&action));
    auto *lower = qobject_cast<QVUXBackgroundMapPicker *>(bottom.widgetForAction(&action));
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(comboOf(*lower)->currentText(), "First");
    EXPECT_EQ(comboOf(*lower)->itemText(0), "No map");
    screenshot(window);

    QSignalSpy picked(&action, &QVUXBackgroundMapPickerWidgetAction::backgroundMapPicked);
    pick(*upper, "Second");
    // Both pickers move but only one signal comes out: the one that follows must not report a pick
    // of its own.
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(comboOf(*lower)->currentText(), "Second");

    QSignalSpy off(&action, &QVUXBackgroundMapPickerWidgetAction::noBackgroundMapPicked);
    pick(*lower, "No map");
    EXPECT_EQ(off.size(), 1);
    EXPECT_EQ(comboOf(*upper)->currentText(), "No map");

    // A picker made later starts on the action's own map, not on the last pick.
    QToolBar third(&window);
    third.addAction(&action);
    third.show();
    auto *later = qobject_cast<QVUXBackgroundMapPicker *>(third.widgetForAction(&action));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(comboOf(*later)->currentText(), "First");

    action.setText(QVUXBackgroundMapPicker::OffItem, "Map off");
    for (auto *picker : {upper, lower, later})
        EXPECT_EQ(comboOf(*picker)->itemText(0), "Map off");
    EXPECT_EQ(action.text(QVUXBackgroundMapPicker::OffItem), "Map off");
    // The second map has to be in the store, but its returned record is not read.
    Q_UNUSED(second);
}
