/*
 * Drives the Translation page of the options dialog as a user would, then checks what reached the
 * settings store. Each test works on the controls inside a runOptions callback that ends with OK,
 * and reads the keys back once runOptions has returned. Small helpers look the controls up by
 * name, and the answer to a file chooser is arranged before the action that opens it. The test of
 * the custom interpreter opens the dialog three times in a fixed order, because each round starts
 * from what the one before it stored.
 */
#include "settings/OptionsFixture.h"

#include "settings/translation/LMHSettingsRuntime.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>

using namespace vuxtest;
using namespace optionstest;

namespace {

LMHSettingsRuntime *translationPage(OptionsDialog &dialog)
{
    return openPage<LMHSettingsRuntime>(dialog, "Translation");
}

QComboBox *interpreter(const QWidget &page)
{
    return child<QComboBox>(page, "pythonVersion");
}

// Separators count as items and come out as empty strings, so positions in the list equal combo
// box indexes.
QStringList entries(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

QLineEdit *pythonHome(const QWidget &page)
{
    return child<QLineEdit>(page, "pythonHome");
}

/// The last entry lies behind a separator, which the arrow keys do not cross.
void chooseCustomInterpreter(QComboBox *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
}

// Arranges the answer to the next file chooser, so call it before the step that opens one. An
// empty path cancels the chooser.
void pickFile(const QString &path)
{
    // The path is captured by value because the callback runs after this function has returned.
    expectModal<QFileDialog>([path](QFileDialog &chooser) {
        if (path.isEmpty()) {
            chooser.reject();
            return;
        }
        child<QLineEdit>(chooser, "fileNameEdit")->setText(path);
        // QFileDialog declares accept() protected while QDialog has it public. The cast makes the
        // call compile, and virtual dispatch still runs the file dialog's own version.
        static_cast<QDialog &>(chooser).accept();
    });
}

// Inside the dialog callbacks a combo box of the same name hides this function, so it can be
// called only outside them.
QString python(const QString &key)
{
    return setting("Python/" + key, Store::Product).toString();
}

TEST(TranslationPage, StoresItsChoicesWhereTheProductReadsThem)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsRuntime *page = translationPage(dialog);
        QComboBox *python = interpreter(*page);
        // The empty string at index 5 is the separator, which puts the custom entry at index 6,
        // the one checked for bold type below.
        EXPECT_EQ(entries(*python),
                  QStringList({"VUX Python 3.8+", "VUX Python 2.7 or 3", "VUX Python 3.7+",
                               "VUX Python 3.6+", "VUX Python 2.7 (deprecated)", QString(),
                               "Use Custom Interpreter..."}));
        // With nothing chosen yet the page shows 3.7+, although it is third in the list.
        EXPECT_EQ(python->currentText(), "VUX Python 3.7+");
        EXPECT_TRUE(python->itemData(6, Qt::FontRole).value<QFont>().bold());
        choose(python, "VUX Python 2.7 (deprecated)");
        choose(child<QComboBox>(*page, "priority"), "High");
        choose(child<QComboBox>(*page, "logCount"), "No");
        typeNumber(child<QDoubleSpinBox>(*page, "webFileCacheSize"), "12");
        screenshot(dialog);
        clickOk(dialog);
    });
    // The store holds a short code, not the entry's text: "VUX Python 2.7 (deprecated)" becomes
    // "27".
    EXPECT_EQ(python("PythonPreferredVersion 64"), "27");
    EXPECT_EQ(setting("Translation Priority", Store::Product).toString(), "High");
    EXPECT_EQ(setting("Log Counts", Store::Product).toString(), "false");
    EXPECT_EQ(setting("Web File Cache Size", Store::Product).toDouble(), 12);
    EXPECT_FALSE(hasSetting("Translation Priority", Store::Loomhall));
}

TEST(TranslationPage, ACustomInterpreterIsKeptBesideTheBuiltInOnes)
{
    const QString library = writeFile(scratchPath("py/libpython3.11.so"), "");
    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsRuntime *page = translationPage(dialog);
        QComboBox *python = interpreter(*page);
        choose(python, "VUX Python 3.6+");
        // Cancelling the chooser must leave the earlier choice of 3.6+ in place.
        pickFile({});
        chooseCustomInterpreter(python);
        EXPECT_EQ(python->currentText(), "VUX Python 3.6+");

        pickFile(library);
        chooseCustomInterpreter(python);
        // The five built-in entries take indexes 0 to 4, so the picked library comes directly
        // after them.
        EXPECT_EQ(python->currentIndex(), 5);
        EXPECT_EQ(python->currentText(), library);
        EXPECT_TRUE(pythonHome(*page)->isEnabled());
        typeText(pythonHome(*page), "/opt/py");
        clickOk(dialog);
    });
    // With a custom interpreter in use the expected version is 38, not the 3.6+ that was selected
    // before it.
    EXPECT_EQ(python("PythonPreferredVersion 64"), "38");
    EXPECT_EQ(python("Use Custom Python 64"), "true");
    EXPECT_EQ(python("Python Interpreter 64"), library);
    EXPECT_EQ(python("Custom Python Home 64"), "/opt/py");

    // Reopening shows the custom interpreter, and OK on it as it stands writes nothing.
    const QByteArray before = storeBytes();
    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsRuntime *page = translationPage(dialog);
        EXPECT_EQ(interpreter(*page)->currentText(), library);
        EXPECT_EQ(pythonHome(*page)->text(), "/opt/py");
        EXPECT_FALSE(page->modified());
        clickOk(dialog);
    });
    EXPECT_EQ(storeBytes(), before);

    runOptions([&](OptionsDialog &dialog) {
        LMHSettingsRuntime *page = translationPage(dialog);
        // Going back to a built-in entry disables and empties the home field, but the library
        // stays in the list to be chosen again.
        choose(interpreter(*page), "VUX Python 3.8+");
        EXPECT_FALSE(pythonHome(*page)->isEnabled());
        EXPECT_EQ(pythonHome(*page)->text(), QString());
        EXPECT_TRUE(entries(*interpreter(*page)).contains(library));
        clickOk(dialog);
    });
    // Only the flag says which interpreter is in use; the library's path outlives the switch while
    // the home is cleared.
    EXPECT_EQ(python("Use Custom Python 64"), "false");
    EXPECT_EQ(python("Python Interpreter 64"), library);
    EXPECT_EQ(python("Custom Python Home 64"), QString());
}

TEST(TranslationPage, AppendingNeedsALogFile)
{
    runOptions([](OptionsDialog &dialog) {
        LMHSettingsRuntime *page = translationPage(dialog);
        QAbstractButton *save = button(*page, "Save Log to File");
        QAbstractButton *append = button(*page, "Append to Log File");
        EXPECT_TRUE(append->isEnabled());
        // Saving starts switched on, so this click turns it off, and appending has to become
        // unavailable with it.
        click(save);
        EXPECT_FALSE(append->isEnabled());
        clickOk(dialog);
    });
    EXPECT_EQ(setting("Save log file", Store::Product).toString(), "false");
}

} // namespace
