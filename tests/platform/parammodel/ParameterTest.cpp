/*
 * Exercises parameters inside a form, then the choice sets and widget factories that build on
 * them. A value enters as stored text or as display text with a kind, and is read back from the
 * other side. A changed definition reaches the followers first and the definitionChanged signal
 * after them, both held back while a batch is open. Followers are plain objects known by pointer,
 * so one that still follows has to outlive its parameter.
 */
#include "HostContext.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

using namespace ui::param;
using namespace ui::param::model;

namespace {

// A default of z and one test that yields x, hence the count of 2.
constexpr char kConditional[] = "DEFAULT_VALUE'z'BOOL_OP;AND;TEST a = 1'x'VUX_NUM_CONDITIONS2___";

// Suits types that offer choices: for others, such as STRING, createChoiceSet returns null and the
// loop below would dereference it.
QStringList choiceValues(const Parameter &parameter)
{
    const auto choices = ChoiceSet::createChoiceSet(parameter);
    QStringList values;
    for (const def::ChoiceElement &element : choices->elements())
        values.append(element.value);
    return values;
}

TEST(Parameter, EveryKindOfValueGoesBothWays)
{
    // The type decides how the same text is read: @Value(lanes) stays a literal in a plain STRING,
    // whereas STRING_OR_ATTR takes a lone @Value call as an attribute and a sum of two as a
    // literal. Encoded types escape commas and spaces but leave $(DIR) whole. In the
    // LISTBOX_ENCODED row the space inside the quotes becomes <space>, while the one between the
    // two items remains.
    const struct
    {
        QString type;
        ParameterValue display;
        QString stored;
    } cases[] = {
        {"STRING_OR_ATTR", {"a b", ValueType::Literal}, "a b"},
        {"STRING_OR_ATTR", {"road name", ValueType::Attribute}, "@Value(road name)"},
        {"STRING_OR_ATTR", {"@Value(a)+@Value(b)", ValueType::Literal}, "@Value(a)+@Value(b)"},
        {"STRING_OR_ATTR", {"$(DIR)", ValueType::UserParameter}, "$(DIR)"},
        {"STRING_OR_ATTR", {"@Abort(no luck)", ValueType::Abort}, "@Abort(no<space>luck)"},
        {"STRING_OR_ATTR", {"<null>", ValueType::Null}, "VUX_NULL_VALUE"},
        {"STRING_OR_ATTR", {"<No Action>", ValueType::NoAction}, Parameter::kVUXNoOpValueString},
        {"STRING_OR_ATTR", {kConditional, ValueType::Conditional}, kConditional},
        {"STRING", {"@Value(lanes)", ValueType::Literal}, "@Value(lanes)"},
        {"STRING_ENCODED", {"a, $(DIR) b", ValueType::Literal}, "a<comma><space>$(DIR)<space>b"},
        {"STRING_ENCODED", {"$(DIR)", ValueType::UserParameter}, "$(DIR)"},
        {"STRING_OR_ATTR_ENCODED",
         {"lanes", ValueType::Attribute},
         "<at>Value<openparen>lanes<closeparen>"},
        {"LISTBOX_ENCODED", {"\"a b\" c", ValueType::Literal}, "a<space>b c"},
        {"USER_DEFINED_LIST_ENCODED", {"a<space>b c", ValueType::Literal}, "a<space>b c"},
        {"PASSWORD_ENCODED", {"vux_decrypt(00ff)", ValueType::Literal}, "vux_decrypt(00ff)"},
    };
    HostContext context;
    for (const auto &[type, display, stored] : cases) {
        SCOPED_TRACE(type + ' ' + stored);
        Form form(&context);
        // Writing and reading use separate parameters, so neither direction can lean on what the
        // other left behind.
        Parameter *written = form.addFromGuiType(def::guitype::Type(type, {}, "A"));
        Parameter *read = form.addFromGuiType(def::guitype::Type(type, {}, "B"));
        written->setDisplayValue(display);
        read->setValue(stored);
        EXPECT_EQ(written->value(), stored);
        EXPECT_EQ(read->displayValueString(), display.text);
        EXPECT_EQ(read->displayValueType(), display.type);
    }
}

TEST(Parameter, ShowingAValueDoesNotRespellIt)
{
    Form form;
    Parameter *colour = form.addParameter("COLOR_ENCODED", "C", "Color");
    colour->setValue("153,204,204");
    // Setting back exactly what is shown counts as no edit, so the stored spelling has to survive
    // it, and the change of definition on the next line as well.
    colour->setDisplayValue(colour->displayValue());
    colour->setOptional(true);
    EXPECT_EQ(colour->value(), "153,204,204");
}

TEST(Parameter, AStoredValueIsReadAgainWhenItsKindBecomesSupported)
{
    Form form;
    Parameter *text = form.addParameter("STRING", "T", "Text");
    text->setValue("VUX_NULL_VALUE");
    EXPECT_EQ(text->displayValueType(), ValueType::Literal);
    // No value is set in between: the parameter kept the stored text and reads it anew, which
    // turns the literal into a null.
    text->setValueTypes(ValueType::Null | ValueType::Conditional);
    EXPECT_EQ(text->displayValueType(), ValueType::Null);

    text->setSupportedValueTypes(def::Parameter::kLiteralValueType);
    EXPECT_TRUE(text->literalOnly());
}

TEST(Parameter, LookupsAndFormatsApplyInBothDirections)
{
    Form form;
    Parameter *server = form.addParameter("STRING", "S", "Server");
    // Each pair is display text, then stored value. The <Unused> entry is special: its 81 is not
    // shown by that name, and it becomes the output once the parameter is disabled.
    server->setLookups({{"SQL Server", "sqlserver"}, {"<Unused>", "81"}});
    server->setValue("sqlserver");
    EXPECT_EQ(server->displayValueString(), "SQL Server");
    server->setValue("81");
    EXPECT_EQ(server->displayValueString(), "81");
    server->setDisplayValue("SQL Server");
    EXPECT_EQ(server->outputValue(), "sqlserver");
    server->setEnabled(false);
    EXPECT_EQ(server->outputValue(), "81");

    Parameter *operand = form.addParameter("STRING_OR_ATTR", "O", "Operand");
    operand->setValueFormat(ValueType::Literal, "'%1'");
    operand->setValueFormat(ValueType::Attribute, "vux:get-attribute('%1')");
    // Text that already carries the quotes of the format is not wrapped a second time.
    for (const QString &typed : QStringList{"a", "'a'"}) {
        operand->setDisplayValue(typed);
        EXPECT_EQ(operand->value(), "'a'");
    }
    // Reading takes the format off again: the name between the quotes comes back, with Attribute
    // as its kind.
    operand->setValue("vux:get-attribute('lanes')");
    EXPECT_EQ(operand->displayValue(), (ParameterValue{"lanes", ValueType::Attribute}));
}

TEST(Parameter, ANewConfigurationIsAnnouncedOnceAfterABatch)
{
    Form form;
    Parameter *choice = form.addParameter("CHOICE", "C", "Choice", "a%b");
    const QSignalSpy changed(choice, &Parameter::definitionChanged);
    form.beginBatchUpdate();
    choice->setConfigString("x");
    // The last setting of a batch is the one that counts: x%y%z leaves three choices.
    choice->setConfigString("x%y%z");
    EXPECT_EQ(changed.count(), 0);
    form.endBatchUpdate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(choice->definition().choices.size(), 3);
}

/// Notes what it is told, and which of its parameter's signals had been emitted by then.
struct RecordingFollower : ParameterFollower
{
    QStringList heard;
    const QSignalSpy *changed = nullptr;
    bool gone = false;

    void followedDefinitionChanged() override
    {
        // -1 stands for a follower that was given no spy. A count of 0 shows that it was told
        // before the signal went out.
        heard.append(QString("definition after %1").arg(changed ? changed->count() : -1));
    }
    void followedDefaultApplied() override { heard.append("default"); }
    void followedDestroyed() override { gone = true; }
};

TEST(Parameter, FollowersHearInTheirOrderBeforeTheSignalsUntilTheyUnfollow)
{
    Form form;
    Parameter *choice = form.addParameter("CHOICE", "C", "Choice", "a%b");
    const QSignalSpy changed(choice, &Parameter::definitionChanged);
    RecordingFollower first;
    RecordingFollower second;
    first.changed = &changed;
    second.changed = &changed;
    choice->follow(&first);
    choice->follow(&second);

    form.beginBatchUpdate();
    choice->setConfigString("x");
    choice->setConfigString("x%y");
    // Followers, like the signal, hear nothing until the batch ends, and then once for both
    // changes.
    EXPECT_TRUE(first.heard.isEmpty());
    form.endBatchUpdate();
    // A default is announced to followers on its own and emits no definitionChanged, so the count
    // below stays at 1.
    form.setDefaultValue("C", "y");
    EXPECT_EQ(first.heard, (QStringList{"definition after 0", "default"}));
    EXPECT_EQ(second.heard, first.heard);
    EXPECT_EQ(changed.count(), 1);

    choice->unfollow(&first);
    // Outside a batch the news goes out at once. The second follower now has definition, default
    // and definition, while the first stays at two entries.
    choice->setConfigString("x");
    EXPECT_EQ(first.heard.size(), 2);
    EXPECT_EQ(second.heard.size(), 3);

    // Deleting the parameter tells those still following, so the first, which has left, must hear
    // nothing.
    delete choice;
    EXPECT_TRUE(second.gone);
    EXPECT_FALSE(first.gone);
}

TEST(Parameter, AFollowerThatIsUnfollowedWhileAnotherHearsIsNotTold)
{
    // Made before the form, so that they outlive the parameter, which tells them when it goes.
    RecordingFollower later;
    struct Unfollower : RecordingFollower
    {
        Parameter *parameter = nullptr;
        ParameterFollower *other = nullptr;
        // Changes the list of followers in the middle of a round, before the other has had its
        // turn.
        void followedDefinitionChanged() override { parameter->unfollow(other); }
    } unfollower;
    Form form;
    Parameter *text = form.addParameter("TEXT", "T", "Text");
    unfollower.parameter = text;
    unfollower.other = &later;
    // The order matters: followers are told in the order in which they joined, so this one has to
    // come first to stop the other in time.
    text->follow(&unfollower);
    text->follow(&later);
    text->setConfigString("x");
    EXPECT_TRUE(later.heard.isEmpty());
}

TEST(Parameter, AFollowerMayDestroyItsParameterWhileItHears)
{
    Form form;
    struct Destroyer : RecordingFollower
    {
        // Becomes null by itself when the parameter is deleted, which lets the test look at it
        // afterwards.
        QPointer<Parameter> parameter;
        // Runs inside the parameter's own setConfigString, so after telling a follower the
        // parameter must not touch its members unless it knows that it still exists.
        void followedDefinitionChanged() override { delete parameter.data(); }
    } destroyer;
    // Declaring the follower after the form is fine here, because the parameter is gone before
    // either leaves scope.
    destroyer.parameter = form.addParameter("TEXT", "T", "Text");
    destroyer.parameter->follow(&destroyer);
    destroyer.parameter->setConfigString("x");
    EXPECT_TRUE(destroyer.parameter.isNull());
    EXPECT_TRUE(destroyer.gone);
}

TEST(Parameter, AnEncodedValueStandsBetweenCommasAndKeepsKnownReferences)
{
    HostContext context;
    const Form form(&context);
    // The host knows DIR but neither of the other two names, so one $( survives and the rest is
    // escaped, including the comma inside the parentheses. Decoding has to restore the whole text.
    const QString value = "$(DIR),$(a,b) $(OTHER)";
    const QString encoded = Parameter::encodeParameterValue(value, &form);
    EXPECT_FALSE(encoded.contains(','));
    EXPECT_EQ(encoded.count("$("), 1);
    EXPECT_EQ(Parameter::decodeParameterValue(encoded), value);
    // The prefix ends at the second colon, so the colon within a:b belongs to the value.
    EXPECT_EQ(Parameter::stripUIStringPrefix("_VUX_BASIC_STRING_:2%1:a:b"), "a:b");
}

TEST(ChoiceSet, OffersTheAttributesThatSuitTheType)
{
    HostContext context;
    Form form(&context);
    // One pair of braces makes a list attribute and two make a nested one. LIST_NAME offers the
    // list itself, once, although two attributes lie under stops{}.
    EXPECT_EQ(choiceValues(*form.addParameter("LIST_ATTR", "A", {})), (QStringList{"stops{}.id"}));
    EXPECT_EQ(choiceValues(*form.addParameter("LIST_ATTR_NESTED", "B", {})),
              (QStringList{"stops{}.id", "stops{}.times{}.at"}));
    EXPECT_EQ(choiceValues(*form.addParameter("LIST_NAME", "C", {})), (QStringList{"stops{}"}));
    // Comes first although the host names road name ahead of it.
    EXPECT_EQ(choiceValues(*form.addParameter("ATTR", "D", {})).first(), "lanes");
    EXPECT_EQ(ChoiceSet::createChoiceSet(*form.addParameter("STRING", "E", {})), nullptr);
}

TEST(ChoiceSet, AHigherFloorSuppliesChoicesWhileItIsRegistered)
{
    Form form;
    const Parameter *encoding = form.addParameter("ENCODING", "E", "Encoding");
    {
        const auto provide = [](const Parameter &) {
            return QList<def::ChoiceElement>{{.value = "l1", .writtenDisplay = "Latin-1"}};
        };
        // In force for as long as this object lives, so the end of the block brings back the
        // built-in encodings checked below.
        const ChoiceSet::Registration registration(def::EncodingSettings{}, {.elements = provide});
        const auto choices = ChoiceSet::createChoiceSet(*encoding);
        // The lookup of a value ignores case, and a text without an entry comes back unchanged, as
        // the last of these checks shows.
        EXPECT_EQ(choices->valueToDisplayString("L1"), "Latin-1");
        EXPECT_EQ(choices->displayStringToValue("Latin-1"), "l1");
        EXPECT_EQ(choices->displayStringToValue("other"), "other");
    }
    EXPECT_TRUE(choiceValues(*encoding).contains("UTF-8"));
}

TEST(ChoiceSet, EveryEncodingRowOffersQtsCodecsAfterTheSystemsAndUtf8)
{
    Form form;
    const QStringList first = choiceValues(*form.addParameter("ENCODING", "E", "Encoding"));
    ASSERT_GT(first.size(), 2);
    EXPECT_EQ(first.mid(0, 2), (QStringList{"SYSTEM", "UTF-8"}));
    EXPECT_TRUE(first.contains("ISO-8859-1"));
    // Qt has a codec named System, which would repeat the SYSTEM entry at the top; its UTF-8 must
    // not appear twice either.
    EXPECT_FALSE(first.contains("System"));
    EXPECT_EQ(first.count("UTF-8"), 1);
    EXPECT_EQ(choiceValues(*form.addParameter("ENCODING", "F", "Other")), first);
}

// The factory creates it from the parameter and the parent widget, so the constructor has to take
// them in this order.
struct Dial : QWidget
{
    Dial(Parameter &, QWidget *parent)
        : QWidget(parent)
    {}
};

TEST(TypeRegistry, AKeywordIsServedUntilItsLastFactoryGoes)
{
    Form form;
    Parameter &parameter = *form.addParameter("DIAL", "D", "Dial");
    QWidget parent;
    // Each widget made is a child of parent and is deleted with it.
    const auto create = [&] {
        return TypeRegistry::instance().createParameter(parameter, &parent);
    };

    // Both serve the same keyword. A factory registers for as long as it lives, so removing the
    // first must not take away the entry that the second still needs.
    auto first = std::make_unique<StdParameterFactory<Dial>>("DIAL");
    auto second = std::make_unique<StdParameterFactory<Dial>>("DIAL");
    first.reset();
    EXPECT_NE(dynamic_cast<Dial *>(create()), nullptr);
    second.reset();
    EXPECT_EQ(create(), nullptr);
}

} // namespace
