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

    std::unique_ptr<QVUXCoordSysGallery> gallery;
    // Only the first opening reads the catalogue, so it is timed once, and so is the first listing.
    const double opening = bench::once([&gallery] {
        gallery = std::make_unique<QVUXCoordSysGallery>(QVUXCoordSysGallery::Mode::Pick);
        gallery->show();
        QCoreApplication::processEvents();
    });
    const double firstListing = bench::once(listWithProj);
    bench::ratio("first opening of the coordinate-system gallery / PROJ's listing", opening,
                 firstListing, 1.5);

    const double listing = bench::time(listWithProj);
    auto *filter = gallery->findChild<QLineEdit *>("Filter");
    const QString query = "nad83 utm 10";
    QVector<double> keystrokes(query.size(), listing);
    for (int run = 0; run < 5; ++run) {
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
