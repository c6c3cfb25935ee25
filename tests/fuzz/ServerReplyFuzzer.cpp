// A server's answers, as the publishing dialogs read them. The first two bytes give the HTTP
// status, the rest is the body. Whatever the server says, no secret of the call may show in the
// problem that the user is told of.
#include "platform/connections/server/QVUXServerUtil.h"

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
    if (size < 2)
        return 0;
    const int status = 100 + (data[0] << 8 | data[1]) % 500;
    const QByteArray body(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    const QStringList secrets{"pass  word\t1", "t0ken"};
    // Qt's JSON parser loses the values of an object's repeated keys when they are arrays or
    // objects: a leak of Qt's, which the reading, of value types alone, is not checked for.
    const __lsan::ScopedDisabler qtLeaks;
    const auto answer = QVUXServerUtil::readAnswer(status, body, QString(), "server.example", "GET",
                                                   "/api/repositories", secrets);
    require(answer.ok == answer.problem.isEmpty());
    for (const QString &secret : secrets)
        require(!answer.problem.contains(secret));
    require(!answer.ok || status < 400);
    for (const char *key : {"repositories", "items", "webservices"}) {
        for (const QString &name :
             QVUXServerUtil::namesIn(answer.response, QString::fromLatin1(key)))
            require(!name.isEmpty());
    }
    return 0;
}
