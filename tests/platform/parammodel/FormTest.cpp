/*
 * Checks the form that holds live parameters: their values, defaults, names, grouping and lookup,
 * and the links between forms. Forms are built from definition lines or by adding parameters one
 * at a time, then changed and compared through the lists and dictionaries they export. Further
 * tests follow references inside values, and user parameters and attributes that travel through a
 * chain of connected forms to the one with a host context.
 */
#include "platform/parammodel/Form.h"

#include "HostContext.h"
#include "platform/core/Passwords.h"
#include "support/TestSupport.h"

#include <QSignalSpy>

#include <functional>

using namespace ui::param;
using namespace ui::param::model;

namespace {

TEST(Form, ListsItsValuesInOrderAndSurvivesABadLine)
{
    // "GUI INT" has no name and is skipped. The default for B precedes its GUI line, so it waits,
    // while HIDDEN has no GUI line and becomes a parameter that is not visible.
    Form form(QStringList{"DEFAULT_MACRO B two words", "DEFAULT_MACRO HIDDEN h",
                          "GUI TEXT A First:", "GUI INT", "GUI TEXT B Second"});
    form.parameterByName("A")->setValue("line\nbreak");

    // The list alternates names and values, one line each, so the line break in A's value is
    // turned into a space.
    EXPECT_EQ(form.toStringList(),
              (QStringList{"HIDDEN", "h", "A", "line break", "B", "two words"}));
    EXPECT_EQ(form.visibleParameters().size(), 2);
    EXPECT_EQ(form.parametersByType("DEFAULT_MACRO").size(), 1);
    EXPECT_EQ(form.parameterByName("A")->captionNoColon(), "First");
    EXPECT_EQ(form.parameterByName("B")->captionAddColon(), "Second:");
    EXPECT_EQ(form.parameterByName("hidden"), nullptr);
    EXPECT_NE(form.parameterByName("hidden", Qt::CaseInsensitive), nullptr);
}

TEST(Form, ADefaultWaitsForItsParameterAndYieldsToTheUser)
{
    Form form;
    // MODE does not exist yet, so the form has to hold the value until it does.
    form.setDefaultValue("MODE", "b");
    form.addParameter("TEXT", "FIRST", "First");
    Parameter *mode = form.addParameter("CHOICE", "MODE", "Mode", "a%b%c");
    EXPECT_EQ(form.toStringList(), (QStringList{"FIRST", "", "MODE", "b"}));

    // The spy starts after "b" was applied, so it counts only what follows.
    const QSignalSpy applied(mode, &Parameter::defaultApplied);
    form.setDefaultValue("MODE", "c");
    EXPECT_EQ(mode->value(), "c");
    // Setting the display value counts as the user's own choice. The default "b" that comes next
    // is neither used nor announced, so the count stays at 1.
    mode->setDisplayValue("a");
    form.setDefaultValue("MODE", "b");
    EXPECT_EQ(mode->value(), "a");
    EXPECT_EQ(applied.count(), 1);

    // Adding a known name redefines the existing parameter and returns the same object, so
    // pointers held elsewhere remain valid and the value "a" is kept.
    EXPECT_EQ(form.addParameter("CHOICE", "MODE", "Mode", "a%z"), mode);
    EXPECT_EQ(mode->value(), "a");
}

TEST(Form, ADisabledParameterIsInactiveYetKeepsItsValue)
{
    Form form(QStringList{"DEFAULT_MACRO A 1", "GUI INT A A"});
    form.parameterByName("A")->setEnabled(false);
    // A disabled parameter is still listed, with a marker in place of its value.
    EXPECT_EQ(form.toStringList(), (QStringList{"A", "<Unused>"}));
    EXPECT_EQ(form.toDict(Form::DisabledValues::Kept).value("A"), "1");

    // The dictionary holds that marker for A. Writing it back must not replace the real value, or
    // saving and restoring a form would lose it.
    form.setValues(form.toDict());
    EXPECT_EQ(form.parameterByName("A")->value(), "1");
}

TEST(Form, APasswordNeverLeavesInTheClear)
{
    Form form(
        QStringList{"DEFAULT_MACRO PW hunter2", "GUI PASSWORD PW Password", "GUI TEXT NOTE Note"});
    // A protected password may also sit inside an ordinary text, and the markup shows whether the
    // tool tip escapes what it quotes.
    form.parameterByName("NOTE")->setValue("<b> " + QVUXProtectPassword("other"));

    // Index 1 is the value after the name PW. It is encrypted but must still decrypt to the
    // original.
    EXPECT_EQ(QVUXRSADecrypt(form.toStringList().at(1)), "hunter2");
    // Gathers the ways by which a value leaves the form, so that one search covers them all.
    const QString everything = form.toStringList().join(' ') + form.toDict().value("PW")
                               + form.toDict(Form::DisabledValues::Kept).value("PW")
                               + form.unpackValue("$(PW)") + form.toolTip();
    EXPECT_FALSE(everything.contains("hunter2"));
    // Even the wrapper of a protected value has no place in a tool tip.
    EXPECT_FALSE(form.toolTip().contains("vux_decrypt"));
    EXPECT_TRUE(form.toolTip().contains("&lt;b&gt;"));
}

TEST(Form, GroupsFollowRenamingAndRemoval)
{
    Form form;
    // The group names itself as a member, which must not hide it or lead in circles. The two
    // groups after it have no name and must not replace each other.
    form.addParameter("NAMEDGROUP", "G", "Group", "A%B%G");
    form.addParameter("GROUP", {}, {}, "C");
    form.addParameter("GROUP", {}, {}, "D");
    // Groups alone show nothing, because none of their members exists yet.
    EXPECT_FALSE(form.hasVisibleParameters());
    for (const QString &name : QStringList{"A", "B", "C", "D", "E"})
        form.addParameter("TEXT", name, name);
    // The roots are the three groups and E. A to D belong to groups.
    EXPECT_EQ(form.rootParameterNames().size(), 4);
    // Of the 8 parameters, the two unnamed groups have no key for a dictionary, which leaves 6.
    EXPECT_EQ(form.toDict().size(), form.count() - 2);

    // B is taken, so the renaming is refused and A keeps its name for the next step.
    EXPECT_FALSE(form.renameParameter("A", "B"));
    // Renaming through the parameter itself must also reach the form's lookup and the member list
    // of its group.
    EXPECT_TRUE(form.parameterByName("A")->setName("Z"));
    EXPECT_EQ(form.groupContainingParameter("Z"), form.parameterByName("G"));
    EXPECT_EQ(form.parameterByName("A"), nullptr);

    const QPointer<Parameter> removed = form.parameterByName("G");
    EXPECT_TRUE(form.removeParameter("g", Qt::CaseInsensitive));
    // With its group gone, Z belongs to none and becomes a root.
    EXPECT_TRUE(form.rootParameterNames().contains("Z"));
    // The object is still alive directly after its removal, so code that is using it at that
    // moment does not hold a dangling pointer.
    EXPECT_FALSE(removed.isNull());
}

TEST(Form, KeepsOrderAndNamesThroughManyRemovalsAndRenames)
{
    // Enough of each that the list closes its gaps and grows its table of names several times
    // over, checked after every step against a plain list.
    Form form;
    QStringList expected;
    // ASSERT needs a function that returns nothing and leaves only the lambda, so a failed check
    // does not end the rounds.
    const auto check = [&](const QString &step) {
        ASSERT_EQ(form.parameterNames(), expected) << qPrintable(step);
        for (const QString &name : std::as_const(expected)) {
            const Parameter *found = form.parameterByName(name);
            ASSERT_TRUE(found && found->name() == name) << qPrintable(step + ": " + name);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 150; ++i) {
            const QString name = QString("R%1P%2").arg(round).arg(i);
            form.addParameter("TEXT", name, name);
            expected.append(name);
        }
        check(QString("round %1 added").arg(round));
        // Every other one goes, and every third of the rest takes a new name in its place.
        const QString firstRemoved = expected.first();
        // Removed names are blanked rather than erased, as erasing would shift the indexes and
        // with them which names are the even ones. In the first round 75 of 150 remain, 25 of
        // these are renamed, and one name returns, which makes 76.
        for (int i = 0; i < expected.size(); ++i) {
            if (i % 2 == 0) {
                EXPECT_TRUE(form.removeParameter(expected[i]));
                EXPECT_EQ(form.parameterByName(expected[i]), nullptr);
                expected[i].clear();
            }
        }
        expected.removeAll(QString());
        check(QString("round %1 removed").arg(round));
        for (int i = 0; i < expected.size(); i += 3) {
            const QString renamed = expected[i] + "x";
            EXPECT_TRUE(form.renameParameter(expected[i], renamed));
            EXPECT_EQ(form.parameterByName(expected[i]), nullptr);
            expected[i] = renamed;
        }
        check(QString("round %1 renamed").arg(round));
        // A name that was removed may come again, last.
        form.addParameter("TEXT", firstRemoved, firstRemoved);
        expected.append(firstRemoved);
        check(QString("round %1 added again").arg(round));
        EXPECT_EQ(form.count(), expected.size());
    }
}

TEST(Form, ASearchRegardlessOfCaseFindsTheLatestSpelling)
{
    // When names differ only in case, the one added or renamed last wins, not the one that stands
    // last. Renaming "name" to "NAme" therefore puts it ahead of "Name", and removing the latest
    // brings back the one before it.
    struct Case
    {
        const char *what;
        std::function<void(Form &)> steps;
        QString found; ///< By "NAME"; empty for none.
    };
    const auto add = [](Form &form, const QStringList &names) {
        for (const QString &name : names)
            form.addParameter("TEXT", name, name);
    };
    const QList<Case> cases = {
        {"two spellings",
         [&](Form &form) {
             add(form, {"name", "Name"});
         },
         "Name"},
        {"the latest removed",
         [&](Form &form) {
             add(form, {"name", "Name"});
             form.removeParameter("Name");
         },
         "name"},
        {"the first renamed to a third spelling",
         [&](Form &form) {
             add(form, {"name", "Name", "other"});
             form.renameParameter("name", "NAme");
         },
         "NAme"},
        {"the latest renamed away",
         [&](Form &form) {
             add(form, {"name", "Name"});
             form.renameParameter("Name", "other");
         },
         "name"},
        {"defined again after a default",
         [&](Form &form) {
             form.setDefaultValue("name", "1");
             add(form, {"Name", "name"});
         },
         "name"},
        {"none", [&](Form &form) { add(form, {"names"}); }, {}},
    };
    for (const Case &each : cases) {
        // Each case also runs with a search made before the steps, so that anything a search
        // leaves behind for later ones must follow the changes.
        for (const bool searchedBefore : {false, true}) {
            Form form;
            if (searchedBefore)
                form.parameterByName("NOTHING", Qt::CaseInsensitive);
            each.steps(form);
            const Parameter *found = form.parameterByName("NAME", Qt::CaseInsensitive);
            EXPECT_EQ(found ? found->name() : QString(), each.found)
                << each.what << (searchedBefore ? ", searched before" : "");
        }
    }
}

TEST(Form, ACopyIsIndependentAndKnowsTheAttributes)
{
    HostContext context;
    Form source({"DEFAULT_MACRO A @Value(lanes)", "GUI INT_OR_ATTR A Lanes"}, &context);
    Form cell;
    // The new form has no host context, so the copy has to bring along the attributes it knew in
    // the source form.
    Parameter *copy = cell.addParameter(*source.parameterByName("A"));
    EXPECT_EQ(copy->displayValueType(), ValueType::Attribute);
    EXPECT_TRUE(copy->getAttributes().contains("lanes"));
    copy->setValue("3");
    EXPECT_EQ(source.parameterByName("A")->value(), "@Value(lanes)");
}

TEST(Form, UnpacksNestedReferencesAndStopsAtCirclesAndExplosions)
{
    HostContext context;
    Form form(&context);
    // An unknown reference stays as written, so the user can see what was not resolved.
    EXPECT_EQ(form.unpackValue("$(FILE) $(UNKNOWN)"), "/data/roads.csv $(UNKNOWN)");
    EXPECT_EQ(form.noValueUserParameters(), QSet<QString>{"FRAME"});

    // A value that refers to itself is expanded once and its inner reference is left alone.
    form.setDefaultValue("LOOP", "x$(LOOP)");
    EXPECT_EQ(form.unpackValue("$(LOOP)"), "x$(LOOP)");
    // Each of the 30 values repeats the next one ten times, so full expansion would give 10 to the
    // power of 30 references. The result has to stay below 2 << 20, about two million characters.
    for (int i = 0; i < 30; ++i)
        form.setDefaultValue(QString("L%1").arg(i), QString("$(L%1)").arg(i + 1).repeated(10));
    EXPECT_LT(form.unpackValue("$(L0)").size(), 2 << 20);

    // The inner form resolves LOOP through the outer one, and the circle has to be noticed across
    // that link too.
    Form inner;
    inner.setOuterQuery(&form);
    EXPECT_EQ(inner.unpackValue("$(LOOP)"), "x$(LOOP)");
}

TEST(Form, AUserParameterCreatedInASubFormReachesEveryConnectedForm)
{
    HostContext context;
    Form outer(&context), middle, inner;
    // The forms are linked in a chain, and only the outermost has the host context. What the inner
    // form knows must therefore pass through the middle one.
    middle.connectQueries(outer);
    inner.connectQueries(middle);
    const Parameter &text = *inner.addParameter("TEXT", "T", "Text");
    EXPECT_EQ(inner.getAttributes(), outer.getAttributes());
    // Without a prompt installed there is nobody to ask, and the empty name says that nothing was
    // created.
    EXPECT_EQ(inner.promptNewParameter(text, nullptr), "");

    int announcements = 0;
    QObject::connect(&outer, &Form::userParametersOrAttributesChanged, [&] { ++announcements; });
    // The prompt is shared by all forms, so it is reset right after its use and does not reach
    // other tests.
    Form::setNewParameterPrompt([](const Parameter &model, QWidget *) {
        return HostContext::published("NEW", model.type(), "1");
    });
    EXPECT_EQ(inner.promptNewParameter(text, nullptr), "NEW");
    Form::setNewParameterPrompt({});

    // The creation passes through several connected forms but must be announced once.
    EXPECT_EQ(announcements, 1);
    ASSERT_EQ(outer.createdParameters().size(), 1);
    // Clears only the record of what was newly created; the parameter itself remains known.
    outer.clearCreatedParameters();
    EXPECT_TRUE(outer.userParameterNames().contains("NEW"));

    outer.setAttributes({"only"});
    EXPECT_EQ(inner.getAttributes(), (QStringList{"only"}));
}

} // namespace
