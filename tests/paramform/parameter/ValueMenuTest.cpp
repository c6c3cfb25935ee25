/*
 * Works through the menu that sets a parameter to something other than typed text: attributes,
 * user parameters, cached values, conditionals and the special values. menuEntry() finds an action
 * by its path of texts, trigger() runs it, and the test reads the stored value back from the form.
 * Where an entry opens a modal dialog, the answer has to be arranged with expectModal() first,
 * because the call that opens it does not return until the dialog closes. Several tests look at
 * how long lists move from a submenu into a dialog.
 */
#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"
#include "platform/widgets/selection/QVUXListPromptDlg.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "support/FormTestSupport.h"
#include "support/MenuTestSupport.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

using namespace ui::param;
using namespace vuxtest;
using def::ValueType;

namespace {

constexpr char kConditional[] = "DEFAULT_VALUE'z'BOOL_OP;AND;TEST a = 1'x'VUX_NUM_CONDITIONS2___";

TestContext hostWith(const QStringList &attributes)
{
    TestContext context;
    context.attributes = attributes;
    context.userParameters = QStringList{"P10", "P2"};
    return context;
}

// Gives a0 up to a(count - 1), so numbered(40) ends with a39, and a count of 0 gives an empty
// list.
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append("a" + QString::number(i));
    return names;
}

// Answers the next element dialog with one number for each of its fields, in order. The list is
// captured by copy because the callback runs after this function has returned.
void expectElements(const QList<int> &elements)
{
    expectModal<QVUXMultiListPromptDlg>([elements](QVUXMultiListPromptDlg &dialog) {
        const auto fields = dialog.findChildren<QSpinBox *>();
        ASSERT_EQ(fields.size(), elements.size());
        for (int i = 0; i < fields.size(); ++i)
            fields.at(i)->setValue(elements.at(i));
        clickOk(dialog);
    });
}

struct CachingHost : TestContext
{
    // Reads `dataset` at the time of the call, so a test may set the path after it has made the
    // host.
    QList<FeatureCache> getFeatureCaches() const override { return {{"cache", "CSV2", dataset}}; }

    QString dataset;
};

struct ValueMenu : testing::Test
{
    TestContext context = hostWith({"R&D", "list{}.x"});
    FormDialog form{
        {"DEFAULT_MACRO T old", "GUI STRING_OR_ATTR T Text", "GUI STRING_OR_ATTR U Other"},
        &context};
    QVUXParameter *text = form.widget("T");
};

} // namespace

TEST_F(ValueMenu, EachEntryStoresItsValue)
{
    const struct
    {
        // The texts are as the actions hold them: a single `&` marks a shortcut letter in a Qt
        // menu, so the attribute `R&D` reads `R&&D` here.
        QStringList path;
        QString stored;
    } cases[] = {
        {{"Attribute Value", "R&&D"}, "@Value(R&D)"},
        {{"User Parameter", "P2"}, "$(P2)"},
        {{"User Parameter", "Vux Parameters", "VUX_OS"}, "$(VUX_OS)"},
        {{"User Parameter", "Vux Server Parameters", "VUX_JOB_ID"}, "$(VUX_JOB_ID)"},
        {{"Null"}, "VUX_NULL_VALUE"},
        {{"No Action"}, "VUX_NO_OP_VALUE"},
        {{"Clear Value"}, ""},
    };
    for (const auto &[path, stored] : cases) {
        SCOPED_TRACE(stored);
        menuEntry(text, path)->trigger();
        EXPECT_EQ(form.value("T"), stored);
        // The field is not optional, so of these values only the cleared one is refused.
        EXPECT_EQ(text->getValidator()->isValid(), !stored.isEmpty());
    }

    text->setIncludeNoOpInMainMenu(false);
    EXPECT_FALSE(menuTexts(text->mainMenu()).contains("No Action"));
}

TEST_F(ValueMenu, ListsUserParametersCreatedSinceItLastShowed)
{
    QMenu *menu = menuEntry(text, {"User Parameter"})->menu();
    // Sorted by number, although the host lists P10 first.
    EXPECT_LT(menuTexts(menu).indexOf("P2"), menuTexts(menu).indexOf("P10"));

    // Static, so it is not tied to this form. The lambda captures nothing and can be called after
    // the test has ended.
    model::Form::setNewParameterPrompt([](const model::Parameter &, QWidget *) {
        return def::PublishedParameter{.type = "TEXT", .name = "NEW"};
    });
    text->setToNewParameter();
    EXPECT_EQ(form.value("T"), "$(NEW)");
    EXPECT_TRUE(text->getValidator()->isValid());
    // The pointer from before the creation is used again: the same menu has to pick up the new
    // name.
    EXPECT_TRUE(menuTexts(menu).contains("NEW"));
    EXPECT_TRUE(menuTexts(menu).contains("Create User Parameter..."));
}

TEST_F(ValueMenu, AsksForTheElementOfAListAttribute)
{
    QAction *entry = menuEntry(text, {"Attribute Value", "list{}.x ..."});
    // Cancelling the question about the element must leave the value as it was, not store the name
    // with empty braces.
    expectModal(clickCancel);
    entry->trigger();
    EXPECT_EQ(form.value("T"), "old");

    expectElements({4});
    entry->trigger();
    EXPECT_EQ(form.value("T"), "@Value(list{4}.x)");
}

TEST_F(ValueMenu, OffersManyAttributesInADialog)
{
    form.form.setAttributes({});
    EXPECT_FALSE(menuEntry(text, {"No Attributes Available"})->isEnabled());

    form.form.setAttributes(numbered(39));
    EXPECT_EQ(menuTexts(menuEntry(text, {"Attribute Value"})->menu()), numbered(39));

    // One name more than the submenu above holds: at 40 the entry gets three dots and opens a
    // dialog, while 39 are still listed in place.
    form.form.setAttributes(numbered(40));
    expectModal([](QDialog &dialog) {
        child<QVUXSelectionWidget>(dialog)->setSingleSelection("a7");
        clickOk(dialog);
    });
    menuEntry(text, {"Attribute Value..."})->trigger();
    EXPECT_EQ(form.value("T"), "@Value(a7)");
}

TEST_F(ValueMenu, StopsTheTranslationWithAMessage)
{
    expectModal<QVUXQueryDialog>([](QVUXQueryDialog &dialog) {
        typeValue(parameterWidget(dialog, "ERR_MSG"), "no way");
        clickOk(dialog);
    });
    // The action runs the dialog that asks for the message, and the text typed there ends up
    // inside `@Abort(...)`.
    menuEntry(text, {"Stop Translation"})->trigger();
    EXPECT_EQ(text->parameter()->displayValueType(), ValueType::Abort);
    EXPECT_EQ(text->lineEdit()->text(), "@Abort(no way)");
    EXPECT_TRUE(text->lineEdit()->isReadOnly());
}

TEST(ValueMenuAttributes, ANameWithALoneParenthesisIsStillAnAttributeNextTime)
{
    TestContext context = hostWith({"1) first"});
    // The name itself is `1) first`, so the reference must run to the last parenthesis. Stopping
    // at the first one would leave the name `1` and a stray rest.
    const FormDialog form({"DEFAULT_VALUE T @Value(1) first)", "GUI TEXT_OR_ATTR T Text"},
                          &context);
    EXPECT_EQ(form.widget("T")->lineEdit()->text(), "1) first");
    EXPECT_TRUE(form.okEnabled());
}

TEST(ValueMenuStop, CancellingLeavesTheOldValueUnderItsOwnCheck)
{
    TestContext context;
    // `wrong` is neither a nor b, so the form starts out invalid. Cancelling must keep that
    // verdict: a validator left over from the stop value could let the old value pass.
    const FormDialog form({"DEFAULT_MACRO C wrong", "GUI CHOICE_OR_ATTR C a%b Choice"}, &context);
    QVUXParameter *choice = form.widget("C");
    const QWidget *page = choice->currentWidget();

    expectModal(clickCancel);
    choice->setToAbort();
    EXPECT_EQ(choice->currentWidget(), page);
    EXPECT_EQ(form.value("C"), "wrong");
    EXPECT_FALSE(form.okEnabled());
}

TEST_F(ValueMenu, MovesAConditionalThroughTheClipboard)
{
    text->setToValue(kConditional);
    EXPECT_EQ(text->lineEdit()->text(), "2 Possible Values");
    EXPECT_TRUE(text->getValidator()->isValid());

    QContextMenuEvent request(QContextMenuEvent::Keyboard, {});
    QApplication::sendEvent(text, &request);
    // The menu opens without blocking, so sendEvent() has returned and the menu is found as the
    // active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menuTexts(menu),
              (QStringList{"Cut Conditional", "Copy Conditional", "Paste Conditional"}));
    // Down moves to the first entry, which cuts: the value goes to the clipboard and the field can
    // be typed in again.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(form.value("T"), "");
    EXPECT_FALSE(text->lineEdit()->isReadOnly());

    QApplication::sendEvent(form.widget("U")->lineEdit(), &request);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menuTexts(menu).contains("Paste Conditional"));
    menu->close();

    // Pasting by key goes through the line edit itself, and must yield the whole conditional
    // rather than the summary that T showed.
    QTest::keyClick(form.widget("U")->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.value("U"), kConditional);
}

TEST_F(ValueMenu, ExpandsEachListAmongSelectionsToItsOwnElement)
{
    // `a{}` also occurs inside `ba{}`, so replacing by bare name would give both the element 1.
    // `literal{}` is no attribute reference and is left alone, hence two fields for four
    // selections.
    const QStringList picked{"plain", "@Value(a{})", "literal{}", "@Value(ba{})"};

    QStringList selections = picked;
    expectElements({1, 2});
    text->expandListSelections(selections);
    EXPECT_EQ(selections, (QStringList{"plain", "@Value(a{1})", "literal{}", "@Value(ba{2})"}));

    selections = picked;
    // Cancelling drops the two list references, for which no element is known, and keeps the other
    // selections.
    expectModal(clickCancel);
    text->expandListSelections(selections);
    EXPECT_EQ(selections, (QStringList{"plain", "literal{}"}));
}

TEST(CachedValues, AFewAreASubmenuAndManyADialog)
{
    QByteArray rows = "forty,more\n";
    // Writes 41 rows, i from 0 to 40. The first column repeats f0 in the last row (40 % 40 = 0)
    // and so has 40 distinct values; the second has 41, m0 to m40.
    for (int i = 0; i <= 40; ++i)
        rows += "f" + QByteArray::number(i % 40) + ",m" + QByteArray::number(i) + "\n";
    CachingHost context;
    context.dataset = writeFile("cache.csv", rows);
    const FormDialog form({"GUI STRING_OR_ATTR T Text"}, &context);
    QVUXParameter *text = form.widget("T");
    EXPECT_FALSE(menuTexts(text->mainMenu()).contains("Cached Values..."));

    // 41 distinct values are too many for a submenu, so the entry with the dots is expected.
    text->setExpressionToCache("@Value(more)");
    expectModal([](QDialog &dialog) {
        auto *values = child<QVUXSelectionWidget>(dialog);
        EXPECT_EQ(values->items().size(), 41);
        values->setSingleSelection("m40");
        clickOk(dialog);
    });
    menuEntry(text, {"Cached Values..."})->trigger();
    EXPECT_EQ(form.value("T"), "m40");
    EXPECT_TRUE(menuTexts(text->mainMenu()).contains("Cached Values..."));

    text->setExpressionToCache("@Value(forty)");
    // contains() compares whole strings, so the earlier entry with its dots does not end the wait;
    // the submenu of 40 values does.
    ASSERT_TRUE(
        waitUntil([text] { return menuTexts(text->mainMenu()).contains("Cached Values"); }));
    menuEntry(text, {"Cached Values", "f39"})->trigger();
    EXPECT_EQ(text->lineEdit()->text(), "f39");
    // The host names no attributes or user parameters, so the 40 suggestions are the cached
    // values, with f0 counted once.
    EXPECT_EQ(text->lineEditCompleterHandler()->concatenatedModel()->rowCount(), 40);
}
