/*
 * Runs downloads against a local server to show that they keep memory flat, end at once on Cancel
 * and stop at the announced size. The bodies are produced piece by piece while they are sent, so
 * the server does not hold them either and the measured peak stays meaningful. Each measurement
 * starts with resetPeakMemory(), directly before the transfer.
 */
#include "platform/core/Paths.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/HubTransfer.h"
#include "support/PeakMemory.h"
#include "support/TestHub.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>

#include <atomic>
#include <iostream>

using namespace vuxtest;

namespace {

// This is 419,430,400 bytes, more than the 300 MB limit on the peak, so a download that is
// collected in memory cannot pass.
constexpr qint64 kPackageSize = qint64(400) << 20;

/// What the downloads leave in the product's temporary folder.
QStringList leftovers()
{
    return QDir(QVUXTempDir()).entryList({"vux_package_*"}, QDir::Files | QDir::Hidden);
}

/// A package of kPackageSize bytes, streamed, with a count of what has gone out.
struct LargePackage
{
    LoopbackHttpServer server;
    // Shared, because the stream function is stored in the server's route: its copies and the test
    // must see the same count.
    std::shared_ptr<std::atomic<qint64>> sent = std::make_shared<std::atomic<qint64>>(0);

    LargePackage()
    {
        const LoopbackHttpServer::Stream stream = LoopbackHttpServer::streamOf(kPackageSize, 'p');
        LoopbackHttpServer::Response response{
            .headers = {{"Content-Length", QByteArray::number(kPackageSize)}}};
        // The count is set before the piece is made, so it does not include the piece that is
        // being prepared.
        response.stream = [stream, sent = sent](qint64 before) {
            *sent = before;
            return stream(before);
        };
        server.route("/big.tar.gz", response);
    }

    HubTransferResult download()
    {
        return runHubTransfer({QUrl(server.url("/big.tar.gz")), kPackageSize, true},
                              "Downloading...", nullptr);
    }
};

} // namespace

TEST(HubDownload, APackageStreamsToItsFileWithFlatMemory)
{
    LargePackage package;
    resetPeakMemory();
    const HubTransferResult result = package.download();
    std::cout << "400 MB downloaded with a peak of " << peakMemoryMegabytes() << " MB\n";
    ASSERT_EQ(result.outcome, HubTransferResult::Outcome::Done) << result.error.toStdString();
    EXPECT_EQ(result.size, kPackageSize);
    EXPECT_EQ(QFileInfo(result.file).size(), kPackageSize);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The expected hash is built from the byte that the server sends, again in pieces. The package
    // is exactly 6,400 pieces of 64 KB; a size that is not a multiple would hash too many bytes.
    const QByteArray piece(64 * 1024, 'p');
    for (qint64 done = 0; done < kPackageSize; done += piece.size())
        hash.addData(piece);
    EXPECT_EQ(result.sha256, hash.result().toHex());
    if (peakMemoryIsMeaningful())
        EXPECT_LT(peakMemoryMegabytes(), 300);
    // A finished download is left to the caller, who has to remove it.
    QFile::remove(result.file);
}

TEST(HubDownload, CancelEndsTheDownloadAtOnceAndLeavesNothing)
{
    // Cancelled as the request arrives, early, half way and at the last piece.
    const qint64 moments[] = {0, 1 << 20, kPackageSize / 2, kPackageSize - (64 << 10)};
    // Lets the expectation below receive the progress dialog. It is set back at the end, so that
    // other tests pass over the dialog again.
    ignoreModal("QVUXProgressDialog", false);
    for (const qint64 moment : moments) {
        SCOPED_TRACE(moment);
        LargePackage package;
        expectModal<QVUXProgressDialog>([&](QVUXProgressDialog &progress) {
            // The request is checked as well as the count, because the count starts at 0 and would
            // satisfy the first moment before the server was asked for anything.
            EXPECT_TRUE(waitUntil(
                [&] { return !package.server.requests().isEmpty() && *package.sent >= moment; }));
            progress.reject();
        });
        resetPeakMemory();
        EXPECT_EQ(package.download().outcome, HubTransferResult::Outcome::Cancelled);
        // Compared with an empty list rather than by size, so that a failure prints the names of
        // the files left behind.
        EXPECT_EQ(leftovers(), QStringList());
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
        // The server sees the connection end rather than serve the rest.
        EXPECT_TRUE(waitUntil([&] { return package.server.closedConnections() == 1; }));
    }
    ignoreModal("QVUXProgressDialog");
}

TEST(HubDownload, EndlessAndCompressedIndexesFailQuicklyWithFlatMemory)
{
    TestHub hub;
    // Publishes an index without packages together with its signature. The loop replaces only the
    // index, so the signature no longer fits what is served.
    hub.offer({});
    const struct
    {
        const char *label;
        LoopbackHttpServer::Response index;
        QString message;
    } cases[] = {
        {"endless", {.stream = LoopbackHttpServer::streamOf(-1)}, "more than was announced"},
        {"endless gzip", LoopbackHttpServer::gzipBomb(-1), "more than was announced"},
        // 3 MB that would inflate to 3 GB is taken as the 3 MB that came, which the signature
        // does not cover.
        {"gzip", LoopbackHttpServer::gzipBomb(qint64(3) << 30), "not signed with the hub's key"},
    };
    // A size of -1 gives a body that does not end, so the first two cases return only because the
    // transfer stops by itself once too much has come.
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        hub.server.route("/hub/index.json", item.index);
        resetPeakMemory();
        const HubIndexResult result = fetchHubIndex("Checking...", nullptr);
        EXPECT_EQ(result.outcome, HubTransferResult::Outcome::Failed);
        EXPECT_THAT(result.error.toStdString(), testing::HasSubstr(item.message.toStdString()));
        std::cout << item.label << ": peak " << peakMemoryMegabytes() << " MB\n";
        if (peakMemoryIsMeaningful())
            EXPECT_LT(peakMemoryMegabytes(), 300);
    }
}
