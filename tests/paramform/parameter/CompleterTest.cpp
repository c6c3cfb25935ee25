/*
 * Drives the completer popup of a text field with keys and typed text, and checks both the
 * suggestions and the value that a pick leaves in the form. The fixture builds one dialog over a
 * host with three attributes and one user parameter, and pick() chooses a row by its text. The
 * tests about lists first swap the field's handler through completeLists(), before they type.
 */
#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"
#include "support/FormTestSupport.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>

using namespace ui::param;
using namespace vuxtest;

namespace {

// Without a state each row counts; with one, only the rows whose check state equals it, in model
// order.
QStringList texts(const QAbstractItemModel *model, std::optional<Qt::CheckState> state = {})
{
    QStringList found;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!state || index.data(Qt::CheckStateRole).toInt() == *state)
            found.append(index.data().toString());
    }
    return found;
}

// A failed ASSERT leaves only this helper, not the calling test, which goes on with the old value.
void pick(QVUXParameter *widget, const QString &text)
{
    QAbstractItemView *popup = widget->lineEditCompleterHandler()->completer()->popup();
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    const int row = texts(popup->model()).indexOf(text);
    ASSERT_GE(row, 0);
    popup->setCurrentIndex(popup->model()->index(row, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    settle();
}

TestContext host()
{
    TestContext context;
    context.attributes = QStringList{"a10", "a2", "list{}"};
    context.userParameters = QStringList{"SIZE"};
    return context;
}

struct Completer : testing::Test
{
    QVUXParameterCheckableCompleterHandler *completeLists()
    {
        auto handler = std::make_unique<QVUXParameterCheckableCompleterHandler>(text, ",");
        // Read before the move below, which leaves `handler` empty.
        auto *installed = handler.get();
        text->setLineEditCompleterHandler(std::move(handler));
        return installed;
    }

    // Declared before the form, which takes its address: members are destroyed in reverse, so the
    // context outlives the dialog.
    TestContext context = host();
    FormDialog form{{"GUI STRING_OR_ATTR T Text", "GUI LITERAL TEXT L Literal"}, &context};
    QVUXParameter *text = form.widget("T");
};

} // namespace

TEST_F(Completer, OffersAttributesAndUserParametersOnTheDownArrow)
{
    EXPECT_FALSE(form.widget("L")->hasCompleterChoices());

    QTest::keyClick(text->lineEdit(), Qt::Key_Down);
    // a2 stands before a10 although the host names them the other way round: digits compare as
    // numbers.
    EXPECT_EQ(texts(text->lineEditCompleterHandler()->concatenatedModel()),
              (QStringList{"a2", "a10", "list{}", "$(SIZE)"}));
    pick(text, "a10");
    EXPECT_EQ(form.value("T"), "@Value(a10)");

    form.type("T", "siz");
    pick(text, "$(SIZE)");
    EXPECT_EQ(text->parameter()->displayValueType(), def::ValueType::UserParameter);
}

TEST_F(Completer, StoresTheElementOfAListOrOnCancelItsName)
{
    form.type("T", "lis");
    // Arranged before the pick, since the element dialog opens while the pick is handled.
    expectModal(clickOk);
    pick(text, "list{}");
    EXPECT_EQ(text->lineEdit()->text(), "list{0}");
    EXPECT_EQ(form.value("T"), "@Value(list{0})");

    form.type("T", "lis");
    expectModal(clickCancel);
    pick(text, "list{}");
    EXPECT_EQ(form.value("T"), "@Value(list{})");
}

TEST_F(Completer, CompletesTheLastItemOfAListAndMarksThoseItHolds)
{
    QVUXParameterCheckableCompleterHandler *handler = completeLists();
    handler->setAppendDelimiter(true);

    form.type("T", "a1");
    pick(text, "@Value(a10)");
    EXPECT_EQ(text->lineEdit()->text(), "@Value(a10),");

    QTest::keyClicks(text->lineEdit(), "2");
    pick(text, "@Value(a2)");
    EXPECT_EQ(form.value("T"), "@Value(a10),@Value(a2)");
    // Checked rows come in the model's order, a2 first, not in the order of the text.
    EXPECT_EQ(texts(handler->concatenatedModel(), Qt::Checked),
              (QStringList{"@Value(a2)", "@Value(a10)"}));

    form.type("T", "x,@Value(a2)");
    EXPECT_EQ(texts(handler->concatenatedModel(), Qt::Checked), QStringList{"@Value(a2)"});
}

TEST_F(Completer, AppendsAValueThatHoldsTheDelimiterAsOneItem)
{
    QVUXParameterCheckableCompleterHandler *handler = completeLists();
    handler->applyValue("a");
    handler->applyValue("b,c");
    EXPECT_EQ(text->parameter()->displayValueString(), "a,\"b,c\"");
}
