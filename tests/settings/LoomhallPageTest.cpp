/*
 * Operates the Loomhall options page with clicks and keys and checks what ends up in the two
 * settings stores. A test seeds keys with writeSetting, hands runOptions a lambda that works the
 * open dialog, and reads the keys back once that call has returned. The lambda has to end with
 * clickOk or clickCancel, because the dialog is modal and the checks after runOptions rely on it
 * being closed. Message boxes are announced with expectMessage before the click that raises them.
 */
#include "OptionsFixture.h"

#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "settings/LMHSettingsLoomhall.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

using namespace vuxtest;
using namespace optionstest;

namespace {

LMHSettingsLoomhall *loomhallPage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsLoomhall>(dialog, "Loomhall");
}

// Clicks at x 30, y 8 of the box, near its top left corner, and requires it to be open afterwards.
// ASSERT_TRUE and FAIL leave by a plain return, which needs a void function, so a failure ends
// openBox but not the lambda that called it.
void openBox(QWidget &page, const QString &title)
{
    for (auto *box : page.findChildren<QVUXDisclosureGroupBox *>()) {
        if (box->title() == title) {
            QTest::mouseClick(box, Qt::LeftButton, {}, {30, 8});
            ASSERT_TRUE(box->isOpen());
            return;
        }
    }
    FAIL() << "no box " << title;
}

// Stored text is matched with its case: "Data" finds its own entry, whereas "data" and "1" both
// show "Last Workspace Directory". Showing a substitute must not count as an edit, so OK has to
// leave the odd value as it is.
TEST(LoomhallPage, ChoosesEntriesByTheirStoredData)
{
    const struct
    {
        QString key;
        QVariant stored;
        QString box;
        QString shown;
    } cases[] = {
        {"Start Page In Front Interval", "7", "startTab", "Once per Week"},
        {"Start Page In Front Interval", "3", "startTab", "Automatically"},
        {"Default Save Directory Type For New Workspaces", "Data", "savePathDir",
         "Last Data Directory"},
        {"Default Save Directory Type For New Workspaces", "data", "savePathDir",
         "Last Workspace Directory"},
        {"Default Save Directory Type For New Workspaces", "1", "savePathDir",
         "Last Workspace Directory"},
    };
    for (const auto &[key, stored, box, shown] : cases) {
        writeSetting(key, stored);
        // C++17 lambdas cannot capture structured bindings, so box and shown are copied through
        // init captures.
        runOptions([&, box = box, shown = shown](OptionsDialog &dialog) {
            EXPECT_EQ(child<QComboBox>(*loomhallPage(dialog), box)->currentText(), shown) << box;
            clickOk(dialog);
        });
        EXPECT_EQ(setting(key), stored) << "opening and OK rewrote " << key;
    }

    // The loop leaves "3" and "1" stored under the two keys, so both choices below are real
    // changes.
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        choose(child<QComboBox>(*page, "startTab"), "Once per Day");
        choose(child<QComboBox>(*page, "savePathDir"), "Last Data Directory");
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Start Page In Front Interval").toString(), "1");
    EXPECT_EQ(setting("Default Save Directory Type For New Workspaces").toString(), "Data");
}

// One key holds both controls: 0 means that the check box is off, another number is the interval.
// Ticking the box and typing 12 makes Apply store 12; unticking it makes OK store 0, although 12
// was entered before.
TEST(LoomhallPage, AutosaveRecoveryStoresZeroWhileItIsOff)
{
    writeSetting("Recovery File Save Time", 0);
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        auto *recovery = child<QCheckBox>(*page, "AutosaveRecovery");
        auto *interval = child<QSpinBox>(*page, "RecoveryInterval");
        EXPECT_FALSE(recovery->isChecked());
        EXPECT_FALSE(interval->isEnabled());
        // Filling the page from the store must not count as a change.
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());

        click(recovery);
        EXPECT_TRUE(interval->isEnabled());
        typeNumber(interval, "12");
        click(button(dialog, QDialogButtonBox::Apply));
        EXPECT_EQ(setting("Recovery File Save Time").toInt(), 12);

        click(recovery);
        EXPECT_FALSE(interval->isEnabled());
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Recovery File Save Time").toInt(), 0);
}

// On a small screen a long check box text wraps: the box grows in height to show all of it, and a
// click on its last line still toggles it.
TEST(LoomhallPage, ALongCheckBoxTextWrapsOnASmallScreen)
{
    runOptions([](OptionsDialog &dialog) {
        dialog.resize(800, 600);
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        settle();
        QAbstractButton *warn = button(
            *page, "Warn when opening a workspace last saved in an earlier version of Loomhall");
        const QFontMetrics metrics = warn->fontMetrics();
        // The premise of the test: if the text fitted on one line, the height check below would
        // say nothing about wrapping.
        ASSERT_LT(warn->width(), metrics.horizontalAdvance(warn->text()));
        EXPECT_GE(warn->height(), 2 * metrics.lineSpacing());
        const bool checked = warn->isChecked();
        // Three pixels above the bottom edge lies in the last line of the wrapped text.
        QTest::mouseClick(warn, Qt::LeftButton, {}, {30, warn->height() - 3});
        EXPECT_NE(warn->isChecked(), checked);
        clickCancel(dialog);
    });
}

// A page of wrapping texts ends where its last widget ends, however narrow its words let it be.
TEST(LoomhallPage, ScrolledToTheEndShowsItsLastButton)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        // A QScrollArea holds its widget inside a viewport, so the area is the page's grandparent.
        auto *scroller = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        ASSERT_TRUE(scroller);
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        settle();
        // visibleRegion leaves out what the viewport clips, so it would be empty if the scroll
        // range ended above the button.
        EXPECT_FALSE(child<QPushButton>(*page, "ResetWarnings")->visibleRegion().isEmpty())
            << "the page is " << page->height() << " high";
        clickOk(dialog);
    });
}

TEST(LoomhallPage, StoresEachSettingInItsOwnForm)
{
    // With "External" stored the box starts ticked, so the click must store the other word,
    // "Embedded", and not a boolean.
    writeSetting("Scryglass", "External");
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        auto *scryglass = button(*page, "Inspect with Scryglass when Visual Preview window closed");
        EXPECT_TRUE(scryglass->isChecked());
        click(scryglass);
        click(button(*page, "Improve VUX by reporting usage statistics anonymously to Dorvane "
                            "Software."));
        openBox(*page, "Transformer Options");
        click(button(*page, "Select all input ports"));
        // Not clicked here, yet "First Unused Port" is expected in the store below, because OK
        // also writes the defaults shown.
        EXPECT_TRUE(button(*page, "Select first unused output port")->isChecked());
        click(button(*page, "Use Drag-and-Insert Transformers"));
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Scryglass").toString(), "Embedded");
    EXPECT_EQ(setting("Input Port Selection").toString(), "All Ports");
    EXPECT_EQ(setting("Output Port Selection").toString(), "First Unused Port");
    EXPECT_EQ(setting("Drag And Insert Transformer").toString(), "false");
    // The statistics switch lies where the statistics tracker reads it.
    EXPECT_EQ(setting("Statistics/enabled", Store::Product).toString(), "No");
    // The fallback passed is true, so false can only come from the stored "No".
    EXPECT_FALSE(QVUXSettingsMgr::GetSettingBool("Statistics/enabled", true));
    EXPECT_FALSE(hasSetting("Statistics/enabled"));
}

// "No" must leave the setting off: had it stored true, the click in the "Yes" round would untick
// the box and the check for "true" would fail.
TEST(LoomhallPage, AsksBeforeAllowingReaderFeatureTypeEditing)
{
    for (const QString &answer : QStringList{"No", "Yes"}) {
        runOptions([answer](OptionsDialog &dialog) {
            LMHSettingsLoomhall *page = loomhallPage(dialog);
            openBox(*page, "Reader/Writer Options");
            expectMessage("Editing reader feature types may make your workspace inoperable",
                          answer);
            click(button(*page, "Allow Reader Feature Type editing"));
            clickOk(dialog);
        });
    }
    EXPECT_EQ(setting("Allow Source Feature Type Editing").toString(), "true");

    // A stored true is shown without asking.
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsLoomhall *page = loomhallPage(dialog);
        openBox(*page, "Reader/Writer Options");
        auto *box = button(*page, "Allow Reader Feature Type editing");
        EXPECT_TRUE(box->isChecked());
        clickCancel(dialog);
    });
}

// The button changes the store directly instead of waiting for OK, so the key is gone although the
// dialog is cancelled. Answering "No" first shows that the question alone removes nothing.
TEST(LoomhallPage, ResetsWarningDialogsAtOnceEvenWhenCancelled)
{
    writeSetting("Dialog IDs to Skip", QStringList{"a", "b"}, Store::Product);
    runOptions([](OptionsDialog &dialog) {
        QAbstractButton *reset = button(*loomhallPage(dialog), "Reset Warning Dialogs...");
        expectMessage("reset all warning messages", "No");
        click(reset);
        EXPECT_TRUE(hasSetting("Dialog IDs to Skip", Store::Product));
        expectMessage("reset all warning messages", "Yes");
        click(reset);
        clickCancel(dialog);
    });
    EXPECT_FALSE(hasSetting("Dialog IDs to Skip", Store::Product));
    EXPECT_EQ(setting("Show Unexpected Input Dialog", Store::Product).toString(), "true");
}

TEST(LoomhallPage, SaysSoWhenTheWarningsCannotBeReset)
{
    // A folder where the file should be defeats even a user who may write anywhere.
    ASSERT_TRUE(QDir().mkpath(openStore(Store::Product)->fileName()));
    runOptions([](OptionsDialog &dialog) {
        // The first expectation answers the question, the second the error that follows it; both
        // have to be in place before the single click that leads to them.
        expectMessage("reset all warning messages", "Yes");
        expectMessage("The warning messages could not be reset.");
        click(button(*loomhallPage(dialog), "Reset Warning Dialogs..."));
        clickCancel(dialog);
    });
}

} // namespace
