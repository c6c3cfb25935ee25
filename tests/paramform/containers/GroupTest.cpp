/*
 * Builds forms from definition lines and checks how a group passes its state to its children, its
 * own value and the dialog around it. Groups are driven by the space key, by clicks or by setting
 * a value, and the results are read from the widgets, the form's dictionary and the OK button. A
 * text without OPTIONAL that is left empty keeps OK disabled, which several tests use to tell
 * whether a child counts.
 */
#include "paramform/containers/QVUXParameterGroup.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "support/FormTestSupport.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace vuxtest;

namespace {

QVUXDisclosureGroupBox *box(const FormDialog &form, const QString &name)
{
    return form.widget<QVUXParameterGroup>(name)->groupBox();
}

void pressSpace(QWidget *widget)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Space);
    settle();
}

} // namespace

TEST(Group, DisclosureKeepsItsStateInTheValueAndResizesTheDialog)
{
    FormDialog form({"GUI OPTIONAL TEXT TOP Top:", "GUI DISCLOSUREGROUP G A%B More",
                     "GUI OPTIONAL TEXT A A:", "GUI OPTIONAL TEXT B B:"});
    const int closedHeight = form.dialog.height();
    const QSignalSpy changes(form.widget("G"), &QVUXParameter::valueChanged);
    EXPECT_FALSE(form.widget("A")->isVisible());

    pressSpace(box(form, "G"));
    EXPECT_EQ(form.value("G"), "VUX_DISCLOSURE_OPEN");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_GT(form.dialog.height(), closedHeight);
    EXPECT_EQ(form.view().scrollArea()->verticalScrollBar()->maximum(), 0);

    // Closing by value emits no valueChanged: the count stays at the 1 that the key press made.
    form.widget("G")->setToValue("VUX_DISCLOSURE_CLOSED");
    settle();
    EXPECT_FALSE(form.widget("A")->isVisible());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(form.dialog.height(), closedHeight);
}

TEST(Group, ClosingAndOpeningABoxOfAFormThatScrollsKeepsTheDialogsHeight)
{
    // A table that grows with the dialog leaves its height to the boxes.
    QStringList lines{"GUI DISCLOSUREGROUP G A%B%C%VUX_DISCLOSURE_OPEN More",
                      "GUI OPTIONAL TEXT A A:", "GUI OPTIONAL TEXT B B:", "GUI OPTIONAL TEXT C C:",
                      "GUI GUI_LINE_TABLE FIELDS Name%STRING_ENCODED Fields"};
    // Forty more rows are there to overflow the dialog; the ASSERT below makes sure of it, as a
    // form that fits would not test scrolling.
    for (int i = 0; i < 40; ++i)
        lines << QString("GUI OPTIONAL TEXT T%1 Text %1:").arg(i);
    FormDialog form(lines);
    const int height = form.dialog.height();
    ASSERT_GT(form.view().scrollArea()->verticalScrollBar()->maximum(), 0);

    pressSpace(box(form, "G"));
    EXPECT_FALSE(box(form, "G")->isOpen());
    EXPECT_EQ(form.dialog.height(), height);
    pressSpace(box(form, "G"));
    EXPECT_TRUE(box(form, "G")->isOpen());
    EXPECT_EQ(form.dialog.height(), height);
}

TEST(Group, AStoredStateOutweighsTheInitialOne)
{
    const QStringList lines{"GUI DISCLOSUREGROUP G A%VUX_DISCLOSURE_OPEN More",
                            "GUI OPTIONAL TEXT A A:"};
    EXPECT_TRUE(box(FormDialog(lines), "G")->isOpen());

    FormDialog stored(lines + QStringList{"DEFAULT_MACRO G VUX_DISCLOSURE_CLOSED"});
    EXPECT_FALSE(box(stored, "G")->isOpen());
    // The default state still comes from the definition line, although the stored value closed the
    // box.
    EXPECT_EQ(stored.widget("G")->getDefaultGuiState(), "VUX_DISCLOSURE_OPEN");
}

TEST(Group, AnInvalidChildOpensTheBoxOrMarksIt)
{
    // A is required and empty, so the box starts open though its line names no state.
    FormDialog form({"GUI DISCLOSUREGROUP G A More", "GUI TEXT A A:"});
    EXPECT_TRUE(box(form, "G")->isOpen());

    pressSpace(box(form, "G"));
    EXPECT_FALSE(box(form, "G")->isValid());
    // A valid child clears the mark but must not open the box that the user closed.
    form.widget("A")->setToValue("x");
    settle();
    EXPECT_TRUE(box(form, "G")->isValid());
    EXPECT_FALSE(box(form, "G")->isOpen());
}

TEST(Group, TheCheckBoxSwitchesTheChildren)
{
    // The stored value of G joins the check state and the box state: "yesVUX_DISCLOSURE_CLOSED"
    // gives the value "yes" and a closed box. A, empty inside it, still blocks OK.
    FormDialog form({"DEFAULT_MACRO G yesVUX_DISCLOSURE_CLOSED", "GUI ACTIVEGROUP G A%INNER Use",
                     "GUI TEXT A A:", "DEFAULT_MACRO INNER VUX_DISCLOSURE_OPEN",
                     "GUI DISCLOSUREGROUP INNER B Inner", "DEFAULT_MACRO B b", "GUI TEXT B B:"});
    EXPECT_EQ(form.value("G"), "yes");
    EXPECT_FALSE(box(form, "G")->isOpen());
    EXPECT_FALSE(form.okEnabled());

    pressSpace(box(form, "G"));
    EXPECT_EQ(form.value("G"), "NO");
    EXPECT_EQ(form.form.toDict().value("B"), "<Unused>");
    // The inner group keeps its own state while the outer one is off, so B can be seen again once
    // G is checked.
    EXPECT_EQ(form.value("INNER"), "VUX_DISCLOSURE_OPEN");
    EXPECT_TRUE(form.okEnabled());

    pressSpace(box(form, "G"));
    EXPECT_TRUE(form.widget("B")->isVisible());
    EXPECT_EQ(form.form.toDict().value("B"), "b");
    EXPECT_FALSE(form.okEnabled());
}

TEST(Group, LeavesAChildToTheActiveParameterThatControlsIt)
{
    // MODE's entry "off,A" switches A off while MODE is off. Checking G enables B but must leave A
    // alone.
    FormDialog form({"DEFAULT_MACRO G NO", "GUI ACTIVEGROUP G MODE%A%B Use",
                     "DEFAULT_MACRO MODE off",
                     "GUI ACTIVECHOICE MODE on%off,A Mode:", "GUI TEXT A A:", "GUI TEXT B B:"});
    pressSpace(box(form, "G"));
    EXPECT_FALSE(form.widget("A")->isEnabled());
    EXPECT_TRUE(form.widget("B")->isEnabled());
}

TEST(Group, StaysOffWhileSwitchedOffFromOutside)
{
    // G is stored as YES but MODE switches it off, so refreshing from the query must not enable A
    // through G's own value.
    FormDialog form({"DEFAULT_MACRO MODE off", "GUI ACTIVECHOICE MODE on%off,G Mode:",
                     "DEFAULT_MACRO G YES", "GUI ACTIVEGROUP G A Use", "GUI TEXT A A:"});
    form.view().updateFromQuery();
    EXPECT_FALSE(form.widget("A")->isEnabled());
    EXPECT_TRUE(form.okEnabled());

    form.widget("MODE")->setToValue("on");
    EXPECT_TRUE(form.widget("A")->isVisible());
    EXPECT_FALSE(form.okEnabled());
}

TEST(Group, WithoutChildrenIsACheckBoxThatDrivesConditions)
{
    FormDialog form({"GUI ACTIVEGROUP CLIP \"\" Clip",
                     "GUI TEXT MARGIN Margin:", "GUI ENABLE_IF MARGIN EQUALS(CLIP,YES)",
                     "GUI TEXT OTHER Other:", "GUI ENABLE_IF OTHER EQUALS(MARGIN,never)"});
    EXPECT_FALSE(box(form, "CLIP")->isVisible());
    EXPECT_FALSE(form.widget("MARGIN")->isEnabled());

    click(child<QCheckBox>(*form.widget("CLIP")));
    EXPECT_EQ(form.value("CLIP"), "YES");
    EXPECT_TRUE(form.widget("MARGIN")->isEnabled());
    EXPECT_TRUE(form.widget("OTHER")->isEnabled());

    // Forcing shows the box in spite of the empty child list, and it takes over the check made on
    // the plain check box.
    form.widget<QVUXParameterGroup>("CLIP")->forceGroupVisible();
    EXPECT_TRUE(box(form, "CLIP")->isVisible());
    EXPECT_TRUE(box(form, "CLIP")->isChecked());
}

TEST(Group, KeepsTheStoredSpellingUntilToggled)
{
    // "Yes" meets EQUALS(CLIP,YES), so the condition ignores case here; toggling then writes the
    // upper-case NO.
    FormDialog form({"DEFAULT_MACRO CLIP Yes", "GUI ACTIVEGROUP CLIP \"\" Clip",
                     "GUI TEXT MARGIN Margin:", "GUI ENABLE_IF MARGIN EQUALS(CLIP,YES)"});
    EXPECT_EQ(form.value("CLIP"), "Yes");
    EXPECT_TRUE(form.widget("MARGIN")->isEnabled());

    click(child<QCheckBox>(*form.widget("CLIP")));
    EXPECT_EQ(form.value("CLIP"), "NO");
}

TEST(Group, FillsItsColumnsRowByRow)
{
    // COLUMNS:2 puts A and B side by side and C on the next row.
    FormDialog form({"GUI NAMEDGROUP G A%B%C%COLUMNS:2 Extent",
                     "GUI TEXT A A:", "GUI TEXT B B:", "GUI TEXT C C:"});
    EXPECT_EQ(form.widget("A")->y(), form.widget("B")->y());
    EXPECT_LT(form.widget("A")->x(), form.widget("B")->x());
    EXPECT_GT(form.widget("C")->y(), form.widget("A")->y());
    EXPECT_EQ(form.value("G"), "");
}

TEST(Group, GroupsThatListThemselvesOrEachOtherDoNotLoop)
{
    // G lists itself, and X and Y list each other. A is reached through G, X and Y, so a walk that
    // kept no account of visited groups would go round between X and Y for ever.
    FormDialog form({"DEFAULT_MACRO G YES", "GUI ACTIVEGROUP G G%X Outer",
                     "GUI DISCLOSUREGROUP X Y X", "GUI DISCLOSUREGROUP Y X%A Y",
                     "GUI OPTIONAL TEXT A A:"});
    form.view().ensureParameterVisible(form.widget("A"));
    EXPECT_TRUE(form.widget("A")->isVisible());
    pressSpace(box(form, "G"));
    EXPECT_FALSE(form.widget("A")->isEnabled());
}
