/*
 * Checks a parameter that holds a whole inner form and folds it into one value of the shape
 * name,value,name,value. Where a control parameter picks among several sets, the name of the
 * loaded set is added under VUX_CONTROLLER_CHOICE. The tests that share the definitions below use
 * SHAPE as the control and SIZE as the parameter under test, and changing SHAPE swaps the inner
 * view that the helpers read.
 */
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/containers/QVUXParameterMultiParam.h"
#include "platform/core/Passwords.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>

#include <sys/stat.h>

using namespace vuxtest;
using namespace ui::param;

namespace {

// Three sets that differ in what they ask: circle has one required text, box two optional ones,
// point none. The quotes keep a definition line with spaces together.
const QString kSets =
    R"(CONTROL:SHAPE%SET:circle%"GUI TEXT RADIUS Radius:")"
    R"(%SET:box%"GUI OPTIONAL TEXT WIDTH Width:"%"GUI OPTIONAL TEXT HEIGHT Height:"%SET:point)";
const QString kControl = "GUI OPTIONAL TEXT SHAPE Shape:";
// Has to stay below kSets, since globals in one file are initialised in order of definition.
const QString kMulti = "GUI MULTIPARAMETER SIZE " + kSets + " Size";

QVUXParameterMultiParam *multi(const FormDialog &form)
{
    return form.widget<QVUXParameterMultiParam>("SIZE");
}

// A set must be loaded, as loadedView() is dereferenced here and is null without one.
QVUXParameter *inner(const FormDialog &form, const QString &name)
{
    return parameterWidget(*multi(form)->loadedView(), name);
}

void choose(const FormDialog &form, const QString &shape)
{
    form.widget("SHAPE")->setToValue(shape);
    settle();
}

} // namespace

TEST(MultiParam, FoldsItsOnlySetIntoTheValue)
{
    FormDialog form({"DEFAULT_MACRO SIZE A,1",
                     R"(GUI MULTIPARAMETER SIZE "GUI TEXT A A:"%"GUI TEXT B B:" Size)"});
    EXPECT_EQ(inner(form, "A")->lineEdit()->text(), "1");
    EXPECT_FALSE(form.okEnabled());

    // Commas separate the entries, so one inside a value has to be stored in an escaped form to be
    // told apart from them.
    typeValue(inner(form, "B"), "x,y");
    EXPECT_EQ(form.value("SIZE"), "A,1,B,x<comma>y");
    EXPECT_TRUE(form.okEnabled());

    multi(form)->setToValue("A,2,B,3");
    EXPECT_EQ(inner(form, "B")->lineEdit()->text(), "3");

    multi(form)->enableParameter(false, {});
    multi(form)->enableParameter(true, {});
    EXPECT_EQ(form.value("SIZE"), "A,2,B,3");
}

TEST(MultiParam, EncryptsAPasswordThatWasGivenInTheClear)
{
    const QString line =
        R"(GUI MULTIPARAMETER SIZE CONTROL:SHAPE%SET:login%"GUI PASSWORD KEY Key:"%SET:none Size)";
    // The second round names no set, so encryption cannot rely on a password widget being there.
    for (const QString &set : QStringList{"login", ""}) {
        SCOPED_TRACE(set.toStdString());
        FormDialog form(
            {"DEFAULT_MACRO SHAPE " + set, kControl, "DEFAULT_MACRO SIZE KEY,m4rker", line});
        const auto key = [&] {
            return def::MultiSettings::getKeyValueList(form.value("SIZE")).value(1);
        };
        EXPECT_TRUE(QVUXIsProtectedPassword(key()));
        EXPECT_EQ(QVUXRSADecrypt(key()), "m4rker");

        multi(form)->setToValue("KEY,other");
        EXPECT_TRUE(QVUXIsProtectedPassword(key()));
        EXPECT_EQ(QVUXRSADecrypt(key()), "other");
    }
}

TEST(MultiParam, ShowsTheSetThatTheControlNamesAndKeepsEdits)
{
    FormDialog form({kControl, kMulti});
    EXPECT_EQ(multi(form)->loadedQuery(), nullptr);
    EXPECT_FALSE(multi(form)->doEditDialog(nullptr));
    // The value is given before a set is loaded and holds an empty RADIUS, so circle starts out
    // invalid.
    multi(form)->setToValue("RADIUS,");

    choose(form, "circle");
    EXPECT_FALSE(form.okEnabled());
    typeValue(inner(form, "RADIUS"), "5");
    const int oneRow = form.dialog.height();

    // RADIUS leaves the value with its set, but its 5 is remembered and comes back when circle is
    // chosen again below.
    choose(form, "box");
    screenshot(form.dialog);
    EXPECT_EQ(form.value("SIZE"), "WIDTH,,HEIGHT,,VUX_CONTROLLER_CHOICE,box");
    EXPECT_GT(form.dialog.height(), oneRow);
    EXPECT_EQ(form.view().scrollArea()->verticalScrollBar()->maximum(), 0);

    choose(form, "no such set");
    EXPECT_EQ(multi(form)->loadedSet(), "box");

    choose(form, "circle");
    EXPECT_EQ(form.value("SIZE"), "RADIUS,5,VUX_CONTROLLER_CHOICE,circle");
    EXPECT_EQ(form.dialog.height(), oneRow);
}

TEST(MultiParam, FindsAControlThatComesLaterInTheForm)
{
    // The stored 7 has to reach the inner form although SHAPE is defined after SIZE.
    FormDialog form(
        {"DEFAULT_MACRO SIZE RADIUS,7", kMulti, "DEFAULT_MACRO SHAPE circle", kControl});
    EXPECT_EQ(inner(form, "RADIUS")->lineEdit()->text(), "7");
}

TEST(MultiParam, OpensOrDisablesTheGroupAroundIt)
{
    FormDialog form({kControl, "GUI DISCLOSUREGROUP G SIZE Dimensions", kMulti});
    const QVUXDisclosureGroupBox *box = form.widget<QVUXParameterGroup>("G")->groupBox();
    choose(form, "box");
    EXPECT_TRUE(box->isOpen());
    // point has no parameters, so the group closes and its text is disabled; choosing circle has
    // to undo both.
    choose(form, "point");
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(box->isTextEnabled());
    choose(form, "circle");
    EXPECT_TRUE(inner(form, "RADIUS")->isVisible());
    EXPECT_TRUE(inner(form, "RADIUS")->isEnabled());
}

TEST(MultiParam, ReloadsItsSetWhenTheConfigurationChanges)
{
    // Declared before the form so that it outlives it: locals are destroyed in reverse order, and
    // the form is given its address.
    TestContext context;
    FormDialog form({"DEFAULT_MACRO SHAPE circle", kControl, kMulti}, &context);
    typeValue(inner(form, "RADIUS"), "5");

    // Only the caption differs, so the typed 5 has to survive the reload.
    multi(form)->parameter()->setConfigString(QString(kSets).replace("Radius:", "Reach:"));
    EXPECT_EQ(inner(form, "RADIUS")->parameter()->caption(), "Reach:");
    EXPECT_EQ(inner(form, "RADIUS")->lineEdit()->text(), "5");

    multi(form)->parameter()->setConfigString("");
    EXPECT_EQ(multi(form)->loadedView(), nullptr);
    EXPECT_TRUE(form.okEnabled());
}

TEST(MultiParam, ReadsSetsFromFilesAndRecordsWhich)
{
    struct ScratchContext : def::IUIContext
    {
        // The recorded file name is relative to this folder, hence "sets/circle.vux" below.
        QString getBaseDir() const override { return scratchPath(); }
    } context;
    writeFile("sets/circle.vux", "DEFAULT_VALUE RADIUS 1\nGUI TEXT RADIUS Radius:\n");

    FormDialog form({"DEFAULT_MACRO SHAPE circle", kControl,
                     "GUI MULTIPARAMETER SIZE CONTROL:SHAPE%FILE:" + scratchPath("sets")
                         + "%SET:circle%SET:box Size"},
                    &context);
    // Kept before any edit: the set's default value has to stay this even after RADIUS is changed
    // to 5.
    const QString defaults = form.value("SIZE");
    EXPECT_EQ(multi(form)
                  ->loadedQuery()
                  ->parameterByName("VUX_CONTROLLER_QUERY_FILE")
                  ->displayValueString(),
              "sets/circle.vux");
    typeValue(inner(form, "RADIUS"), "5");
    EXPECT_EQ(multi(form)->getLoadedSetDefaultValue(), defaults);
}

TEST(MultiParam, ASetFileThatIsAPipeADeviceOrAFolderGivesAnEmptySetAtOnce)
{
    struct ScratchContext : def::IUIContext
    {
        QString getBaseDir() const override { return scratchPath(); }
    } context;
    allowWarning("Cannot read the parameter definitions");
    writeFile("sets/circle.vux", "GUI TEXT RADIUS Radius:\n");
    // Opening a pipe that has no writer can block a reader, and /dev/zero has no end, so reading
    // these without a look at the file's kind could hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(scratchPath("sets/pipe.vux")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", scratchPath("sets/zero.vux")));
    ASSERT_TRUE(QDir().mkpath(scratchPath("sets/folder.vux")));

    FormDialog form({"DEFAULT_MACRO SHAPE circle", kControl,
                     "GUI MULTIPARAMETER SIZE CONTROL:SHAPE%FILE:" + scratchPath("sets")
                         + "%SET:circle%SET:pipe%SET:zero%SET:folder Size"},
                    &context);
    for (const QString &set : QStringList{"pipe", "zero", "folder"}) {
        choose(form, set);
        // An empty set still has a query, which is why loadedQuery() is used here without a null
        // check.
        EXPECT_EQ(multi(form)->loadedQuery()->parameterByName("RADIUS"), nullptr)
            << set.toStdString();
        EXPECT_TRUE(loggedText().contains(scratchPath("sets/" + set + ".vux")))
            << set.toStdString();
    }
    choose(form, "circle");
    EXPECT_NE(inner(form, "RADIUS"), nullptr);
}

TEST(MultiParam, CancellingTheEditDialogTakesItsEditsBack)
{
    FormDialog form(
        {"DEFAULT_MACRO SHAPE circle", kControl, "DEFAULT_MACRO SIZE RADIUS,1", kMulti});
    // Cancel comes first: once a round has been accepted the value holds 2, and taking back the
    // same 2 could not be seen.
    for (const bool accept : {false, true}) {
        expectModal<QVUXQueryDialog>([accept](QVUXQueryDialog &dialog) {
            typeValue(parameterWidget(dialog, "RADIUS"), "2");
            accept ? clickOk(dialog) : clickCancel(dialog);
        });
        EXPECT_EQ(multi(form)->doEditDialog(&form.dialog), accept);
        // Compares only the start, since the name of the loaded set follows the pair.
        EXPECT_TRUE(
            form.value("SIZE").startsWith(accept ? QString("RADIUS,2") : QString("RADIUS,1")));
    }
    EXPECT_EQ(inner(form, "RADIUS")->lineEdit()->text(), "2");
}

TEST(MultiParam, APresetKeepsTheValuesOfASetThatIsSwitchedOff)
{
    const QStringList lines{"DEFAULT_MACRO G YES", "GUI ACTIVEGROUP G SET Use",
                            "GUI MULTIPARAMETER SET \"GUI TEXT INNER Inner:\" Set"};
    FormDialog source(lines);
    source.widget("SET")->setToValue("INNER,x");
    source.widget("G")->setToValue("NO");
    EXPECT_EQ(source.form.toDict().value("SET"), "<Unused>");

    // The dictionary hides the value of a switched-off set, but the preset must carry it:
    // "INNER,x" appears in the target once G is on.
    FormDialog target(lines);
    target.view().setCurrentValuesFromPresets(source.view().getCurrentValuesForPresets());
    target.widget("G")->setToValue("YES");
    EXPECT_EQ(target.form.toDict().value("SET"), "INNER,x");
    EXPECT_TRUE(target.okEnabled());
}
