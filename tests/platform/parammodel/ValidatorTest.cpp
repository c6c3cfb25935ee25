/*
 * Tests the validators, which hold a verdict on a text, and the functions that reach it.
 * ValidateFields joins several validators into one verdict, NamedStringValidator lets the current
 * one of its members judge, and ThreadedStringValidator runs its function on the global thread
 * pool. Watchers hear of a verdict before the signal does. In the threaded tests a semaphore holds
 * the check back, so the pool has to be done before that semaphore goes out of scope.
 */
#include "platform/parammodel/validatefuncs/MultiPartStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/NameValidateFunc.h"
#include "platform/parammodel/validatefuncs/NamedConnectionFunc.h"
#include "platform/parammodel/validatefuncs/StringListValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/parammodel/validators/ThreadedStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "support/TestSupport.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <functional>

using namespace ui::param::model;

namespace {

std::unique_ptr<StringListValidateFunc> oneOf(const QStringList &strings,
                                              const QString &message = "no")
{
    auto function = std::make_unique<StringListValidateFunc>(strings);
    function->setMessage(message);
    return function;
}

/// Accepts "good", but answers only once the test lets it.
class GatedFunc : public StringValidateFunc
{
public:
    // Keeps a reference to the semaphore, which therefore has to outlive each check still running.
    explicit GatedFunc(QSemaphore &gate)
        : gate_(gate)
    {}

    bool operator()(const QString &text, QString &message) const override
    {
        // Gives the permit straight back, so a single release by the test opens the gate for the
        // waiting check and those that follow.
        gate_.acquire();
        gate_.release();
        return text == "good" || refuse(message, "bad");
    }

private:
    QSemaphore &gate_;
};

TEST(ValidateFields, ReportsTheFirstEnabledMemberThatFails)
{
    SingleStringValidator first;
    auto second = std::make_unique<SingleStringValidator>();
    second->setFunction(oneOf({"a"}, "second"));
    second->setString("b");
    ValidateFields fields;
    fields.add(&first);
    fields.add(second.get());
    const QSignalSpy flipped(&fields, &Validator::validChanged);
    // The first member has neither text nor function, and an empty text is refused by default.
    EXPECT_EQ(fields.message(), "A value is required.");

    first.setOptions(SingleStringValidator::AllowEmpty);
    EXPECT_EQ(fields.message(), "second");
    second->setEnabled(false);
    EXPECT_TRUE(fields.isValid());
    second->setEnabled(true);
    EXPECT_FALSE(fields.isValid());
    second.reset();
    vuxtest::settle();
    EXPECT_TRUE(fields.isValid());
    // Disabling the second, enabling it and destroying it make three flips. Moving from one
    // member's message to the other's is none, since the whole stays invalid.
    EXPECT_EQ(flipped.count(), 3);
}

/// Notes what it is told, and how often the validator had emitted its signal by then.
struct RecordingWatcher : ValidatorWatcher
{
    // Shared by the watchers of a test, so that one list shows their order among each other.
    QStringList *heard = nullptr;
    QString name;
    const QSignalSpy *emitted = nullptr;
    std::function<void()> onVerdict;

    void watchedVerdictChanged(Validator *) override
    {
        heard->append(QString("%1 after %2").arg(name).arg(emitted->count()));
        if (onVerdict)
            onVerdict();
    }
    void watchedDestroyed(Validator *) override { heard->append(name + " gone"); }
};

TEST(Validator, WatchersHearInTheirOrderBeforeTheSignalUntilTheyUnwatch)
{
    auto *validator = new Validator;
    const QSignalSpy emitted(validator, &Validator::verdictChanged);
    QStringList heard;
    RecordingWatcher watchers[3];
    for (int i = 0; i < 3; ++i) {
        watchers[i].heard = &heard;
        watchers[i].name = QString::number(i);
        watchers[i].emitted = &emitted;
        validator->watch(&watchers[i]);
    }
    // Watching a second time adds nothing: the first watcher is listed once below.
    validator->watch(&watchers[0]);
    validator->setVerdict(false, "no");
    EXPECT_EQ(heard, (QStringList{"0 after 0", "1 after 0", "2 after 0"}));

    heard.clear();
    // The first takes the last out of the round it is told in.
    watchers[0].onVerdict = [&] { validator->unwatch(&watchers[2]); };
    validator->setVerdict(true);
    // The third was still due in this round, yet leaving took effect at once. The count of 1 is
    // the signal of the previous verdict.
    EXPECT_EQ(heard, (QStringList{"0 after 1", "1 after 1"}));
    EXPECT_EQ(emitted.count(), 2);

    heard.clear();
    delete validator;
    EXPECT_EQ(heard, (QStringList{"0 gone", "1 gone"}));
}

TEST(NamedStringValidator, OnlyTheCurrentValidatorJudges)
{
    NamedStringValidator set;
    auto *literal = new SingleStringValidator;
    literal->setFunction(oneOf({"a"}));
    set.setNamedValidator("Literal", literal);
    set.setString("b");

    set.setCurrentValidator("Literal");
    EXPECT_FALSE(set.isValid());
    // Without a function any text passes unless it is empty, as the two checks that follow show.
    literal->setFunction(nullptr);
    EXPECT_TRUE(set.isValid());
    set.setString({});
    EXPECT_FALSE(set.isValid());
    // No validator has this name, so nobody judges and even the empty text is valid.
    set.setCurrentValidator("Absent");
    EXPECT_TRUE(set.isValid());
}

TEST(NamedStringValidator, AMemberDestroyedWhileItsVerdictSpreadsLeavesTheNameEmpty)
{
    NamedStringValidator set;
    auto *literal = new SingleStringValidator;
    literal->setFunction(oneOf({"a"}));
    set.setNamedValidator("Literal", literal);
    set.setCurrentValidator("Literal");
    ValidateFields fields;
    fields.add(&set);
    // Deletes the member while its own change of verdict is still being passed on. Without it the
    // set becomes valid, so the condition does not hold again.
    QObject::connect(&set, &Validator::verdictChanged, &set, [&set] {
        if (!set.isValid())
            delete set.namedValidator("Literal");
    });

    set.setString("b");
    EXPECT_EQ(set.namedValidator("Literal"), nullptr);
    EXPECT_TRUE(set.isValid());
    EXPECT_TRUE(fields.isValid());
}

TEST(ThreadedStringValidator, APendingVerdictIsNotValidAndOnlyTheLastTextCounts)
{
    QSemaphore gate;
    ThreadedStringValidator validator;
    validator.setFunction(std::make_unique<GatedFunc>(gate));
    ValidateFields fields;
    fields.add(&validator);
    const QSignalSpy flipped(&fields, &Validator::validChanged);

    validator.setString("good");
    EXPECT_FALSE(fields.isValid());
    EXPECT_FALSE(fields.isIdle());
    // Replaces the text while the first check still waits at the gate. The earlier "good" must not
    // count, whichever check ends first.
    validator.setString("worse");
    gate.release();
    QString message;
    EXPECT_FALSE(fields.blockingIsValid(message));
    EXPECT_EQ(message, "bad");
    // Empty, pending and bad are all invalid, so the joined verdict did not flip.
    EXPECT_EQ(flipped.count(), 0);

    validator.setString("good");
    EXPECT_TRUE(fields.blockingIsValid(message));
    validator.setString("also bad");
    // Holds whether the check is still pending or has already refused the text.
    EXPECT_FALSE(fields.isValid());
    // A check may still be using the gate, which is destroyed when the test returns.
    QThreadPool::globalInstance()->waitForDone();
}

TEST(ThreadedStringValidator, DiesWithoutWaitingForItsCheck)
{
    QSemaphore gate;
    {
        ThreadedStringValidator validator;
        validator.setFunction(std::make_unique<GatedFunc>(gate));
        validator.setString("good");
        // The block ends with the gate still shut. A destructor that waited for the check would
        // hang here, as the release comes after it.
        EXPECT_FALSE(validator.isIdle());
    }
    gate.release();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone());
}

TEST(ValidateFuncs, ListsNameTheirMissingItemsAndAdmitListElements)
{
    const std::shared_ptr<StringListValidateFunc> items = oneOf({"a b"});
    // The empty braces stand for any index, so s{12}.i+d matches. The dot and the plus are plain
    // characters, which is why s{1}xi+d does not.
    items->addAttributeName("s{}.i+d", true);
    MultiPartStringValidateFunc list(items, " ");
    list.setMessage("missing: %1");

    QString message;
    EXPECT_TRUE(list("\"a b\" s{12}.i+d", message));
    EXPECT_FALSE(list("x \"a b\" s{1}xi+d", message));
    // Names just the items that were not found, in the order of the text; the known "a b" is left
    // out.
    EXPECT_EQ(message, "missing: x, s{1}xi+d");
    list.setAllowMultipleParts(false);
    // Both parts are known, so it is their number that is refused.
    EXPECT_FALSE(list.accepts("\"a b\" s{1}.i+d"));
}

TEST(ValidateFuncs, OneOfSeveralFunctionsIsEnough)
{
    MultiStringValidateFunc any;
    const StringValidateFunc *first = any.addValidator(oneOf({"a"}, "first"));
    any.addValidator(oneOf({"b"}, "second"));
    QString message;
    EXPECT_TRUE(any("b", message));
    EXPECT_FALSE(any("c", message));
    // When no function accepts the text, the message of the one added first is reported.
    EXPECT_EQ(message, "first");
    any.removeValidator(first);
    EXPECT_FALSE(any.accepts("a"));
}

TEST(ValidateFuncs, NamesMustBeFree)
{
    const NameValidateFunc name({"DIR"});
    EXPECT_TRUE(name.accepts("Dir_2"));
    // Case does not make a name free: dir collides with DIR.
    EXPECT_FALSE(name.accepts("dir"));
    EXPECT_FALSE(name.accepts("a b"));

    const NamedConnectionFunc connection("mine", {"mine", "theirs"});
    // The connection's own name is among the taken ones and still passes, so it can be kept
    // unchanged. Unlike the names above, these may contain spaces, but not consist of them alone.
    EXPECT_TRUE(connection.accepts("mine"));
    EXPECT_TRUE(connection.accepts("new one"));
    EXPECT_FALSE(connection.accepts("theirs"));
    EXPECT_FALSE(connection.accepts("  "));
}

} // namespace
