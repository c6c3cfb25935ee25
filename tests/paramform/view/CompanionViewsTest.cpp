/*
 * Covers three smaller users of a form: a table with a row for each parameter, a stack that shows
 * one parameter at a time, and the query of a format's settings box. The first two are tested for
 * which parameters count towards validity and which signals they send when a value or page
 * changes. The last is tested for where its starting values come from, with a preset written by
 * the test itself.
 */
#include "paramform/view/QVUXQueryTableView.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramform/view/VUXSettingsBoxUtils.h"
#include "platform/parammodel/DefaultManager.h"
#include "support/FormTestSupport.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTableView>

using namespace vuxtest;
using namespace ui::param;

namespace {

QStringList captions(const QVUXQueryTableView &view)
{
    const QAbstractItemModel *model = child<QTableView>(view)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace

TEST(QueryTableView, HasARowForEachParameterThatIsNotSkipped)
{
    // The plain frame and the bare default get no row, while the named group does. Captions lose
    // their colon, so `First:` reads `First`.
    model::Form form(QStringList{"GUI GROUP G A Frame", "GUI NAMEDGROUP N B Named",
                                 "GUI TEXT A First:", "GUI TEXT B Second:", "DEFAULT_MACRO M 1"});
    QVUXQueryTableView view;
    view.setIgnoredParameters({"B"});
    view.setQuery(&form);
    show(view);
    screenshot(view);
    EXPECT_EQ(captions(view), (QStringList{"Named", "First"}));
    // A is empty and required. B is just as empty but ignored, so filling in A alone makes the
    // view valid further down.
    EXPECT_FALSE(view.validator()->isValid());

    const QSignalSpy changes(&view, &QVUXQueryTableView::dataChanged);
    typeValue(child<QVUXParameter>(view, "A"), "x");
    EXPECT_FALSE(changes.isEmpty());
    EXPECT_TRUE(view.validator()->isValid());

    view.setIgnoredParameters({});
    EXPECT_EQ(captions(view), (QStringList{"Named", "First", "Second"}));
    EXPECT_FALSE(view.validator()->isValid());

    // A null form empties the table, and a view without rows is valid.
    view.setQuery(nullptr);
    EXPECT_TRUE(captions(view).isEmpty());
    EXPECT_TRUE(view.validator()->isValid());
}

TEST(QueryTableView, TabReachesEveryEditor)
{
    QStringList lines{"DEFAULT_MACRO G YES", "GUI ACTIVEGROUP G P0 Use"};
    constexpr int kRows = 30;
    for (int row = 0; row < kRows; ++row)
        lines << QString("GUI TEXT P%1 Value:").arg(row);
    model::Form form(lines);
    QVUXQueryTableView view;
    view.setQuery(&form);
    show(view);

    auto *groupSwitch = child<QCheckBox>(view, "G");
    EXPECT_TRUE(groupSwitch->isChecked());
    // The switch stands before P0, so the first Tab has to lead to row 0.
    groupSwitch->setFocus();
    for (int row = 0; row < kRows; ++row) {
        QTest::keyClick(view.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(view.focusWidget()->objectName(), QString("P%1").arg(row));
    }
    // The last row starts far down the table; reaching it by Tab must also scroll it into sight.
    EXPECT_FALSE(view.focusWidget()->visibleRegion().isEmpty());
}

TEST(StackedParameter, SpeaksForItsCurrentPageOnly)
{
    model::Form form(QStringList{"GUI TEXT A First", "GUI TEXT B Second"});
    QVUXStackedParameter stack(&form);
    const QSignalSpy values(&stack, &QVUXStackedParameter::valueChanged);
    const QSignalSpy pages(&stack, &QVUXStackedParameter::pageChanged);

    // B has a page, but A is the current one: the change sends nothing, and the empty A still
    // decides validity.
    stack.parameter("B")->setToValue("b");
    EXPECT_TRUE(values.isEmpty());
    EXPECT_FALSE(stack.validator()->isValid());

    EXPECT_EQ(stack.setPageByName("NONE"), nullptr);
    // B already has a page, so nothing is added and the result is null. With true, as below, the
    // call turns to the existing page and returns it.
    EXPECT_EQ(stack.addParameter(form.parameterByName("B"), false), nullptr);
    EXPECT_EQ(stack.currentParameterName(), "A");

    EXPECT_EQ(stack.addParameter(form.parameterByName("B"), true), stack.parameter(1));
    // Turning the page announces its caption and also the value that now counts, `b`, although it
    // was set earlier.
    EXPECT_EQ(pages.value(0), QVariantList{"Second"});
    EXPECT_EQ(values.value(0), QVariantList{"b"});
    EXPECT_TRUE(stack.validator()->isValid());

    stack.currentParameter()->setToValue("");
    EXPECT_FALSE(stack.validator()->isValid());
}

TEST(SettingsBoxQuery, StartsFromThePrimaryPreset)
{
    using VUXSettingsBoxUtils::getSettingsBoxQuery;
    EXPECT_EQ(getSettingsBoxQuery("NO_SUCH_FORMAT", true, nullptr), nullptr);

    const std::unique_ptr<model::Form> shipped = getSettingsBoxQuery("CSV2", true, nullptr);
    ASSERT_NE(shipped, nullptr);
    model::DefaultManager defaults(shipped->contextName());
    // Reads the set anew at each call, so the last check sees the state after the new preset was
    // made.
    const auto productValues = [&] {
        return defaults.getValuesForDefaultSet(model::DefaultManager::kVuxDefaultSetId);
    };
    EXPECT_TRUE(productValues().contains("NETWORK_AUTHENTICATION"));

    // Once this preset is there, a newly made query starts with its value, and the product's own
    // set must stay unchanged.
    defaults.createDefaultSet("Mine", {{"X_FIELD", "east"}}, true);
    EXPECT_EQ(getSettingsBoxQuery("CSV2", true, nullptr)->parameterByName("X_FIELD")->value(),
              "east");
    EXPECT_EQ(productValues().value("X_FIELD"), "");
}
