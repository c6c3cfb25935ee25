/*
 * Covers the options dialog as a whole: what its buttons do to the stores, which page comes up,
 * and how it behaves when saving fails, on small screens and under other locales. Results are
 * compared key by key with setting, or as raw bytes with storeBytes where nothing at all may have
 * changed. The dialog opens through runOptions, except where a host has to be told of saved
 * changes; there expectModal and showLoomhallOptions are called directly, in that order.
 */
#include "OptionsFixture.h"

#include "settings/LMHSettingsCoordSys.h"
#include "settings/LMHSettingsLoomhall.h"
#include "settings/LMHSettingsWorkspace.h"
#include "settings/OptionsDialogBuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QWheelEvent>

using namespace vuxtest;
using namespace optionstest;

namespace {

/// Changes something on three pages, without saving.
void editThreePages(OptionsDialog &dialog)
{
    auto *loomhall = openPage<LMHSettingsLoomhall>(dialog, "Loomhall");
    // The click toggles, so the outcome depends on the value shown: a stored "false" becomes
    // "true", the default true becomes "false".
    click(button(*loomhall, "Enable Quick Connect"));
    auto *workspace = openPage<LMHSettingsWorkspace>(dialog, "Workspace Defaults");
    // The first spin box is the one kept under "Max Features to Log", where 17 is expected after
    // OK.
    typeNumber(workspace->findChildren<QSpinBox *>().first(), "17");
    auto *coordSys = openPage<LMHSettingsCoordSys>(dialog, "Coordinate Systems");
    choose(child<QComboBox>(*coordSys, "xform"), "USA Only");
    EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
}

// Showing a default and changing a value are separate matters: Apply stays disabled while the
// pages merely show defaults, yet OK writes them for keys that have no value. A stored 7 for "Max
// MRU" is kept, and a second OK changes no byte.
TEST(OptionsDialog, OkStoresTheDefaultsShownWhereNoValueIsStored)
{
    runOptions(clickCancel);
    // Cancel must not even create the files. Each missing file gives "(none)" and a zero byte, 7
    // bytes, so 14 for the two. The length is passed because QByteArray would otherwise stop at
    // the first zero byte.
    EXPECT_EQ(storeBytes(), QByteArray("(none)\0(none)\0", 14));

    // A host reading a key afterwards finds what the page showed.
    writeSetting("Max MRU", 7);
    runOptions([](OptionsDialog &dialog) {
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Max MRU").toInt(), 7);
    EXPECT_EQ(setting("Quick Connect").toString(), "true");
    EXPECT_TRUE(hasSetting("Max Features to Log"));
    EXPECT_TRUE(hasSetting("CoordSys/NAD2783 Datum Shift"));

    const QByteArray written = storeBytes();
    runOptions(clickOk);
    EXPECT_EQ(storeBytes(), written);
}

TEST(OptionsDialog, PressingOkOrCancellingLeavesStoredValues)
{
    writeSetting("Max MRU", 7);
    writeSetting("Quick Connect", "false");
    writeSetting("Unrelated", "kept as it is");
    writeSetting("CoordSys/NAD2783 Datum Shift", "canada only");
    writeSetting("Statistics/enabled", "true", Store::Product);
    runOptions(clickOk);
    // Taken after a first OK, which fills in the defaults of keys without a value; compared with
    // the seeded files, the next OK would seem to have changed something.
    const QByteArray before = storeBytes();
    runOptions(clickOk);
    EXPECT_EQ(storeBytes(), before);

    runOptions([](OptionsDialog &dialog) {
        editThreePages(dialog);
        clickCancel(dialog);
    });
    EXPECT_EQ(storeBytes(), before);

    runOptions([](OptionsDialog &dialog) {
        editThreePages(dialog);
        clickOk(dialog);
    });
    // It started as "false", so the toggle gives "true". "Max MRU" and "Unrelated" were not edited
    // and must survive the save.
    EXPECT_EQ(setting("Quick Connect").toString(), "true");
    EXPECT_EQ(setting("Max Features to Log").toInt(), 17);
    // The list says "USA Only", but the key holds the lower-case form.
    EXPECT_EQ(setting("CoordSys/NAD2783 Datum Shift").toString(), "usa only");
    EXPECT_EQ(setting("Max MRU").toInt(), 7);
    EXPECT_EQ(setting("Unrelated").toString(), "kept as it is");
}

TEST(OptionsDialog, KeepsWhatAnotherProgramStoredMeanwhile)
{
    writeSetting("Max MRU", 7);
    runOptions([](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsLoomhall>(dialog, "Loomhall");
        // Changes the store behind the open dialog, which came up with 7. If OK wrote back each
        // value on the page and not just the edited one, 7 would replace this 3.
        writeSetting("Max MRU", 3);
        writeSetting("Dialog IDs to Skip", "import", Store::Product);
        click(button(*page, "Enable Quick Connect"));
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Quick Connect").toString(), "false");
    EXPECT_EQ(setting("Max MRU").toInt(), 3);
    EXPECT_EQ(setting("Dialog IDs to Skip", Store::Product).toString(), "import");
}

TEST(OptionsDialog, ApplySavesAndTellsTheHost)
{
    // A QAction serves as a ready-made receiver: calling its trigger() slot emits triggered, which
    // the spy counts.
    QAction host;
    const QSignalSpy applied(&host, &QAction::triggered);
    // runOptions would not do here, since it passes nullptr for the receiver and its slot.
    expectModal<OptionsDialog>([&](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsLoomhall>(dialog, "Loomhall");
        click(button(*page, "Autosave workspace before running translation"));
        click(button(dialog, QDialogButtonBox::Apply));
        EXPECT_EQ(setting("Save on run").toString(), "true");
        // Checked inside the callback, as the host must hear of Apply while the dialog is still
        // open.
        EXPECT_EQ(applied.size(), 1);
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());

        // Restoring the defaults of the page in front brings back the default, unsaved.
        click(button(dialog, QDialogButtonBox::RestoreDefaults));
        EXPECT_FALSE(button(*page, "Autosave workspace before running translation")->isChecked());
        EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        EXPECT_EQ(setting("Save on run").toString(), "true");
        clickOk(dialog);
    });
    showLoomhallOptions(nullptr, 0, 0, &host, SLOT(trigger()));
    // One call came from Apply, the other from OK, which saved the restored default.
    EXPECT_EQ(applied.size(), 2);
    EXPECT_EQ(setting("Save on run").toString(), "false");
}

TEST(OptionsDialog, OpensAtThePageAskedForWithoutTheExcludedOnes)
{
    const QStringList all = {"Loomhall",
                             "Translation",
                             "Workspace Defaults",
                             "Appearance",
                             "Toolbar",
                             "Default Paths",
                             "Network Proxy",
                             "Coordinate Systems",
                             "Database Connections",
                             "Web Connections",
                             "VUX Packages",
                             "Background Maps"};
    QStringList withoutToolbar = all;
    withoutToolbar.removeOne("Toolbar");
    QStringList withoutTranslation = all;
    withoutTranslation.removeOne("Translation");
    // "Background Maps" is the last of the 12 titles, so the first 11 remain.
    const QStringList withoutMaps = all.mid(0, all.size() - 1);
    const struct
    {
        int pageId;
        // Takes the same page constants as pageId, combined with | to leave out several; 0 leaves
        // out none.
        int excluded;
        /// The page that comes up.
        QString shown;
        QStringList titles;
    } cases[] = {
        {kOptionsToolbarPage, 0, "Toolbar", all},
        {kOptionsTranslationPage, 0, "Translation", all},
        // The page after a left-out page takes its place.
        {kOptionsToolbarPage, kOptionsToolbarPage, "Default Paths", withoutToolbar},
        {kOptionsTranslationPage, kOptionsTranslationPage, "Workspace Defaults",
         withoutTranslation},
        {kOptionsToolbarPage, kOptionsTranslationPage, "Toolbar", withoutTranslation},
        {kOptionsBackgroundMapsPage, 0, "Background Maps", all},
        {kOptionsBackgroundMapsPage, kOptionsToolbarPage, "Background Maps", withoutToolbar},
        {kOptionsPackagesPage, kOptionsBackgroundMapsPage, "VUX Packages", withoutMaps},
        {kOptionsPackagesPage, 0, "VUX Packages", all},
        {kOptionsPackagesPage, kOptionsToolbarPage, "VUX Packages", withoutToolbar},
        // Ids of no page open the first.
        {3, 0, "Loomhall", all},
        {16, 0, "Loomhall", all},
    };
    for (const auto &[pageId, excluded, shown, titles] : cases) {
        // The position counts in the shortened list. Without "Toolbar", "Default Paths" moves up
        // to 4, the place "Toolbar" has in the full list; without "Translation", "Toolbar" itself
        // moves from 4 to 3.
        const int index = static_cast<int>(titles.indexOf(shown));
        EXPECT_EQ(optionsPageIndexForId(pageId, excluded), index) << pageId << ' ' << excluded;
        runOptions(
            [&, index, titles = titles](OptionsDialog &dialog) {
                EXPECT_EQ(dialog.windowTitle(), "VUX Options");
                EXPECT_EQ(pageTitles(dialog), titles);
                EXPECT_EQ(dialog.currentIndex(), index);
                clickCancel(dialog);
            },
            pageId, excluded);
    }
}

TEST(OptionsDialog, ReopensAtThePageItClosedOn)
{
    // The dialog opens on the page that it last closed on in the process; this test needs a first.
    if (ranInAProcessOfItsOwn())
        return;
    QWidget host;
    show(host);
    runOptions(
        [&](OptionsDialog &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &host);
            EXPECT_EQ(dialog.currentIndex(), 0);
            // This page has index 9 of 12. Closing with Cancel is enough for it to be remembered.
            openPage<OptionsPage>(dialog, "Web Connections");
            screenshot(dialog);
            clickCancel(dialog);
        },
        0, 0, &host);
    runOptions([](OptionsDialog &dialog) {
        EXPECT_EQ(dialog.page(dialog.currentIndex())->title(), "Web Connections");
        clickCancel(dialog);
    });
    // With fewer pages, the remembered index lies past the end: the last page shows.
    runOptions(
        [](OptionsDialog &dialog) {
            // Twelve pages less the three left out make 9, so the remembered index 9 is one past
            // the last, 8.
            EXPECT_EQ(dialog.pageCount(), 9);
            EXPECT_EQ(dialog.currentIndex(), 8);
            clickCancel(dialog);
        },
        0, kOptionsToolbarPage | kOptionsPackagesPage | kOptionsBackgroundMapsPage);
}

TEST(OptionsDialog, SaysSoWhenASettingsFileCannotBeWritten)
{
    // A folder where the file should be defeats even a user who may write anywhere.
    const QString file = openStore(Store::Loomhall)->fileName();
    ASSERT_TRUE(QDir().mkpath(file));
    runOptions([](OptionsDialog &dialog) {
        auto *page = openPage<LMHSettingsLoomhall>(dialog, "Loomhall");
        click(button(*page, "Enable Quick Connect"));
        expectMessage("could not be saved: Loomhall");
        clickOk(dialog);
        // A failed save must keep the dialog open with its edits; Cancel then closes it so that
        // the modal call can return.
        EXPECT_TRUE(dialog.isVisible());
        clickCancel(dialog);
    });
}

TEST(OptionsDialog, OkOnAFullDiskFailsAndTheNextOkWithRoomStoresEveryPage)
{
    runOptions([](OptionsDialog &dialog) {
        editThreePages(dialog);
        {
            // Lives until the closing brace, so the first OK meets a full disk and the second one
            // has room again.
            const FullDisk full;
            expectMessage("could not be saved: ");
            clickOk(dialog);
        }
        EXPECT_TRUE(dialog.isVisible());
        // Nothing is edited between the two OKs: the failed save must leave the edits pending, or
        // this one would have nothing to store.
        clickOk(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(setting("Quick Connect").toString(), "false");
    // Opens the file by its name as INI, apart from the settings manager. The status would report
    // a format error if the failed write had left the file malformed.
    QSettings stored(openStore(Store::Loomhall)->fileName(), QSettings::IniFormat);
    EXPECT_EQ(stored.status(), QSettings::NoError);
    EXPECT_EQ(stored.value("Quick Connect").toString(), "false");
}

TEST(OptionsDialog, TheWheelChangesOnlyAFocusedInput)
{
    runOptions([](OptionsDialog &dialog) {
        auto *list = child<QListWidget>(dialog, "Pages");
        int inputs = 0;
        for (int i = 0; i < dialog.pageCount(); ++i) {
            OptionsPage *page = openPage<OptionsPage>(dialog, dialog.page(i)->title());
            QWidgetList fields;
            for (QAbstractSpinBox *box : page->findChildren<QAbstractSpinBox *>())
                fields.append(box);
            for (QComboBox *box : page->findChildren<QComboBox *>())
                fields.append(box);
            for (QWidget *field : std::as_const(fields)) {
                // A disabled field ignores the wheel anyway, and one hidden within its page is out
                // of reach, so counting either would prove nothing.
                if (!field->isVisibleTo(page) || !field->isEnabled())
                    continue;
                ++inputs;
                const auto shown = [field] {
                    if (auto *box = qobject_cast<QComboBox *>(field))
                        return box->currentText();
                    return static_cast<QAbstractSpinBox *>(field)->text();
                };
                const QString before = shown();
                // Focus goes back to the list for each field, so the field is not the focused
                // input when the event arrives.
                list->setFocus();
                // An angle of -120 is one notch of a common wheel. The event goes straight to the
                // field, so the position of the real mouse pointer does not matter.
                QWheelEvent event({2, 2}, field->mapToGlobal({2, 2}), {}, {0, -120}, Qt::NoButton,
                                  {}, Qt::NoScrollPhase, false);
                QApplication::sendEvent(field, &event);
                EXPECT_EQ(shown(), before)
                    << field->objectName().toStdString() << " on " << page->title().toStdString();
            }
        }
        // Keeps the test from passing because the loops found hardly any field to turn.
        EXPECT_GE(inputs, 9);
        EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        clickCancel(dialog);
    });
}

TEST(OptionsDialog, FitsASmallScreen)
{
    runOptions([](OptionsDialog &dialog) {
        const QSize screen = QVUXDialog::maximumVuxDialogSize(dialog.geometry().center());
        EXPECT_LE(dialog.width(), screen.width());
        EXPECT_LE(dialog.height(), screen.height());
        // The fixed limit of 1366 by 768 holds even when the tests run on a larger screen.
        EXPECT_LE(dialog.width(), 1366);
        EXPECT_LE(dialog.height(), 768);
        for (int i = 0; i < dialog.pageCount(); ++i) {
            // openPage throws if the page does not come up, so the walk also shows that each page
            // can be reached from the list.
            openPage<OptionsPage>(dialog, dialog.page(i)->title());
            screenshot(dialog);
        }
        clickCancel(dialog);
    });
}

TEST(OptionsDialog, ShowsNumbersInAsciiDigitsWhateverTheLocale)
{
    // A default-constructed QLocale holds the current default. It is put back at the end so that
    // later tests in the process do not run under German.
    const QLocale before;
    // A locale whose digits are not ASCII is expected to give way to the C locale, while German,
    // which writes ASCII digits, is kept.
    const struct
    {
        QLocale locale;
        QLocale shown;
    } cases[] = {
        {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()},
        {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Germany)},
    };
    for (const auto &[locale, shown] : cases) {
        // Has to come before the dialog opens, because widgets take up the default locale when
        // they are created.
        QLocale::setDefault(locale);
        runOptions([&, locale = locale, shown = shown](OptionsDialog &dialog) {
            int numbers = 0;
            for (int i = 0; i < dialog.pageCount(); ++i) {
                // Reads the pages by index without bringing them to the front, so boxes on pages
                // not in view are checked too.
                for (auto *box : dialog.page(i)->findChildren<QAbstractSpinBox *>()) {
                    ++numbers;
                    EXPECT_EQ(box->locale(), shown) << box->objectName().toStdString();
                    // isDigit accepts the decimal digits of other scripts: "2" is U+0032 and
                    // passes, the Arabic-Indic two, U+0662, lies above 0x7f and fails. Separators
                    // such as the German comma are no digits and pass.
                    for (const QChar c : box->text())
                        EXPECT_FALSE(c.isDigit() && c.unicode() > 0x7f)
                            << box->objectName().toStdString() << ": " << box->text().toStdString()
                            << " in " << locale.name().toStdString();
                }
            }
            EXPECT_GT(numbers, 0);
            clickCancel(dialog);
        });
    }
    QLocale::setDefault(before);
}

} // namespace
