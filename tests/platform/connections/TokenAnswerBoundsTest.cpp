/*
 * Lets a loopback server give token answers that never end or that inflate enormously, and checks
 * that the client stops at a bound with a readable error. The first test takes the direct token
 * request, the second the code exchange that the OAuth dialog makes. Both set up a working service
 * first and then replace its /token route, so the order of those two calls matters. Peak memory is
 * reset before each request and read after it, which ties the figure to that one answer.
 */
#include "support/ConnectionFixtures.h"
#include "support/PeakMemory.h"
#include "support/TestSupport.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/QVUXOAuthDialog.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXOAuthV2WebService.h"
#include "platform/connections/objects/IVUXTokenConnection.h"

#include <QLabel>

#include <iostream>

using namespace vuxtest;
using testing::HasSubstr;

TEST(TokenAnswerBounds, AnAnswerTooLargeOrCompressedEndsAtItsBound)
{
    LoopbackHttpServer server;
    serveTokenService(server, "Service", "secret");
    const struct
    {
        const char *label;
        LoopbackHttpServer::Response answer;
        const char *outcome;
    } cases[] = {
        {"endless", {.stream = LoopbackHttpServer::streamOf(-1)}, "too long to be a token"},
        // 2 MB that would inflate to 2 GB.
        {"gzip bomb", LoopbackHttpServer::gzipBomb(qint64(2) << 30), "too long to be a token"},
        // What comes within the bound is taken as it came: compressed, it holds no token.
        {"small gzip", LoopbackHttpServer::gzipBomb(qint64(100) << 20),
         "no usable 'serviceResponse.token'"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        server.route("/token", item.answer);
        auto connection =
            narrowTo<IVUXTokenConnection>(QVUXNamedConnectionMgr::instance()->createNamedConnection(
                VUX_NamedConnectionType::Token, "Service"));
        connection->setParameters({{"USER", "ann"}, {"PASSWORD", "secret"}});
        // Reset here, after the setup, so that the peak of an earlier case does not count against
        // this one.
        resetPeakMemory();
        std::string outcome;
        try {
            outcome = connection->getAuthorizationHeader().value.toStdString();
        } catch (const WebServiceException &error) {
            outcome = error.what();
        }
        std::cout << item.label << ": peak " << peakMemoryMegabytes() << " MB\n";
        EXPECT_THAT(outcome, HasSubstr(item.outcome));
        // The bomb would need about 2048 MB if it were inflated whole, so 300 MB tells a bounded
        // read from an unbounded one.
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
        // The client has to ask for an uncompressed answer, though this server sends gzip
        // regardless.
        EXPECT_EQ(server.requests("/token").last().headers.value("accept-encoding"), "identity");
    }
}

TEST(TokenAnswerBounds, ACodeExchangeAnswerEndsAtTheSameBound)
{
    LoopbackHttpServer server;
    serveOAuth2Service(server, "Service");
    const FakeBrowser browser;
    for (const auto &[label, answer] :
         std::initializer_list<std::pair<const char *, LoopbackHttpServer::Response>>{
             {"endless", {.stream = LoopbackHttpServer::streamOf(-1)}},
             {"gzip bomb", LoopbackHttpServer::gzipBomb(qint64(2) << 30)}}) {
        SCOPED_TRACE(label);
        server.route("/token", answer);
        const auto service = narrowTo<IVUXOAuthV2WebService>(
            QVUXNamedConnectionMgr::instance()->getWebService("Service"));
        // Precedes the dialog, because the sign-in and its exchange run while the dialog is shown.
        resetPeakMemory();
        QVUXOAuthDialog dialog(*service);
        show(dialog);
        // The browser consents at once, and the code goes to the token address.
        EXPECT_TRUE(waitUntil([&] {
            return child<QLabel>(dialog, "status")->text().contains("too long to be a token");
        })) << child<QLabel>(dialog, "status")->text().toStdString();
        std::cout << label << ": peak " << peakMemoryMegabytes() << " MB\n";
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
        EXPECT_EQ(server.requests("/token").last().headers.value("accept-encoding"), "identity");
    }
}
