#include "vux/engine/Engine.h"
#include "vux/gdal/OwnDrivers.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <clocale>

int main(int argc, char **argv)
{
    // GDAL takes file names as UTF-8 whatever the locale, and so must everything else here.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    vuxgdal::registerDrivers();

    return vuxengine::Engine().execute(application.arguments().mid(1));
}
