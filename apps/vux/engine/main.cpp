#include "vux/engine/Engine.h"
#include "vux/engine/HostWatch.h"
#include "vux/gdal/OwnDrivers.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <clocale>
#include <cstdlib>

int main(int argc, char **argv)
{
    const vuxengine::Host host = vuxengine::followHost();
    if (host == vuxengine::Host::Gone)
        return EXIT_FAILURE;

    // GDAL takes file names as UTF-8 whatever the locale, and so must everything else here.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    vuxgdal::registerDrivers();

    return vuxengine::Engine(host == vuxengine::Host::Watching)
        .execute(application.arguments().mid(1));
}
