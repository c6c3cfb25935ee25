/*
 * Drives the Appearance page of the options dialog through its widgets and then reads the settings
 * back. runOptions hands the open dialog to a lambda, which ends by clicking OK or Cancel; checks
 * of what was stored follow once it has returned. Message boxes and file choosers are announced
 * with expectMessage or pickFile before the click that opens them, because the lines after that
 * click already check its outcome. Some tests start a second run, to see the page load what the
 * first one stored, and two layout tests walk through the other pages as well.
 */
#include "settings/OptionsFixture.h"

#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "settings/appearance/LMHSettingsAppearance.h"
#include "settings/framework/CaptionLabel.h"
#include "settings/framework/OptionsPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <sys/stat.h>

using namespace vuxtest;
using namespace optionstest;

namespace {

LMHSettingsAppearance *appearancePage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsAppearance>(dialog, "Appearance");
}

// Announces a file chooser and answers it with the path. The path is captured by value, since the
// lambda runs after this function has returned.
void pickFile(const QString &path)
{
    expectModal<QFileDialog>([path](QFileDialog &chooser) {
        child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class. It is virtual, so the chooser's own handling of the typed name still runs.
        static_cast<QDialog &>(chooser).accept();
    });
}

// Lists the texts in order and keeps entries without text, so a gap in the box shows up as an
// empty string at its position.
QStringList entries(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

// Looks for the table first and the button second, because the palette table and the link style
// table both have a button named "import".
QAbstractButton *tableButton(QWidget &page, const QString &table, const QString &name)
{
    return child<QAbstractButton>(*child<QVUXParameterGuiLineTable>(page, table), name);
}

// The theme and the link styles are kept in the product store, which has to be named; the other
// settings read here go through the default of setting().
QString productSetting(const QString &key)
{
    return setting(key, Store::Product).toString();
}

} // namespace

TEST(AppearancePage, StoresEachChoiceInItsOwnForm)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        EXPECT_EQ(page->helpTopic(), "lmh_options_appearance");
        EXPECT_FALSE(page->icon().isNull());
        // The desktop's theme shows until the user chooses one.
        EXPECT_EQ(child<QRadioButton>(*page, "Dark")->isChecked(), QVUXSettingsMgr::DarkMode());
        EXPECT_FALSE(child<QGroupBox>(*page, "RestartWarning")->isVisible());
        auto *palette = child<QComboBox>(*page, "bkPalette");
        // A null QString compares equal to an empty one, so the fourth entry matches an item that
        // has no text.
        EXPECT_EQ(entries(*palette), QStringList({"Dorvane Software", "Earth Tones", "Pastel",
                                                  QString(), "User Defined Palette"}));
        EXPECT_EQ(palette->currentText(), "Dorvane Software");
        auto *routing = child<QComboBox>(*page, "routingStyle");
        EXPECT_EQ(routing->currentText(), "Curved");
        EXPECT_FALSE(routing->itemIcon(1).isNull());
        screenshot(dialog);
        choose(routing, "Straight");
        choose(child<QComboBox>(*page, "defaultSize"), "Fixed Width");
        clickOk(dialog);
    });
    // toInt() also gives 0 for a missing value, so this check alone cannot tell Straight from
    // nothing stored. The second run below, where Squared must be stored as 2, settles that a
    // number is written. The node size, in contrast, is stored as a word.
    EXPECT_EQ(setting("Object Connection Style").toInt(), 0);
    EXPECT_EQ(setting("Default Node Size").toString(), "FIXED");
    // The run left the palette box alone, yet its current choice is expected in the store after
    // OK.
    EXPECT_EQ(setting("Bookmark Palette").toString(), "Dorvane Software");
    // The desktop's theme needs no setting of its own.
    EXPECT_FALSE(hasSetting("Current Loomhall Theme", Store::Product));
    EXPECT_FALSE(QVUXSettingsMgr::FromJsonLinkStyles(productSetting("Link Styles")).isEmpty());

    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        choose(child<QComboBox>(*page, "routingStyle"), "Squared");
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Object Connection Style").toInt(), 2);
}

TEST(AppearancePage, WarnsOfARestartOnlyForChangesThatNeedOne)
{
    // With no theme stored the page follows the desktop, which may be dark. A stored "Default"
    // makes the test start from Light on any machine.
    writeSetting("Current Loomhall Theme", "Default", Store::Product);
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        auto *warning = child<QGroupBox>(*page, "RestartWarning");
        auto *deuteranopia = child<QCheckBox>(*page, "UseDeuteranopia");
        click(deuteranopia);
        EXPECT_FALSE(warning->isVisible()) << "deuteranopia alone needs no restart";
        click(child<QRadioButton>(*page, "Dark"));
        EXPECT_TRUE(warning->isVisible());
        // Choosing Dark both clears and disables the deuteranopia box, so the two cannot be
        // combined.
        EXPECT_FALSE(deuteranopia->isChecked());
        EXPECT_FALSE(deuteranopia->isEnabled());
        EXPECT_EQ(child<QComboBox>(*page, "defaultannot")->itemText(0), "Yellow");
        click(child<QRadioButton>(*page, "Light"));
        // Nothing has been applied yet, so going back to Light restores the starting theme and the
        // warning goes away.
        EXPECT_FALSE(warning->isVisible());
        click(child<QRadioButton>(*page, "Dark"));
        // The warning's text takes the box's width, not half of it.
        dialog.resize(1024, 600);
        settle();
        const auto *text = warning->findChildren<QLabel *>().last();
        // Compares widths after the resize has settled: in a box 800 pixels wide inside, the text
        // has to be wider than 600.
        EXPECT_GT(text->width(), warning->contentsRect().width() * 3 / 4);
        screenshot(dialog);
        click(button(dialog, QDialogButtonBox::Apply));
        // The same click hid the warning before Apply. Now the dark theme is stored, and returning
        // to Light must leave the warning up.
        click(child<QRadioButton>(*page, "Light"));
        EXPECT_TRUE(warning->isVisible()) << "a restart is still owed";
        // Cancel drops the Light choice made after Apply but not what Apply wrote, so the dark
        // theme is the one found in the store.
        clickCancel(dialog);
    });
    EXPECT_EQ(QVUXThemeSettings::themeName(), "DarkMode");
    EXPECT_EQ(setting("Default Annotation Color Dark").toString(), "73,76,2,200");

    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        EXPECT_TRUE(child<QRadioButton>(*page, "Dark")->isChecked());
        click(child<QRadioButton>(*page, "Light"));
        // Light has to be clicked first: under Dark this box is disabled, and a disabled box
        // ignores clicks.
        click(child<QCheckBox>(*page, "UseDeuteranopia"));
        clickOk(dialog);
    });
    // Light with deuteranopia is stored as one theme name, not as a theme plus a flag.
    EXPECT_EQ(productSetting("Current Loomhall Theme"), "Deuteranopia");
}

// The first colour lacks a name and a dark shade, the second lacks the default mark. The file goes
// through the import button into the table, is refused by OK for the missing name, and is stored
// once a name is filled in. The space in "Two words" checks that a name is not split into two
// cells.
TEST(AppearancePage, KeepsTheUsersPaletteWithAnUnnamedFirstColour)
{
    const QString file = writeFile(
        scratchPath("mine.json"),
        R"({"colors":[{"light":"10,20,30,255","default":false},{"name":"Two words","light":"40,50,60,255","dark":"1,2,3,255"}]})");
    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        auto *import = tableButton(*page, "CUSTOM_TABLE", "import");
        EXPECT_FALSE(import->isVisible());
        choose(child<QComboBox>(*page, "bkPalette"), "User Defined Palette");
        EXPECT_TRUE(import->isVisible());
        // The import button opens the chooser, so the answer has to be in place before the click.
        pickFile(file);
        click(import);
        // Every cell stays in its column; the missing name only holds OK back.
        const QList<PaletteColor> shown =
            QVUXSettingsMgr::FromJsonPalette(page->paletteToJson().toUtf8(), true);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].name, "");
        EXPECT_EQ(shown[0].light.first, 10);
        screenshot(*page);
        expectMessage("User defined bookmark palette contains invalid values");
        // This OK is refused and the dialog stays open, which is why the same page can be
        // corrected and OK clicked again.
        clickOk(dialog);
        auto *table = child<QVUXParameterGuiLineTable>(*page, "CUSTOM_TABLE");
        // Row 0, column 0 is the name of the first colour.
        table->parameterDataHandler()->setData(0, 0, "First");
        clickOk(dialog);
    });
    const QList<PaletteColor> stored = QVUXSettingsMgr::GetBookmarkPalette("Custom");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].name, "First");
    // The light shade is still 10 in its first channel, so filling in the name moved nothing in
    // that row.
    EXPECT_EQ(stored[0].light.first, 10);
    EXPECT_FALSE(stored[0].isDefault);
    EXPECT_EQ(stored[1].name, "Two words");
    EXPECT_EQ(stored[1].dark.third, 3);
    EXPECT_EQ(setting("Bookmark Palette").toString(), "Custom");
}

TEST(AppearancePage, ExportsWholeAndRefusesFilesThatAreNoStyles)
{
    // These 4096 bytes are there to be overwritten. The export is compared with the whole file
    // afterwards, so any old bytes left behind the new text would fail the test.
    const QString longer = writeFile(scratchPath("styles.json"), QByteArray(4096, 'x'));
    const QString empty = writeFile(scratchPath("empty.json"), "");
    // One byte more than 1 MiB, that is 1048577 spaces.
    const QString huge = writeFile(scratchPath("huge.json"), QByteArray(1024 * 1024 + 1, ' '));
    const QString fifo = scratchPath("pipe.json");
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does here, so an import that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString other =
        writeFile(scratchPath("other.json"), R"({"styles":[{"name":"Mine","light":"1,2,3,255"}]})");
    // Well-formed JSON with an empty list, which gets a message of its own instead of the one for
    // unreadable files.
    const QString none = writeFile(scratchPath("none.json"), R"({"styles":[]})");
    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        auto *exportButton = tableButton(*page, "LINK_STYLE_TABLE", "export");
        auto *import = tableButton(*page, "LINK_STYLE_TABLE", "import");
        pickFile(longer);
        expectMessage("already exists", "Yes");
        click(exportButton);
        EXPECT_EQ(readFile(longer), page->linkStylesToJson().toUtf8() + '\n');

        pickFile(scratchPath("no/such/folder/x.json"));
        expectMessage("Unable to open file");
        click(exportButton);

        // A full disk fails the export and leaves the file before whole.
        const QString kept = writeFile(scratchPath("kept ü.json"), "{}\n");
        pickFile(kept);
        expectMessage("already exists", "Yes");
        // Two boxes come from one click: the question about overwriting, answered with Yes, and
        // then the failure.
        expectMessage("Failed to write to file " + kept);
        {
            // The inner block ends the full disk right after the click, before the file is read
            // back and the imports begin.
            const FullDisk full;
            click(exportButton);
        }
        EXPECT_EQ(readFile(kept), "{}\n");

        // Taken before the refused imports and compared after them, to show that none of the four
        // changed the table.
        const QString before = page->linkStylesToJson();
        for (const QString &bad : {empty, fifo, huge}) {
            pickFile(bad);
            expectMessage("Unable to read file " + bad);
            click(import);
        }
        pickFile(none);
        expectMessage("No styles available in file");
        click(import);
        EXPECT_EQ(page->linkStylesToJson(), before);

        pickFile(other);
        click(import);
        const QList<QVUXLinkStyle> styles =
            QVUXSettingsMgr::FromJsonLinkStyles(page->linkStylesToJson());
        // The file holds one style and the table ends up with two: the default style stays first
        // and the imported "Mine" follows it.
        ASSERT_EQ(styles.size(), 2);
        EXPECT_EQ(styles[0].name, QVUXSettingsMgr::GetDefaultLinkStyle().name);
        EXPECT_EQ(styles[1].name, "Mine");
        child<QVUXDisclosureGroupBox>(*page, "Connection_Styles")->setIsOpen(true);
        screenshot(*page);
        auto *table = child<QVUXParameterGuiLineTable>(*page, "LINK_STYLE_TABLE");
        const QModelIndex name = table->parameterDataHandler()->model()->index(0, 0);
        // Row 0 is the default style, and its name must not be open to editing.
        EXPECT_FALSE(name.flags() & Qt::ItemIsEditable);
        clickCancel(dialog);
    });
}

// A palette of ten colours shows whole, without a scroll bar inside the page's own.
TEST(AppearancePage, ThePaletteTableShowsTenColoursWithoutScrolling)
{
    QList<PaletteColor> colours;
    for (int i = 0; i < 10; ++i) {
        QVUXColourI light;
        light.first = light.second = light.third = i;
        // The colours are named c0 to c9, the first is the default, and none has a dark shade.
        colours.append({i == 0, QString("c%1").arg(i), light, {}});
    }
    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        choose(child<QComboBox>(*page, "bkPalette"), "User Defined Palette");
        page->setPalette(colours);
        // The table may lie inside closed groups, and a hidden table would say nothing about its
        // scroll bar, so the groups are opened and the layout settles before measuring.
        for (auto *group : page->findChildren<QVUXDisclosureGroupBox *>())
            group->setIsOpen(true);
        settle();
        auto *table = child<QVUXParameterGuiLineTable>(*page, "CUSTOM_TABLE");
        ASSERT_TRUE(table->isVisible());
        const QTableView *view = table->parameterTableWidget()->tableView();
        // A scroll bar whose maximum is 0 has nowhere to go, so the ten rows fit into the view.
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
        clickCancel(dialog);
    });
}

TEST(AppearancePage, OnAScreenOf800By600ThePagesDoNotScrollSideways)
{
    runOptions([](OptionsDialog &dialog) {
        dialog.resize(800, 600);
        for (const QString &title : pageTitles(dialog)) {
            QWidget *page = openPage<OptionsPage>(dialog, title);
            settle();
            screenshot(dialog);
            // QScrollArea places its widget inside a viewport, so the area itself is two parents
            // up from the page.
            auto *area = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
            ASSERT_TRUE(area);
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << title.toStdString();
        }
        clickCancel(dialog);
    });
}

// Captions wrap only for want of room: on a screen of 1366 by 768 each stays on one line.
TEST(AppearancePage, OnAWideScreenNoCaptionWraps)
{
    runOptions([](OptionsDialog &dialog) {
        dialog.resize(1300, 700);
        for (const QString &title : pageTitles(dialog)) {
            QWidget *page = openPage<OptionsPage>(dialog, title);
            settle();
            for (QLabel *label : page->findChildren<QLabel *>()) {
                // Hidden captions are passed over, as their height need not come from the current
                // layout. A caption on one line is lower than two line spacings: with a spacing of
                // 16 pixels the limit is 32, which a second line would reach.
                if (dynamic_cast<CaptionLabel *>(label) && label->isVisible())
                    EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing())
                        << title.toStdString() << ": " << label->text().toStdString();
            }
        }
        clickCancel(dialog);
    });
}

TEST(AppearancePage, AnEmptyUserPaletteIsNotValid)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        choose(child<QComboBox>(*page, "bkPalette"), "User Defined Palette");
        // The table is left without rows, and this must give the same message as a colour without
        // a name.
        page->setPalette({});
        QString message;
        EXPECT_FALSE(page->isValid(message));
        EXPECT_EQ(message, "User defined bookmark palette contains invalid values");
        // The button sits in this group and can be clicked once the group is open.
        child<QVUXDisclosureGroupBox>(*page, "Advanced_Options")->setIsOpen(true);
        expectMessage("Sound events cannot be configured");
        click(button(*page, "Configure Sound Events..."));
        clickCancel(dialog);
    });
}

TEST(AppearancePage, SaysSoWhenTheThemeCannotBeStored)
{
    // The theme, the palette and the link styles have a store of their own; a folder where its
    // file should be defeats even a user who may write anywhere.
    writeSetting("Current Loomhall Theme", "Default", Store::Product);
    const QString file = openStore(Store::Product)->fileName();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsAppearance *page = appearancePage(dialog);
        click(child<QRadioButton>(*page, "Dark"));
        expectMessage("Translation, Appearance.");
        clickOk(dialog);
        // The theme could not be written, so OK must leave the dialog open with the user's
        // choices, and Cancel is needed to end the run.
        EXPECT_TRUE(dialog.isVisible());
        clickCancel(dialog);
    });
}
