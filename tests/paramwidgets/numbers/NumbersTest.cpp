/*
 * Exercises number fields through their menu, slider, range dialog and the range view on its own.
 * The slider tests change one side and read the other, while the range tests move between a text
 * such as "(0,10]" and its separate limits and precision. A common thread is that an unsuitable
 * value is kept and reported as invalid, not corrected.
 */
#include "paramwidgets/numbers/QVUXNumericRangeView.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "support/FormTestSupport.h"
#include "support/MenuTestSupport.h"

#include <QSlider>

using namespace vuxtest;

namespace {

TEST(NumberTest, TheArithmeticEditorNeedsAttributeReferences)
{
    TestContext context;
    FormDialog form({"GUI INT_OR_ATTR A Count", "GUI FLOAT B Size"}, &context);
    EXPECT_THAT(menuTexts(form.widget("B")->mainMenu()),
                testing::Not(testing::Contains(QString("Open Arithmetic Editor..."))));
    expectModal(clickCancel);
    menuEntry(form.widget("A"), {"Open Arithmetic Editor..."})->trigger();
}

TEST(SliderTest, SliderAndTextFollowEachOther)
{
    FormDialog form({"DEFAULT_VALUE P 0.25", "GUI RANGE_SLIDER P 0.1%0.7%2%ON Share",
                     "GUI RANGE_SLIDER Z 0%9%0%ON Level"});
    auto *slider = child<QSlider>(*form.widget("P"));
    EXPECT_EQ(slider->parentWidget()->toolTip(), "Enter a number between 0.1 and 0.7");
    EXPECT_EQ(form.widget("Z")->currentWidget()->toolTip(), "");

    // The configured two decimals make one key step 0.01, so 0.25 becomes 0.26.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(form.value("P"), "0.26");
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(form.value("P"), "0.7");
    form.type("P", "0.1");
    EXPECT_EQ(slider->value(), slider->minimum());

    // The new range starts at 0.5. The value 0.1 is not moved into it but stays and turns invalid.
    form.widget("P")->parameter()->setConfigString("0.5%1%1%ON");
    EXPECT_EQ(form.value("P"), "0.1");
    EXPECT_FALSE(form.widget("P")->getValidator()->isValid());
}

TEST(NumericRangeTest, TheDialogRebuildsTheRangeAfterAChange)
{
    FormDialog form({"DEFAULT_VALUE P ( 0, ]", "GUI NUMERIC_RANGE P Elevation"});
    expectModal(clickOk);
    click(form.widget("P")->browseButton());
    // Accepting without a change returns the text with its odd blanks. Only an edit rebuilds it,
    // as "(0,10]" below.
    EXPECT_EQ(form.value("P"), "( 0, ]");

    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        child<QVUXNumericRangeView>(dialog)->setExclusiveUpperLimit(false);
        typeValue(parameterWidget(dialog, "UPPER_LIMIT"), "10");
        clickOk(dialog);
    });
    click(form.widget("P")->browseButton());
    EXPECT_EQ(form.value("P"), "(0,10]");
}

TEST(NumericRangeTest, CrossedLimitsMarkTheEditedField)
{
    TestContext context;
    context.userParameters = QStringList{"MIN"};
    QVUXNumericRangeView view("[@Evaluate($(MIN)),5)", &context, {}, nullptr);
    QVUXParameter *lower = parameterWidget(view, "LOWER_LIMIT");
    // The field shows the bare reference; range() puts the @Evaluate() around it again.
    EXPECT_EQ(lower->lineEdit()->text(), "$(MIN)");

    // [5,5) contains no number, so the field just edited is marked. With the upper limit included,
    // [5,5] contains exactly 5 and is valid.
    typeValue(lower, "5");
    EXPECT_EQ(lower->getValidator()->message(), "Invalid limit");
    view.setExclusiveUpperLimit(false);
    EXPECT_TRUE(view.valid());

    typeValue(lower, "$(MIN)");
    // No value means no upper limit at all, which is written as an empty place before the bracket.
    view.setExclusiveUpperLimit(std::nullopt);
    EXPECT_EQ(view.range(), "[@Evaluate($(MIN)),]");
}

TEST(NumericRangeTest, ThePrecisionDecidesTheTypeOfTheLimits)
{
    using View = QVUXNumericRangeView;
    View view("RANGE:(0.5,10]%PRECISION:2", nullptr, View::WithPrecision | View::NamedParts,
              nullptr);
    EXPECT_EQ(view.precision(), 2);
    // 0.5 has an exact binary form, so comparing with == is reliable here.
    EXPECT_EQ(view.lowerLimit(), 0.5F);

    // Precision 0 asks for whole numbers, so the limit 0.5 no longer fits. It is still written out
    // unchanged, along with PRECISION:0.
    view.setPrecision(0);
    EXPECT_EQ(view.range(), "RANGE:(0.5,10]%PRECISION:0");
    EXPECT_FALSE(view.valid());

    // Unlike 0, an absent precision drops the PRECISION part and lifts the whole-number rule.
    view.setPrecision(std::nullopt);
    EXPECT_EQ(view.range(), "RANGE:(0.5,10]");
    EXPECT_TRUE(view.valid());

    typeValue(parameterWidget(view, "PRECISION"), "-1");
    EXPECT_EQ(parameterWidget(view, "PRECISION")->getValidator()->message(), "Invalid precision");
}

} // namespace
