/*
 * Builds parameter forms from "GUI ..." lines and checks which widgets QVUXQueryView creates,
 * where it puts them, when it counts as valid and how values enter and leave it. Tests of geometry
 * and typing mostly go through FormDialog, while those of lookup, validity and lifetime build a
 * model::Form and put a view on it directly. The layout-file tests share one layout text, which
 * they write to disk before a view is built.
 */
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "support/FormTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

using namespace vuxtest;
using namespace ui::param;

namespace {

// B stands before A, the reverse of the order in which the tests declare them, and C has no slot.
// The text ">to<" occurs once, so a test can swap it to mark a copy of the file.
constexpr char kLayout[] = R"(<ui version="4.0"><widget class="QWidget" name="Root">
<layout class="QHBoxLayout">
  <item><widget class="QLineEdit" name="B"/></item>
  <item><widget class="QLabel" name="between"><property name="text"><string>to</string></property></widget></item>
  <item><widget class="QLineEdit" name="A"/></item>
</layout></widget></ui>)";

// x() is relative to the parent, so widgets in different groups compare only in window
// coordinates. The window must be an ancestor of the widget, as mapTo() requires.
QPoint positionIn(const QWidget &window, const QWidget *widget)
{
    return widget->mapTo(&window, QPoint());
}

} // namespace

TEST(QueryView, HasAWidgetForEachParameterThatWantsOne)
{
    model::Form form(QStringList{"DEFAULT_MACRO M 1", "GUI OPTIONAL TEXT A A:",
                                 "GUI NO_WIDGET TEXT B B:", "GUI CHECKBOX C YES%NO C"});
    {
        QVUXQueryView view(form);
        EXPECT_THAT(view.parameters(),
                    testing::ElementsAre(view.parameterNamed("A"), view.parameterNamed("C")));
        EXPECT_TRUE(view.valid());

        {
            // This second view on the same form dies at the brace, and its end must not drop the
            // registration of the first.
            const QVUXQueryView second(form);
        }
        EXPECT_EQ(QVUXQueryView::viewForQuery(&form), &view);

        QVUXParameter *widget = view.parameterNamed("A");
        // C is taken, so the rename is refused and A keeps its name for the next call.
        EXPECT_FALSE(view.renameParameter("A", "C"));
        EXPECT_TRUE(view.renameParameter(widget->parameter()->name(), "Z"));
        EXPECT_EQ(view.parameterNamed("A"), nullptr);
        EXPECT_EQ(view.parameterNamed("Z"), widget);

        const QSignalSpy changes(&view, &QVUXQueryView::parameterChanged);
        typeValue(widget, "x");
        EXPECT_EQ(changes.last(), (QVariantList{"Z", "x"}));
    }
    EXPECT_EQ(QVUXQueryView::viewForQuery(&form), nullptr);
}

TEST(QueryView, LinesUpItsFieldsAcrossGroups)
{
    FormDialog flat({"GUI TEXT A A:", "GUI TEXT B A much longer caption:"});
    EXPECT_EQ(flat.widget("A")->x(), flat.widget("B")->x());

    // Only B sits in the group box here, hence the mapped positions and the one pixel of
    // tolerance.
    FormDialog grouped(
        {"GUI TEXT A A:", "GUI NAMEDGROUP G B Group", "GUI TEXT B A much longer caption:"});
    EXPECT_NEAR(positionIn(grouped.dialog, grouped.widget("A")).x(),
                positionIn(grouped.dialog, grouped.widget("B")).x(), 1);
}

TEST(QueryView, GivesEachChoiceOfARadioGroupAnAlignedRow)
{
    FormDialog form({"DEFAULT_MACRO R A", "GUI RADIOPARAMETERGROUP R A%B First", "GUI TEXT A A:",
                     "GUI TEXT B Roads & Rail:", "GUI RADIOPARAMETERGROUP S C%D Second",
                     "GUI TEXT C C:", "GUI TEXT D D:", "GUI TEXT LAST Last:"});
    EXPECT_FALSE(form.widget("R")->isVisible());
    EXPECT_LT(form.widget("A")->y(), form.widget("B")->y());
    EXPECT_EQ(form.widget("A")->x(), form.widget("B")->x());
    EXPECT_EQ(form.widget("A")->x(), form.widget("LAST")->x());
    // Qt reads a single ampersand in button text as a shortcut marker, so "Roads & Rail:" must
    // reach the button escaped.
    EXPECT_TRUE(child<QRadioButton>(form.dialog, "B")->shortcut().isEmpty());

    // Radio buttons under one parent exclude each other by default, so choosing D in S must not
    // clear A in R.
    click(child<QRadioButton>(form.dialog, "D"));
    EXPECT_TRUE(child<QRadioButton>(form.dialog, "A")->isChecked());
    EXPECT_EQ(form.value("S"), "D");
}

TEST(QueryView, LongCaptionsAndChoicesLeaveTheFieldsOnTheScreen)
{
    // The caption has 330 characters with spaces to wrap at, the choice 300 without any. A field
    // that is cut off has a visible region smaller than its rectangle.
    const QString sentence = QString("many words ").repeated(30);
    FormDialog form({"GUI TEXT A " + sentence, "GUI CHOICE B " + QString(300, 'w') + "%b B:"});
    for (const QVUXParameter *widget : form.view().parameters())
        EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect());
}

TEST(QueryView, PutsLabelsAboveFieldsWhenNarrow)
{
    FormDialog form({"GUI NAMEDGROUP G A Group", "GUI TEXT A A:"});
    form.view().conserveHorizontalSpace();
    settle();
    EXPECT_LT(form.widget("A")->label()->geometry().bottom(), form.widget("A")->y());
}

TEST(QueryView, FollowsTheLayoutFile)
{
    FormDialog form({"GUI LAYOUT " + writeFile("form.ui", kLayout),
                     "GUI TEXT A A:", "GUI TEXT B B:", "GUI TEXT C C:"});
    EXPECT_EQ(form.view().queryLayout(), nullptr);
    const QLabel *between = child<QLabel>(form.view(), "between");
    EXPECT_LT(form.widget("B")->x(), between->x());
    EXPECT_LT(between->x(), form.widget("A")->x());
    EXPECT_TRUE(form.widget("A")->isVisible());
    EXPECT_FALSE(form.widget("C")->isVisible());
}

TEST(QueryView, SeeksALayoutAsAPathThenAmongTheSettingsThenAmongTheImages)
{
    qputenv("VUX_HOME", QFile::encodeName(scratchPath("home")));
    QDir::setCurrent(scratchPath());
    model::Form form(QStringList{"GUI LAYOUT form", "GUI TEXT A A:"});
    // No layout file exists yet, so the view falls back to its own layout.
    EXPECT_NE(QVUXQueryView(form).queryLayout(), nullptr);

    // The places run from lowest to highest precedence and earlier files stay on disk, so each new
    // file must win over those before it. In the last pass all three exist and the bare path
    // "form" is chosen. The label text names the file that was loaded.
    for (const QByteArray place : {"home/images/form.ui", "home/res/settings/form.ui", "form"}) {
        writeFile(QString::fromUtf8(place), QByteArray(kLayout).replace(">to<", '>' + place + '<'));
        EXPECT_EQ(child<QLabel>(QVUXQueryView(form), "between")->text().toUtf8(), place);
    }
}

TEST(QueryView, FallsBackToTheGridWhenTheLayoutFileIsBroken)
{
    // Both expectations come before the form, because the broken file is read while the form is
    // being built.
    allowWarning("UI file");
    expectMessage("Continuing to load remaining parameters");
    FormDialog form(
        {"GUI LAYOUT " + writeFile("form.ui", "<ui><wid"), "GUI TEXT A A:", "GUI TEXT B B:"});
    EXPECT_TRUE(form.widget("A")->isVisible());
    EXPECT_LT(form.widget("A")->y(), form.widget("B")->y());
}

TEST(QueryView, ValidityCoversWhatIsShownOrInjected)
{
    model::Form form(
        QStringList{"GUI TEXT A A:", "GUI DISCLOSUREGROUP G B Group", "GUI TEXT B B:"});
    QVUXQueryView view(form);
    QVUXQueryViewValidator watcher;
    watcher.setQueryView(&view);
    // A and B are both empty and not optional. Hiding A and putting the label in place of B
    // removes both causes, leaving the verdict to the foreign validator.
    EXPECT_FALSE(watcher.isValid());

    model::Validator foreign;
    auto *replacement = new QLabel;
    view.hideParameter("A");
    view.injectWidget("G", "B", replacement, 1, 0, false, &foreign);
    EXPECT_TRUE(view.parameterNamed("G")->isAncestorOf(replacement));
    EXPECT_TRUE(watcher.isValid());

    // The verdict changes after the injection, so the watcher must follow it without another call
    // on the view.
    foreign.setVerdict(false, "No good");
    EXPECT_EQ(watcher.message(), "No good");
    watcher.setQueryView(nullptr);
    EXPECT_TRUE(watcher.isValid());

    EXPECT_TRUE(FormDialog({"GUI ALLOW_INVALID", "GUI TEXT A A:"}).okEnabled());
}

TEST(QueryView, PresetsCarryValuesAndOpenGroups)
{
    const QStringList lines{"GUI DISCLOSUREGROUP G A Group",
                            "GUI OPTIONAL TEXT A A:", "GUI ACTIVECHOICE MODE on%off,A Mode:"};
    FormDialog source(lines);
    source.widget<QVUXParameterGroup>("G")->groupBox()->setIsOpen(true);
    source.widget("MODE")->setToValue("on");
    // The text is typed while MODE is "on", since "off" disables A. The preset must still carry
    // it, and the target shows it once A is enabled again.
    source.type("A", "kept while disabled");
    source.widget("MODE")->setToValue("off");
    const QVUXQueryView::Values preset = source.view().getCurrentValuesForPresets();
    EXPECT_EQ(preset.value("G_VUX_STATE"), "VUX_DISCLOSURE_OPEN");

    FormDialog target(lines);
    target.view().setCurrentValuesFromPresets(preset);
    EXPECT_TRUE(target.widget<QVUXParameterGroup>("G")->groupBox()->isOpen());
    EXPECT_FALSE(target.widget("A")->isEnabled());
    target.widget("MODE")->setToValue("on");
    EXPECT_EQ(target.widget("A")->lineEdit()->text(), "kept while disabled");
}

TEST(QueryView, DeletesAnOwnedFormAfterItsWidgets)
{
    auto *form = new model::Form(QStringList{"GUI TEXT A A:"}, new TestContext);
    auto view = std::make_unique<QVUXQueryView>(*form);
    view->setOwnsQuery(true);

    // Both objects die inside reset(), while this list is still alive for the lambdas that hold it
    // by reference. The widgets refer to parameters of the form, so they must go first.
    QStringList order;
    QObject::connect(form, &QObject::destroyed, [&] { order << "form"; });
    QObject::connect(view->parameterNamed("A"), &QObject::destroyed, [&] { order << "widget"; });
    view.reset();
    EXPECT_EQ(order, (QStringList{"widget", "form"}));
}
