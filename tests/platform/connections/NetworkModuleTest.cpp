#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/network/WebReply.h"
#include "platform/connections/web/HubClient.h"
#include "support/TestSupport.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

using namespace vuxtest;

namespace {

/// Says on the error stream why \a holds is false, and exits the process that checks it if so.
void require(bool holds, const char *what, const QString &seen = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(seen));
    std::exit(EXIT_FAILURE);
}

bool namesTheModule(const QString &message)
{
    return message.contains("network module cannot be loaded")
           && message.contains(network::kModuleFile);
}

/// Starts from a process of its own, whose home folder lacks the network module.
void useEachPartWithoutTheModule()
{
    const QString home = scratchPath("home without the network module");
    QDir().mkpath(home);
    qputenv("VUX_HOME", QFile::encodeName(home));

    WebReply reply({.url = QUrl("http://127.0.0.1:9/")});
    bool finished = false;
    QObject::connect(&reply, &WebReply::finished, [&] { finished = true; });
    require(waitUntil([&] { return finished; }), "a request without the module never ended");
    require(reply.isFinished() && reply.failure() == network::Failure::Other && !reply.isOpen()
                && reply.readAll().isEmpty(),
            "a request without the module did not fail");
    require(namesTheModule(reply.errorString()), "a failed request did not say why",
            reply.errorString());

    try {
        QVUXNamedConnectionMgr::instance()->getNamedConnections();
        require(false, "the connection store opened without the module");
    } catch (const WebServiceException &error) {
        require(error.number() == WebServiceException::StoreUnavailable
                    && namesTheModule(error.message()),
                "the connection store did not say why it failed", error.message());
    }

    const HubClient::Listing listing = HubClient(QUrl("http://127.0.0.1:9/")).listWebServices();
    require(listing.services.isEmpty() && namesTheModule(listing.problem),
            "the hub's listing did not say why it failed", listing.problem);
    std::exit(EXIT_SUCCESS);
}

} // namespace

TEST(NetworkModule, WithoutItEachPartFailsWithAMessageWhereItIsFirstNeeded)
{
    // A process of its own, started afresh, as this one may have loaded the module already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(useEachPartWithoutTheModule(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}
