#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "support/Datasets.h"
#include "support/FormTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/PeakMemory.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <sys/resource.h>

#include <iostream>

using namespace vuxtest;
using Response = LoopbackHttpServer::Response;

namespace {

QVUXQueryView *shownView(const QDialog &dialog)
{
    for (auto *view : dialog.findChildren<QVUXQueryView *>("BackgroundMapFormatWidget")) {
        if (view->isVisible())
            return view;
    }
    throw std::runtime_error("no parameters are shown");
}

/// The most memory that any worker has held, sampled as it runs; each worker is also held to an
/// address space of a few gigabytes, so that a fault here cannot take the machine's memory.
struct WorkerWatch
{
    qint64 peakMegabytes = 0;

    void sample()
    {
        for (const qint64 pid : workerProcesses()) {
            if (peakMemoryIsMeaningful()) {
                const rlimit limit{kAddressSpace, kAddressSpace};
                prlimit(pid_t(pid), RLIMIT_AS, &limit, nullptr);
            }
            QFile status(QString("/proc/%1/status").arg(pid));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    peakMegabytes =
                        std::max(peakMegabytes,
                                 line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
            }
        }
    }

    static constexpr rlim_t kAddressSpace = rlim_t(4) << 30;
};

} // namespace

TEST(BackgroundMapBounds, HostileMapServersEndTheDetectionWithAMessage)
{
    // The workers start in a folder of the test's own, where GDAL would put its cache if it were
    // left to choose.
    const QString started = QDir::currentPath();
    const QString workingFolder = scratchPath("working");
    ASSERT_TRUE(QDir().mkpath(workingFolder));
    ASSERT_TRUE(QDir::setCurrent(workingFolder));
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
    LoopbackHttpServer server;
    const SilentServer silent;
    const struct
    {
        const char *label;
        QString format;
        Response response;
    } cases[] = {
        {"gzip tile", "WMS", LoopbackHttpServer::gzipBomb(qint64(1) << 30)},
        {"endless capabilities", "WMTS", {.stream = LoopbackHttpServer::streamOf(-1, ' ')}},
        {"gzip capabilities", "WMTS", LoopbackHttpServer::gzipBomb(qint64(1) << 30)},
        {"silent", "WMS", {}},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        const bool isSilent = QByteArray(item.label) == "silent";
        server.route("/map", item.response);
        const QString address = isSilent ? silent.dataset("map") : server.url("/map");
        QVUXBackgroundMapSettings store;
        QVUXBackgroundMapDialog dialog(&store, {});
        show(dialog);
        auto *formats = child<QComboBox>(dialog, "BackgroundFormats");
        formats->setCurrentIndex(formats->findData(item.format));
        if (item.format == "WMS")
            typeValue(parameterWidget(*shownView(dialog), "LAYERS"), "roads");
        QElapsedTimer clock;
        clock.start();
        WorkerWatch watch;
        typeValue(parameterWidget(*shownView(dialog), "DATASET"), address);
        auto *label = child<QLabel>(dialog, "CoordSysLabel");
        ASSERT_TRUE(waitUntil([&] {
            watch.sample();
            return label->isVisible();
        }));
        std::cout << item.label << ": " << clock.elapsed() << " ms, worker peak "
                  << watch.peakMegabytes << " MB\n";
        EXPECT_TRUE(label->text().startsWith("Please verify the parameters."))
            << label->text().toStdString();
        EXPECT_LT(clock.elapsed(), 60'000);
        // The log says which server failed.
        const QString host = QUrl(address).authority();
        expectModal<QVUXLogDialog>([&](QVUXLogDialog &log) {
            EXPECT_TRUE(log.logText().contains(host)) << log.logText().toStdString();
        });
        emit label->linkActivated("#showLog");
        if (peakMemoryIsMeaningful())
            EXPECT_LT(watch.peakMegabytes, 512);
    }
    EXPECT_EQ(QDir(workingFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}
