// What a web file system module writes on its reply channel, cut into replies as the dialogs cut
// it. The first byte gives the size of the pieces that the rest arrives in; however it is cut, the
// replies must be those of its whole lines, each read as the dialogs read a task's result.
#include "platform/connections/browser/ModuleReplies.h"

#include <QJsonDocument>
#include <QVariant>

#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int piece = 1 + data[0];
    const QByteArray channel(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    // Qt's JSON parser loses the values of repeated keys that are arrays or objects: its own leak.
    const __lsan::ScopedDisabler qtLeaks;

    QList<QJsonObject> expected;
    const QList<QByteArray> lines = channel.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i)
        expected << QJsonDocument::fromJson(lines[i]).object();

    ModuleReplies replies;
    QList<QJsonObject> read;
    for (int at = 0; at < channel.size(); at += piece) {
        replies.append(channel.mid(at, piece));
        while (const std::optional<QJsonObject> reply = replies.next()) {
            // As a task's result reaches the browser.
            const QJsonValue result = reply->value("result");
            if (result.isObject())
                result.toVariant();
            read << *reply;
        }
    }
    require(!replies.overflowed());
    require(read == expected);
    require(replies.hasPartialLine() == !lines.last().isEmpty());
    return 0;
}
