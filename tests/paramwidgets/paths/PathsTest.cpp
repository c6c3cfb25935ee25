/*
 * Checks how path fields turn typed, chosen, dropped and pasted text into a stored value and back
 * into shown text. In a field for several paths, the line edit separates them with commas while
 * the value uses blanks, and quotes keep a path with such characters in one piece. Most tests
 * build a form from GUI lines, act on its widgets and compare form.value() with the line edit.
 * Where a dialog is involved, its expectation is registered before the click or menu entry that
 * opens it. Zip conversion, file extensions and output templates are covered as well.
 */
#include "platform/core/Paths.h"
#include "paramwidgets/paths/PathValues.h"
#include "paramwidgets/paths/QVUXParameterMultiFile.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/TypeRegistry.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/pickers/QSwizzler.h"
#include "support/FormTestSupport.h"
#include "support/MenuTestSupport.h"
#include "util/QuotedLists.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QSignalSpy>

using namespace ui::param;
using namespace vuxtest;

namespace {

// Answers the next file dialog: checks its title, puts the text into Qt's own name field, found by
// its object name, and accepts.
void expectChooser(const QString &title, const QString &typed)
{
    expectModal<QFileDialog>([=](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), title);
        child<QLineEdit>(dialog, "fileNameEdit")->setText(typed);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base is
        // still virtual, so the file dialog's own handling of the typed name runs.
        static_cast<QDialog &>(dialog).accept();
    });
}

QString inQuotes(const QString &path)
{
    return '"' + path + '"';
}

TEST(PathsTest, TheLineEditHasCommasWhereTheValueHasBlanks)
{
    FormDialog form({"DEFAULT_VALUE P \"/d/a b.shp\" /d/c.shp", "GUI MULTIFILE P Input"});
    EXPECT_EQ(form.widget("P")->lineEdit()->text(), "\"/d/a b.shp\",/d/c.shp");

    // The comma separates two paths, the doubled slash shrinks to one, and the closing comma adds
    // no empty path. The blank is kept in the local path, which gets quotes, but becomes %20 in
    // the web address.
    form.type("P", "/d//x y,http://maps.example/a b,");
    EXPECT_EQ(form.value("P"), "\"/d/x y\" http://maps.example/a%20b");
    EXPECT_EQ(withEncodedUrls("see http://a.example/b c ftp://d.example/e f"),
              "see http://a.example/b%20c ftp://d.example/e%20f");
    // Without a scheme in front, "://" does not start a web address, so the blank stays.
    EXPECT_EQ(withEncodedUrls("://a b"), "://a b");
}

// A value stored without quotes, as a host or an older setting gives it, is one path in a field
// for one path: a list only in a field for several.
TEST(PathsTest, AStoredPathWithBlanksIsOnePathWhereTheFieldTakesOne)
{
    for (const char *keyword : {"FILENAME", "FILENAME_MUSTEXIST", "DIRNAME"}) {
        FormDialog form({"DEFAULT_VALUE P /d/Kleine Karte ü.mbtiles",
                         "GUI " + QString::fromLatin1(keyword) + " P Input"});
        EXPECT_EQ(form.widget("P")->lineEdit()->text(), inQuotes("/d/Kleine Karte ü.mbtiles"))
            << keyword;
        EXPECT_EQ(QVUXPathOfValue(form.value("P")), "/d/Kleine Karte ü.mbtiles") << keyword;
    }
    FormDialog form({"DEFAULT_VALUE P /d/a b.shp", "GUI MULTIFILE P Input"});
    // The same kind of unquoted value is read as two paths here, hence the comma between them.
    EXPECT_EQ(form.widget("P")->lineEdit()->text(), "/d/a,b.shp");
}

TEST(PathsTest, ExistenceIsCheckedInTheBackgroundWhileTheFormShows)
{
    const QString file = writeFile("in/a.txt", "a");
    FormDialog form({"GUI FILEMUSTEXIST F File", "GUI DIRNAME_SRC D Folder"});
    // The text is set directly and the validators are read at once, before waitUntil() lets
    // background results arrive. Processing events in between could let the checks finish and make
    // the isIdle() expectations fail.
    form.widget("F")->lineEdit()->setText(file);
    form.widget("D")->lineEdit()->setText(scratchPath("in"));
    EXPECT_FALSE(form.widget("F")->getValidator()->isIdle());
    EXPECT_FALSE(form.widget("D")->getValidator()->isIdle());
    EXPECT_TRUE(waitUntil([&] { return form.okEnabled(); }));
}

TEST(PathsTest, AChosenPathStaysOnePath)
{
    // Folder and file name hold a comma, and the folder a blank too, so the path would fall apart
    // in a list unless it were quoted.
    const QString file = writeFile("x, y/a,b.txt", "a");
    const QString folder = scratchPath("x, y");
    for (const QString &keyword :
         QStringList{"FILE", "FILENAME", "FILE_OR_URL", "MULTIFILE", "DIRNAME"}) {
        const QString path = keyword == "DIRNAME" ? folder : file;
        FormDialog form({"GUI " + keyword + " P Input:"});
        expectChooser("Select 'Input'", path);
        click(form.widget("P")->browseButton());
        EXPECT_EQ(form.value("P"), inQuotes(path)) << keyword;
    }
}

TEST(PathsTest, OnlyTheBrowseButtonChoosesSeveralFiles)
{
    // The label of 51 letters is too long for the dialog title, which is therefore the plain
    // "Select File" expected below.
    FormDialog form({"GUI MULTIFILE P Text|*.TXT;*.md " + QString(51, 'x')});
    auto *widget = form.widget<QVUXParameterMultiFile>("P");
    const QString first = writeFile("a.txt", "a");
    const QString second = writeFile("b.txt", "b");
    QSignalSpy picked(widget, &QVUXParameterMultiFile::valuePicked);

    // The menu entry opens the dialog in the mode for a single file. The filter shows that
    // patterns are put into lower case and their semicolon becomes a blank.
    expectModal<QFileDialog>([](QFileDialog &dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Text (*.txt *.md)"});
    });
    menuEntry(widget, {"Select File..."})->trigger();
    EXPECT_EQ(form.value("P"), "");

    // Several names, each in quotes, are how the name field of a file dialog takes more than one
    // file.
    expectChooser("Select File", inQuotes(first) + ' ' + inQuotes(second));
    click(widget->browseButton());
    ASSERT_EQ(picked.size(), 1);
    // The signal carries the paths as one text joined by a blank. They need no quotes, as neither
    // contains a blank.
    EXPECT_EQ(picked[0][0].toString(), first + ' ' + second);
}

// One drop on a field: the GUI line that makes the field, the data dropped, and either the paths
// it must take or a part of the refusal text.
struct DropCase
{
    QString line;
    // A function fills the data because QMimeData is a QObject and cannot be copied into the
    // table.
    std::function<void(QMimeData &)> fill;
    QStringList taken; ///< Empty when the drop is refused.
    const char *refusal = "";
};

// Makes URLs as a file manager or browser would offer them. A leading slash means a local path,
// where even a % is encoded as part of the name; anything else is parsed strictly and keeps its
// escapes as written.
QList<QUrl> urlsOf(const QStringList &addresses)
{
    QList<QUrl> urls;
    for (const QString &address : addresses)
        urls.append(address.startsWith('/') ? QUrl::fromLocalFile(address)
                                            : QUrl(address, QUrl::StrictMode));
    return urls;
}

TEST(PathsTest, ADropGivesTheFieldEveryPathDroppedOrIsRefused)
{
    // The name really contains the characters %20 and %25. Decoding the URL once gives it back,
    // while decoding it twice would change it.
    const QString a = writeFile("a b/c ü%20%25.txt", "c");
    const QString b = writeFile("a b/d,e.txt", "d");
    // These files are never created: taking a drop on this field does not depend on their
    // existence. The large number guards against a limit on how many paths arrive.
    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many.append(scratchPath(QString("many/%1 x.txt").arg(i)));
    const QString web = "http://example.com/a%20b.gpkg?x=1";

    // Besides plain files, the cases cover a file dropped on a folder field, which yields the
    // folder holding it, the host localhost, which counts as this computer, and plain text, which
    // keeps its outer blanks. A line break or NUL in a path is refused.
    const QList<DropCase> cases{
        {"GUI MULTIFILE P Files",
         [&](QMimeData &d) {
             d.setUrls(urlsOf({a, b}));
         },
         {a, b}},
        {"GUI MULTIFILE P Files", [&](QMimeData &d) { d.setUrls(urlsOf(many)); }, many},
        {"GUI FILE_OR_URL P In",
         [&](QMimeData &d) {
             d.setUrls(urlsOf({a, web}));
         },
         {a, web}},
        {"GUI FILENAME_MUSTEXIST P In",
         [&](QMimeData &d) {
             // Two paths are refused as a whole rather than cut to the first; the next case shows
             // that one of them alone is taken.
             d.setUrls(urlsOf({a, b}));
         },
         {},
         "takes one path"},
        {"GUI FILENAME_MUSTEXIST P In", [&](QMimeData &d) { d.setUrls(urlsOf({a})); }, {a}},
        {"GUI FILENAME P In",
         [](QMimeData &d) { d.setUrls({QUrl("file://otherhost/x")}); },
         {},
         "another computer"},
        {"GUI FILENAME P In",
         [](QMimeData &d) { d.setUrls({QUrl("file://localhost/tmp/x")}); },
         {"/tmp/x"}},
        {"GUI FILENAME P In",
         [&](QMimeData &d) { d.setUrls(urlsOf({web})); },
         {},
         "no web address"},
        {"GUI DIRNAME P In", [&](QMimeData &d) { d.setUrls(urlsOf({web})); }, {}, "no web address"},
        {"GUI DIRNAME P In",
         [&](QMimeData &d) { d.setUrls(urlsOf({a})); },
         {QFileInfo(a).canonicalPath()}},
        {"GUI FILENAME P In",
         [](QMimeData &d) { d.setUrls({QUrl::fromLocalFile("/t/x\ny")}); },
         {},
         "one line"},
        {"GUI FILENAME P In",
         [](QMimeData &d) { d.setText("  /tmp/padded  "); },
         {"  /tmp/padded  "}},
        {"GUI FILENAME P In",
         [](QMimeData &d) { d.setText(QString("/tmp/a") + QChar(0) + "b"); },
         {},
         "NUL"},
        {"GUI FILENAME P In", [](QMimeData &) {}, {}},
    };
    for (const DropCase &each : cases) {
        QMimeData data;
        each.fill(data);
        SCOPED_TRACE((each.line + ' ' + data.text().left(80)).toStdString());
        // The default gives the field a value that a refused drop has to leave untouched.
        FormDialog form({"DEFAULT_VALUE P /before", each.line});
        QVUXLineEdit *edit = form.widget("P")->lineEdit();

        // The events only point to the data, so data has to outlive both of them.
        QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        // The empty refusal of a case that is taken matches any text, so this line checks only the
        // cases that name a reason.
        EXPECT_THAT(edit->refusal().toStdString(), testing::HasSubstr(each.refusal));
        // A drop is sent only where it should be taken. For the others the drag alone must already
        // give the reason and leave the value alone.
        if (!each.taken.isEmpty()) {
            EXPECT_TRUE(enter.isAccepted());
            QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        }
        const QStringList expected = each.taken.isEmpty() ? QStringList{"/before"} : each.taken;
        // The value and the shown text are joined by different functions, the first with blanks
        // between paths and the second with commas.
        EXPECT_EQ(form.value("P"), QVUXPathJoiner(expected));
        EXPECT_EQ(edit->text(), QVUXJoinQuotedList(expected));
        // The case with empty data has neither paths nor a reason, so whether its drag is accepted
        // is left open.
        if (each.taken.isEmpty() && *each.refusal)
            EXPECT_FALSE(enter.isAccepted());
    }
}

// A blank belongs to the name; only what names the same file is made canonical.
TEST(PathsTest, TypedPathsKeepTheirBlanksAndLoseOnlyDoubledSeparators)
{
    // Each row gives the text typed and the single path that must come out. Outer blanks survive,
    // while "//tmp//x.txt" becomes "/tmp/x.txt" and "//" becomes the root.
    const struct
    {
        const char *keyword;
        QString typed, path;
    } cases[] = {
        {"DIRNAME", "/tmp/ends in blank ", "/tmp/ends in blank "},
        {"FILENAME", " /tmp/both.txt ", " /tmp/both.txt "},
        {"FILENAME", "//tmp//x.txt", "/tmp/x.txt"},
        {"DIRNAME", "//", "/"},
    };
    for (const auto &each : cases) {
        FormDialog form({"GUI " + QString::fromLatin1(each.keyword) + " P Path"});
        form.type("P", each.typed);
        // Leaving the field with Tab ends the editing; the text is compared after this because
        // that is when it is brought into its final form.
        QTest::keyClick(form.widget("P")->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(QVUXPathOfValue(form.value("P")), each.path) << each.typed.toStdString();
        // Shown as it is kept, once the user has finished typing.
        EXPECT_EQ(form.widget("P")->lineEdit()->text(), QVUXJoinQuotedList({each.path}));
    }
    FormDialog form({"GUI MULTIFILE P Path"});
    form.type("P", "/d//x y,http://maps.example/a b");
    QTest::keyClick(form.widget("P")->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(form.widget("P")->lineEdit()->text(), "\"/d/x y\",http://maps.example/a%20b");
    EXPECT_EQ(form.value("P"), "\"/d/x y\" http://maps.example/a%20b");
}

TEST(PathsTest, PastedTextIsTakenAsTypedAndItsControlCharactersRefusedWhereverTheCaretIs)
{
    FormDialog form({"GUI MULTIFILE F Files", "GUI TEXT T Text"});
    for (const QString &name : {QString("F"), QString("T")}) {
        QVUXLineEdit *edit = form.widget(name)->lineEdit();
        edit->setFocus();
        // Line feed, carriage return and NUL are tried with the caret inside the text and with
        // everything selected. In the second case a paste that removed the selection before being
        // refused would lose the old text.
        for (const QString &pasted :
             {QString("/x\n/z"), QString("/x\r/z"), QString("/tmp/a") + QChar(0) + "b.txt"}) {
            for (bool wholeSelected : {false, true}) {
                SCOPED_TRACE((name + ' ' + pasted).toStdString());
                // Typing the text anew gives each round the same start, whatever the round before
                // left behind.
                typeText(edit, "/kept");
                edit->setCursorPosition(2);
                if (wholeSelected)
                    edit->selectAll();
                QApplication::clipboard()->setText(pasted);
                QTest::keySequence(edit, QKeySequence::Paste);
                EXPECT_EQ(edit->text(), "/kept");
                EXPECT_EQ(form.value(name), "/kept");
                EXPECT_FALSE(edit->refusal().isEmpty());
            }
        }
        // A harmless paste is taken and also clears the earlier refusal. Its comma separates two
        // paths in the file field but is ordinary text in the other.
        QApplication::clipboard()->setText(",/z");
        edit->end(false);
        QTest::keySequence(edit, QKeySequence::Paste);
        EXPECT_TRUE(edit->refusal().isEmpty());
    }
    EXPECT_EQ(form.value("F"), "/kept /z");
    EXPECT_EQ(form.value("T"), "/kept,/z");
}

// ToZip puts a file into an archive of the same base name, so r.shp becomes r.zip/r.shp, and
// FromZip takes the archive out of the path again. For a folder the archive lies inside and is
// named after it, or out.zip if the path ends in a slash. A path that already names an archive, in
// either letter case, stays as it is, and so does a setting for multiple files.
TEST(PathsTest, ZipPaths)
{
    using Settings = def::FileSettings;
    const Settings file{Settings::Kind::File, Settings::AccessMode::New};
    const Settings folder{Settings::Kind::Folder, Settings::AccessMode::New};
    const struct
    {
        Settings settings;
        ZipConversion conversion;
        // The replacement extension counts only where the path ends at the archive: Rivers.ZIP
        // becomes Rivers.gml, but a.zip/r.shp keeps the .shp of its inner file.
        QString from, to, replacement = {};
    } cases[] = {
        {file, ZipConversion::ToZip, "/o/r.shp", "/o/r.zip/r.shp"},
        {file, ZipConversion::ToZip, "/o/r.ZIP", "/o/r.ZIP"},
        {file, ZipConversion::FromZip, "/o/a.zip/r.shp", "/o/r.shp"},
        {file, ZipConversion::FromZip, "/o/r.zip", "/o/r"},
        {file, ZipConversion::FromZip, "/o/Rivers.ZIP", "/o/Rivers.gml", ".gml"},
        {file, ZipConversion::FromZip, "/o/a.zip/r.shp", "/o/r.shp", ".gml"},
        {file, ZipConversion::FromZip, "/o/r.zipper", "/o/r.zipper"},
        {folder, ZipConversion::ToZip, "/o/t", "/o/t/t.zip"},
        {folder, ZipConversion::ToZip, "/o/", "/o/out.zip"},
        {folder, ZipConversion::FromZip, "/o/t/t.zip", "/o/t/"},
        {{.multiple = true}, ZipConversion::ToZip, "/o/r.shp", "/o/r.shp"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zipPathFor(c.from, c.settings, c.replacement, c.conversion), c.to) << c.from;
}

TEST(PathsTest, TheZipButtonFollowsAndConvertsTheValue)
{
    FormDialog form(
        {"GUI ZIP_BUTTON FILENAME P Output", "GUI ZIP_BUTTON FILENAME A Zip|*.zip Archive"});
    // The filter of this field asks for a zip file itself, so there is nothing to convert and no
    // button.
    EXPECT_FALSE(form.widget("A")->findChild<QToolButton *>("ZipDatasetButton"));
    auto *zip = child<QToolButton>(*form.widget("P"), "ZipDatasetButton");
    // An empty value has no path to convert, so the button waits for one.
    EXPECT_FALSE(zip->isEnabled());

    form.type("P", "/o/r s.shp");
    click(zip);
    // The blank in the name needs quotes before and after the conversion, so the button has to
    // work on the bare path and not on the quoted value.
    EXPECT_EQ(form.value("P"), "\"/o/r s.zip/r s.shp\"");
    EXPECT_TRUE(zip->isChecked());
    click(zip);
    EXPECT_EQ(form.value("P"), "\"/o/r s.shp\"");
}

TEST(PathsTest, ANewFileGetsTheFirstExtension)
{
    const auto named = &QVUXParameterMultiFile::ensureValidFileExtension;
    // The first pattern of the first filter supplies the extension. "(old)" belongs to the
    // description, so only the last parentheses hold patterns.
    EXPECT_EQ(named("roads", "Shapes (old) (*.shp *.shx);;All (*.*)"), "roads.shp");
    // An extension that appears anywhere in the filter's patterns is kept, even if it is not the
    // first.
    EXPECT_EQ(named("roads.shx", "Shapes (*.shp *.shx)"), "roads.shx");
    // The comparison respects letter case: .SHP is not .shp, so the extension is added behind it.
    EXPECT_EQ(named("roads.SHP", "Shapes (*.shp)"), "roads.SHP.shp");
    // Patterns that match every file name no extension to add.
    EXPECT_EQ(named("roads", "All (* *.*)"), "roads");
}

TEST(PathsTest, TheMultipleSelectionAddsFoldersAsPatterns)
{
    FormDialog form({"DEFAULT_VALUE P /a.csv", "GUI MULTIFILE P CSV|*.csv Input"});
    auto *widget = form.widget<QVUXParameterMultiFile>("P");
    // Creates the folder "in", which must exist for the chooser to pick it.
    writeFile("in/b.csv", "b");

    expectModal<QSwizzler>([](QSwizzler &dialog) {
        // The option applies to folders being added, so it has to be set before the folder is
        // chosen.
        click(button(dialog, "Include subfolders when adding a folder"));
        // This click switches the option off, which mergeSchemas() reports after the dialog is
        // accepted.
        click(button(dialog, "All datasets have identical schemas"));
        // The chooser opens from within this dialog, so its expectation is registered here, just
        // before the button that opens it.
        expectChooser("Add Folder", scratchPath("in"));
        click(button(dialog, "Add Folder..."));
        clickOk(dialog);
    });
    menuEntry(widget, {"Select Multiple Folders/Files..."})->trigger();
    // The folder is added as one pattern: ** for the subfolders and *.csv from the field's filter.
    EXPECT_EQ(form.value("P"), "/a.csv " + scratchPath("in/**/*.csv"));
    EXPECT_FALSE(widget->mergeSchemas());
}

TEST(PathsTest, WebAndConnectionEntriesShowOnRequest)
{
    FormDialog form(
        {"GUI FILE P Input", "GUI FILE W INCLUDE_WEB_BROWSER Web", "GUI STRING C Connection"});
    auto *widget = form.widget<QVUXParameterMultiFile>("P");
    EXPECT_THAT(
        menuTexts(widget->mainMenu()),
        testing::Not(testing::AnyOf(testing::Contains(QString("Select File From Web")),
                                    testing::Contains(QString("Select Database Connection...")))));
    menuEntry(form.widget("W"), {"Select File From Web", "Specify URL"})->trigger();
    // The entry only puts the beginning of an address into the field for the user to complete.
    EXPECT_EQ(form.value("W"), "http://");

    QString picked;
    QObject::connect(widget, &QVUXParameterMultiPath::namedConnectionPicked,
                     [&](const QString &value) { picked = value; });
    // C is the parameter that the connection dialog asks for, which is why the dialog has a field
    // of that name.
    widget->setNamedConnectionQuery(*form.form.parameterByName("C"));
    widget->setSelectDatabaseConnectionVisible(true);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "C"), "survey");
        clickOk(dialog);
    });
    menuEntry(widget, {"Select Database Connection..."})->trigger();
    EXPECT_EQ(picked, "survey");
    // The picked connection is handed out by the signal alone; storing it is left to the receiver.
    EXPECT_EQ(form.value("P"), "");
}

TEST(PathsTest, TheMenuMadeWhenFirstOpenedKeepsWhatTheHostSetBefore)
{
    FormDialog form({"GUI MULTIFILE P CSV|*.csv Input"});
    auto *widget = form.widget<QVUXParameterMultiFile>("P");
    // Has to come before mainMenu() is first called, because that call makes the menu.
    EXPECT_TRUE(widget->findChildren<QMenu *>().isEmpty()) << "a row makes no menu it never opens";

    // No menu exists yet, so both settings must be remembered and applied when it is made.
    widget->setSwizzlerEnabled(false);
    widget->setSelectDatabaseConnectionVisible(true);
    EXPECT_TRUE(menuTexts(widget->mainMenu()).contains("Select Database Connection..."));
    EXPECT_FALSE(menuEntry(widget, {"Select Multiple Folders/Files..."})->isEnabled());
    EXPECT_EQ(widget->browseButton()->toolTip(), "Open file browser");
}

TEST(PathsTest, ASeparateFileTemplateIsStableAcrossEdits)
{
    FormDialog form({"DEFAULT_VALUE P \"/a b,c/**/<basename>_v2\"",
                     "GUI SEPARATE_FILENAME P Shapes|*.shp Output"});
    auto *widget = form.widget<QVUXParameterMultiFile>("P");
    widget->setShowRecreateSourceTree(true);
    // The first accepted dialog adds .shp to the suffix. The second run shows that reading the
    // template back does not add it again.
    for (int edit = 0; edit < 2; ++edit) {
        expectModal(clickOk);
        click(widget->browseButton());
        EXPECT_EQ(form.value("P"), "\"/a b,c/**/<basename>_v2.shp\"");
    }

    // Without the source tree the ** part leaves the path, and its check box is disabled. The
    // colon of the typed suffix becomes an underscore.
    widget->setShowRecreateSourceTree(false);
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_FALSE(child<QCheckBox>(dialog)->isEnabled());
        typeValue(parameterWidget(dialog, "SUFFIX"), "a:b");
        clickOk(dialog);
    });
    click(widget->browseButton());
    EXPECT_EQ(form.value("P"), "\"/a b,c/<basename>a_b\"");
}

TEST(PathsTest, ASeparateFolderHasASuffixOnlyWithTheSourceTree)
{
    // Declared before the widget, the form is destroyed after it, so the parameter outlives the
    // widget that refers to it.
    model::Form form(
        QStringList{"DEFAULT_VALUE P /o/**/<basename>_x", "GUI SEPARATE_DIRNAME P Output"});
    // The widget is made without a parent, so this pointer owns it.
    std::unique_ptr<QWidget> owner(
        model::TypeRegistry::instance().createParameter(*form.parameterByName("P"), nullptr));
    auto *widget = static_cast<QVUXParameterMultiPath *>(owner.get());
    widget->setShowRecreateSourceTree(true);

    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        EXPECT_TRUE(parameterWidget(dialog, "SUFFIX")->isEnabled());
        // Clearing the check box removes both the ** part and the suffix _x, which leaves
        // "/o/<basename>".
        click(child<QCheckBox>(dialog));
        clickOk(dialog);
    });
    widget->doEditDialog(widget);
    EXPECT_EQ(widget->parameter()->value(), "/o/<basename>");
}

} // namespace
