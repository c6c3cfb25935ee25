/*
 * Points the background map dialog at local servers that send endless data, a small body that
 * unpacks to a huge one, or nothing, and checks that each detection ends with a message within
 * limits of time and memory. For each case the server's routes are set, a new dialog is filled in,
 * and the address is typed last to start the detection in a worker process. While the test waits
 * it samples the workers' memory, and afterwards it reads the dialog's log for the reason.
 */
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

// Several views share this object name, so the visible one is picked; the dialog must therefore be
// shown first. It throws instead of returning null, which lets callers dereference the result
// directly.
QVUXQueryView *shownView(const QDialog &dialog)
{
    for (auto *view : dialog.findChildren<QVUXQueryView *>("BackgroundMapFormatWidget")) {
        if (view->isVisible())
            return view;
    }
    throw std::runtime_error("no parameters are shown");
}

/// The most memory that any worker has held, sampled as it runs.
struct WorkerWatch
{
    qint64 peakMegabytes = 0;

    void sample()
    {
        for (const qint64 pid : workerProcesses()) {
            QFile status(QString("/proc/%1/status").arg(pid));
            // A worker may end between being listed and being read, and is then skipped.
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n')) {
                // VmHWM is the kernel's record of the highest resident size, in kB, so a peak
                // between two samples is still seen while the worker lives. A line "VmHWM: 204800
                // kB" gives 204800 / 1024 = 200 MB.
                if (line.startsWith("VmHWM:"))
                    peakMegabytes =
                        std::max(peakMegabytes,
                                 line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
            }
        }
    }
};

/// Holds this process, and the workers that it starts, to an address space of a few gigabytes
/// while it lives, so that a fault here cannot take the machine's memory. The address sanitizer
/// reserves far more than that, so there is no limit under it.
class AddressSpaceLimit
{
public:
    AddressSpaceLimit()
    {
        if (!peakMemoryIsMeaningful() || getrlimit(RLIMIT_AS, &previous_) != 0)
            return;
        // Lowers the soft limit and leaves the hard one as it was, because a process without
        // privileges may raise its soft limit again only up to the hard one. The min covers a hard
        // limit that is already below 4 GiB.
        const rlimit limit{std::min(kAddressSpace, previous_.rlim_max), previous_.rlim_max};
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit()
    {
        // Restores the limit only if the constructor changed it; otherwise previous_ may hold
        // nothing but zeros.
        if (set_)
            setrlimit(RLIMIT_AS, &previous_);
    }

private:
    // The cast comes before the shift, since 4 << 30 does not fit into an int.
    static constexpr rlim_t kAddressSpace = rlim_t(4) << 30;
    rlimit previous_{};
    bool set_ = false;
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
    // Restores the folder on each way out, including a failed ASSERT, which returns from the test
    // early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
    // Child processes inherit the limit, so it has to be set before the first worker starts.
    const AddressSpaceLimit limit;
    LoopbackHttpServer server;
    const SilentServer silent;
    const struct
    {
        const char *label;
        QString format;
        Response response;
        QString logged;
    } cases[] = {
        {"endless tile",
         "WMS",
         {.stream = LoopbackHttpServer::streamOf(-1, 'x')},
         "sent more for one tile than the 128 MB that a tile may take."},
        {"endless XYZ tile",
         "STAMEN",
         {.stream = LoopbackHttpServer::streamOf(-1, 'x')},
         "sent more for one tile than the 128 MB that a tile may take."},
        {"gzip tile", "WMS", LoopbackHttpServer::gzipBomb(qint64(1) << 30),
         "Unable to read a tile"},
        {"endless capabilities",
         "WMTS",
         {.stream = LoopbackHttpServer::streamOf(-1, ' ')},
         "Unable to open"},
        {"gzip capabilities", "WMTS", LoopbackHttpServer::gzipBomb(qint64(1) << 30),
         "Unable to open"},
        {"silent", "WMS", {}, "Unable to read a tile"},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.label);
        const bool isSilent = QByteArray(item.label) == "silent";
        // One server serves the cases in turn, and each case puts its own response on the same
        // paths.
        server.route("/map", item.response);
        // A tile service asks for its coarsest tile by its own path.
        server.route("/xyz/streets/0/0/0.png", item.response);
        const QString address = isSilent                  ? silent.dataset("map")
                                : item.format == "STAMEN" ? server.url("/xyz")
                                                          : server.url("/map");
        QVUXBackgroundMapSettings store;
        QVUXBackgroundMapDialog dialog(&store, {});
        show(dialog);
        auto *formats = child<QComboBox>(dialog, "BackgroundFormats");
        formats->setCurrentIndex(formats->findData(item.format));
        if (item.format == "WMS")
            typeValue(parameterWidget(*shownView(dialog), "LAYERS"), "roads");
        if (item.format == "STAMEN")
            typeValue(parameterWidget(*shownView(dialog), "API_KEY"), "key");
        QElapsedTimer clock;
        clock.start();
        resetPeakMemory();
        WorkerWatch watch;
        // The address comes last, after the layer or key is filled in and the clock and memory
        // peak are reset, so the figures cover the detection itself.
        typeValue(parameterWidget(*shownView(dialog), "DATASET"), address);
        auto *label = child<QLabel>(dialog, "CoordSysLabel");
        ASSERT_TRUE(waitUntil([&] {
            // Sampling inside the condition measures the workers each time the wait polls it.
            watch.sample();
            return label->isVisible();
        }));
        std::cout << item.label << ": " << clock.elapsed() << " ms, worker peak "
                  << watch.peakMegabytes << " MB, own peak " << peakMemoryMegabytes() << " MB\n";
        EXPECT_TRUE(label->text().startsWith("Please verify the parameters."))
            << label->text().toStdString();
        EXPECT_LT(clock.elapsed(), 60'000);
        // The log says which server failed, and how.
        const QString host = QUrl(address).authority();
        expectModal<QVUXLogDialog>([&](QVUXLogDialog &log) {
            EXPECT_TRUE(log.logText().contains(host)) << log.logText().toStdString();
            EXPECT_TRUE(log.logText().contains(item.logged)) << log.logText().toStdString();
        });
        emit label->linkActivated("#showLog");
        if (peakMemoryIsMeaningful()) {
            EXPECT_LT(watch.peakMegabytes, 512);
            EXPECT_LT(peakMemoryMegabytes(), 512);
        }
    }
    // Hidden entries are listed too, so a cache folder starting with a dot would also be found.
    EXPECT_EQ(QDir(workingFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}
