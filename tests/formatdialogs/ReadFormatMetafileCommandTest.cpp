/*
 * Sends a command that reads a format's metafile through both of its serialised forms,
 * configuration and state, and checks the attribute types it reports after each. The two forms
 * pass through one byte buffer with a writing and a reading stream on it, so each load has to
 * follow its own save.
 */
#include "formatdialogs/formats/QVUXReadFormatMetafileCommand.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXCommandTypeRegistry.h"
#include "platform/formats/CustomFormats.h"
#include "support/TestSupport.h"

#include <QDataStream>

using Command = QVUXReadFormatMetafileCommand;

namespace {

TEST(ReadFormatMetafileCommand, ARebuiltCommandGivesGenericTypesTwiceAndHandsOnItsState)
{
    vuxtest::writeFile(getFormatsDir().filePath("OWN.vxf"),
                       "FORMAT_LONG_NAME Own\n[attribute types]\nchar(width) vux_varchar(width)\n"
                       "[reader attributes]\nown_label char(8)\nown_odd mystery\n[writer "
                       "attributes]\nown_out char(1)\n");
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QDataStream in(&bytes, QIODevice::ReadOnly);
    QObject receiver;
    QList<QHash<QString, QString>> answers;
    const auto listenTo = [&](const Command *command) {
        QObject::connect(command, &Command::resultReady, &receiver,
                         [&](const auto &result) { answers << result.attributeTypes; });
    };

    // This temporary only supplies the configuration. The command that runs is made by the
    // registry from its class name, so the registration is exercised too.
    Command("OWN", {"RUNTIME_MACROS", "A,1"}).saveConfiguration(out);
    const auto rebuilt = QVUXCommandTypeRegistry::instance()
                             ->createCommand("QVUXReadFormatMetafileCommand")
                             .objectCast<Command>();
    ASSERT_TRUE(rebuilt);
    rebuilt->loadConfiguration(in);
    listenTo(rebuilt.data());
    QVUXCommandDispatcher::instance()->postCommand(rebuilt);
    ASSERT_TRUE(vuxtest::waitUntil([&] { return answers.size() == 2; }));

    rebuilt->saveState(out);
    Command restored;
    restored.loadState(in);
    listenTo(&restored);
    restored.notify();
    // "char(8)" fits the generic line "char(width)" and becomes "vux_varchar(8)"; "mystery" fits
    // no line and keeps an empty type. "own_out" is absent because it belongs to the writer.
    const QHash<QString, QString> expected{{"own_label", "vux_varchar(8)"}, {"own_odd", ""}};
    // Two answers come from the posted command, the third from notify() on the restored one.
    EXPECT_EQ(answers.count(expected), 3);
}

} // namespace
