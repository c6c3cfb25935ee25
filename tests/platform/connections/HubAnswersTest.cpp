#include "support/LoopbackHttpServer.h"
#include "support/PeakMemory.h"
#include "support/TestSupport.h"

#include "platform/connections/web/HubClient.h"

#include <QFileInfo>

#include <iostream>

using namespace vuxtest;
using testing::HasSubstr;

TEST(HubAnswers, ListingsAndDownloadsEndAtTheirBoundWithFlatMemory)
{
    LoopbackHttpServer server;
    const HubClient hub(QUrl(server.url("/hub")));
    const struct
    {
        const char *label;
        LoopbackHttpServer::Response answer;
        const char *listing;
        const char *download;
    } cases[] = {
        {"endless",
         {.stream = LoopbackHttpServer::streamOf(-1)},
         "sent more than expected",
         "sent more than expected"},
        // 2 MB that would inflate to 2 GB: over a page's bound as it comes.
        {"gzip bomb", LoopbackHttpServer::gzipBomb(qint64(2) << 30), "sent more than expected", ""},
    };
    const QString file = scratchPath("service.vxe");
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        server.route("/hub/api/v1/web_connections", item.answer);
        server.route("/hub/download/1", item.answer);
        resetPeakMemory();
        const HubClient::Listing listing = hub.listWebServices();
        EXPECT_THAT(listing.problem.toStdString(), HasSubstr(item.listing));
        QString error;
        const bool downloaded = hub.download(QUrl(server.url("/hub/download/1")), file, &error);
        // What a download brings is kept as it came, compressed or not, within its bound.
        EXPECT_EQ(downloaded, *item.download == '\0');
        EXPECT_THAT(error.toStdString(), HasSubstr(item.download));
        if (downloaded)
            EXPECT_LT(QFileInfo(file).size(), HubClient::kMaxDownloadSize);
        std::cout << item.label << ": peak " << peakMemoryMegabytes() << " MB\n";
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
    }
}
