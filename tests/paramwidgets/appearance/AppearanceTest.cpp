/*
 * Checks the parameter widgets for colours, fonts and icons: what they store, what their dialogs
 * offer and which picture the line edit shows. Most tests build a small form, register a handler
 * for the modal dialog, click the browse button and then compare the form's value. The picture is
 * judged by one pixel of the line edit's icon. The icon tests also create files, pipes and links
 * in a scratch folder, to see which of them count as bitmaps.
 */
#include "paramwidgets/appearance/QVUXIconDialog.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/pickers/QVUXFontDialog.h"
#include "support/FormTestSupport.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>

#include <sys/stat.h>

using namespace vuxtest;

namespace {

// Samples the middle of a 16-pixel rendering. Without an icon the result is an invalid colour,
// whose alpha is 255, so a test for alpha 0 passes only when there is an icon and it is
// transparent at that point.
QColor swatchOf(const QVUXParameter *widget)
{
    const QIcon icon = widget->lineEdit()->icon();
    return icon.isNull() ? QColor() : icon.pixmap(16).toImage().pixelColor(8, 8);
}

QStringList itemTexts(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

TEST(ColorTest, TheSwatchAndTheValueFollowTheText)
{
    FormDialog form({"GUI COLOR P Fill"});
    QVUXParameter *widget = form.widget("P");
    // 256 is one above the largest channel value, so the text gives no swatch.
    widget->lineEdit()->setText("256,0,0");
    EXPECT_FALSE(swatchOf(widget).isValid());

    // Spaces and leading zeros are accepted and dropped from the value: "0255" becomes 255.
    form.type("P", "0, 128,0255");
    EXPECT_EQ(swatchOf(widget), QColor(0, 128, 255));
    EXPECT_EQ(form.value("P"), "0,128,255");

    // Two channels do not make a colour, yet the text is kept as typed.
    form.type("P", "0,128");
    EXPECT_EQ(form.value("P"), "0,128");
    widget->lineEdit()->clear();
    EXPECT_FALSE(swatchOf(widget).isValid());
}

TEST(ColorTest, APickedColourIsWrittenAsTheSettingsSay)
{
    // Each row gives the colour picked, the text shown and the value stored. Grey 128 has hue 0
    // and saturation 0, hence "0,0,128" in HSV. COLOR_PICK stores fractions of 255, so 51 becomes
    // 0.2. It shows 1,0,0 as "0.003922,0,0", because "1,0,0" is also how full red would be stored.
    const struct
    {
        QString type;
        QColor picked;
        QString shown, stored;
    } cases[] = {
        {"COLOR P COLOR_SPEC%RGBA", {1, 2, 3, 4}, "1,2,3,4", "1,2,3,4"},
        {"COLOR P COLOR_SPEC%HSV", {128, 128, 128}, "0,0,128", "0,0,128"},
        {"COLOR P COLOR_SPEC%CMYK", {255, 0, 0}, "0,255,255,0", "0,255,255,0"},
        {"COLOR P VALUE_FORMAT:rgb(<percent>1)", {9, 8, 7}, "rgb(9,8,7)", "rgb(9,8,7)"},
        {"COLOR_PICK P", {255, 51, 0}, "255,51,0", "1,0.2,0"},
        {"COLOR_PICK P", {1, 0, 0}, "0.003922,0,0", "0.003922,0,0"},
    };
    for (const auto &c : cases) {
        FormDialog form({"GUI " + c.type + " Fill:"});
        expectModal<QColorDialog>([&](QColorDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Choose Fill");
            // The parameter has no value yet, and the dialog then starts on white.
            EXPECT_EQ(dialog.currentColor(), QColor(Qt::white));
            dialog.setCurrentColor(c.picked);
            clickOk(dialog);
        });
        click(form.widget("P")->browseButton());
        EXPECT_EQ(form.widget("P")->lineEdit()->text(), c.shown);
        EXPECT_EQ(form.value("P"), c.stored);
        EXPECT_TRUE(form.okEnabled()) << c.type;
    }
}

TEST(FontTest, TheDialogOffersWhatTheSettingsInclude)
{
    // NO_EFFECTS makes P drop the stored UNDERLINE, while the family that is not installed is
    // kept. F lacks that setting and opens Qt's own font dialog.
    FormDialog form({"DEFAULT_VALUE P No Such Font,12,ITALIC,UNDERLINE",
                     "GUI FONTPICK P NO_EFFECTS Title", "GUI FONT F Label"});
    expectModal<QVUXFontDialog>([](QVUXFontDialog &dialog) {
        click(button(dialog, "Bold"));
        clickOk(dialog);
    });
    click(form.widget("P")->browseButton());
    EXPECT_EQ(form.value("P"), "No Such Font,12,BOLD,ITALIC");

    expectModal<QFontDialog>(clickCancel);
    click(form.widget("F")->browseButton());
    EXPECT_EQ(form.value("F"), "");
}

TEST(FontTest, ChoosingAFamilyStoresIt)
{
    FormDialog form({"DEFAULT_VALUE P No Such Font", "GUI FONTNAME P Family"});
    auto *families = child<QFontComboBox>(form.dialog, "qfcmbP");
    // Stops here on a system without fonts, where the index below would be -1.
    ASSERT_GT(families->count(), 0) << "no font is installed";
    families->setCurrentIndex(families->count() - 1);
    EXPECT_EQ(form.value("P"), families->itemText(families->count() - 1));
}

TEST(IconTest, TheDialogBrowsesFoldersThatHoldBitmaps)
{
    // All the files get the same valid bitmap, notes.txt too, so a file missing from the list is
    // missing because of its name or place and not its content.
    const QByteArray bitmap = readFile(QVUXVuxHome() + "icons/circle.bmp");
    for (const QString &name : QStringList{"icon10.bmp", "icon2.BMP", "notes.txt", "zoo/cat.bmp",
                                           "arrows/up.bmp", "deep/er/x.bmp"})
        writeFile("icons/" + name, bitmap);
    // Links to a pipe and to a device are no bitmaps, and a folder of them holds none.
    const QString fifo = scratchPath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(scratchPath("icons/devices")));
    ASSERT_TRUE(QFile::link(fifo, scratchPath("icons/pipe.bmp")));
    ASSERT_TRUE(QFile::link("/dev/zero", scratchPath("icons/zero.bmp")));
    ASSERT_TRUE(QFile::link("/dev/zero", scratchPath("icons/devices/zero.bmp")));

    // The start value has a backslash and capitals, but is matched to the file and reported as
    // "arrows/up".
    QVUXIconDialog dialog(scratchPath("icons"), "arrows\\UP", true, nullptr);
    auto *list = child<QListWidget>(dialog);
    EXPECT_EQ(dialog.selectedIcon(), "arrows/up");
    dialog.setCurrentIcon("zoo/cat");
    EXPECT_EQ(dialog.selectedIcon(), "zoo/cat");

    emit child<QLabel>(dialog)->linkActivated("Root");
    // Folders come first, then icons in numeric order, 2 before 10, then "None". The folder "deep"
    // is absent since its bitmap lies two levels down, and "devices" since it holds just a link to
    // a device.
    EXPECT_EQ(itemTexts(*list), (QStringList{"arrows", "zoo", "icon2", "icon10", "None"}));
    list->setCurrentRow(0);
    // Row 0 is the folder "arrows"; selecting a folder yields no icon name, and a double click
    // enters it.
    EXPECT_EQ(dialog.selectedIcon(), "");
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(itemTexts(*list), (QStringList{"up", "None"}));
}

TEST(IconTest, TheWidgetShowsThePickedIcon)
{
    FormDialog form({"GUI ICONPICK P Marker"});
    expectModal<QVUXIconDialog>([](QVUXIconDialog &dialog) {
        dialog.setCurrentIcon("square");
        clickOk(dialog);
    });
    click(form.widget("P")->browseButton());
    EXPECT_EQ(form.value("P"), "square");
    EXPECT_EQ(swatchOf(form.widget("P")), QColor(0x3f, 0xa3, 0x4d));

    form.widget("P")->lineEdit()->setText("missing");
    // The name matches no file, so the line edit gets a transparent icon in place of the square.
    EXPECT_EQ(swatchOf(form.widget("P")).alpha(), 0);
}

TEST(IconTest, ANameOfAPipeADeviceOrAFolderShowsNoPictureAndDoesNotWait)
{
    FormDialog form({"GUI ICONPICK P Marker"});
    // Opening a pipe that has no writer blocks, and /dev/zero never ends, so reading either as a
    // picture would hang the form.
    const QString fifo = scratchPath("pipe.bmp");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = scratchPath("zero.bmp");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString folder = scratchPath("folder.bmp");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDir icons(QVUXVuxHome() + "icons");
    for (const QString &path : {fifo, device, folder}) {
        // Going back to a known icon first proves that the next text removes a picture, and not
        // that none was there.
        form.widget("P")->lineEdit()->setText("square");
        ASSERT_EQ(swatchOf(form.widget("P")), QColor(0x3f, 0xa3, 0x4d));
        // Icon names are relative to the icons folder and have no ending, so the four characters
        // of ".bmp" are cut off.
        QString typed = icons.relativeFilePath(path);
        typed.chop(4);
        form.widget("P")->lineEdit()->setText(typed);
        EXPECT_EQ(swatchOf(form.widget("P")).alpha(), 0) << path.toStdString();
    }
}

} // namespace
