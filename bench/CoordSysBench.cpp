#include "Bench.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/Paths.h"

#include <QLibrary>
#include <QLineEdit>
#include <QTest>

#include <proj.h>

#include <algorithm>

namespace {

/// PROJ is reached through the module: linking it would add to what the other benchmarks measure.
#define PROJ_FUNCTION(name)                                                                        \
    reinterpret_cast<decltype(&name)>(QLibrary::resolve(QVUXVuxHome() + "vuxproj.so", #name))

void listWithProj()
{
    PJ_CONTEXT *context = PROJ_FUNCTION(proj_context_create)();
    PROJ_FUNCTION(proj_crs_info_list_destroy)
    (PROJ_FUNCTION(proj_get_crs_info_list_from_database)(context, nullptr, nullptr, nullptr));
    PROJ_FUNCTION(proj_context_destroy)(context);
}

void warmUpWidgets()
{
    QLineEdit edit("fonts");
    edit.grab();
}

} // namespace

VUX_BENCHMARK(coordSysGallery)
{
    warmUpWidgets();
    // Loading PROJ comes before either listing, and is counted in neither.
    QVUXCoordSysUtils::instance()->database();

    // Only the first opening reads the catalogue, and so does only the first listing: each happens
    // once a process, too short to time steadily on a busy machine, so their instructions are
    // counted, each in a process of its own that has loaded PROJ as this one has.
    const auto openGallery = [] {
        const auto gallery = std::make_unique<QVUXCoordSysGallery>(QVUXCoordSysGallery::Mode::Pick);
        gallery->show();
        QCoreApplication::processEvents();
    };
    // The goal is PROJ's own listing. The opening lists the same systems straight from PROJ's
    // database and makes their search texts only when a filter first needs them, which costs under
    // half of that offscreen; the held bound allows half as much again.
    bench::ratio("first opening of the coordinate-system gallery / PROJ's listing",
                 bench::instructions("opening", openGallery),
                 bench::instructions("first listing", listWithProj), {1.0, 0.7}, "MI");

    const auto gallery = std::make_unique<QVUXCoordSysGallery>(QVUXCoordSysGallery::Mode::Pick);
    gallery->show();
    QCoreApplication::processEvents();
    auto *filter = gallery->findChild<QLineEdit *>("Filter");
    const QString query = "nad83 utm 10";
    // Each keystroke is a single short event, so the listing is timed in turns with them: both
    // meet whatever else the machine runs at the time, and the least of each counts.
    double listing = bench::once(listWithProj);
    QVector<double> keystrokes(query.size(), listing);
    for (int run = 0; run < 11; ++run) {
        listing = std::min(listing, bench::once(listWithProj));
        filter->clear();
        for (int i = 0; i < query.size(); ++i) {
            const auto type = [&] {
                QTest::keyClicks(filter, query.at(i));
                QCoreApplication::processEvents();
            };
            keystrokes[i] = std::min(keystrokes[i], bench::once(type));
        }
    }
    bench::ratio("slowest filter keystroke / PROJ's listing",
                 *std::max_element(keystrokes.begin(), keystrokes.end()), listing, 0.1);
}
