#include "vux/engine/Engine.h"

#include <QCoreApplication>
#include <QTextCodec>

#include <gdal.h>

#include <clocale>

int main(int argc, char **argv)
{
    // GDAL takes file names as UTF-8 whatever the locale, and so must everything else here.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    const QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    GDALAllRegister();

    return vuxengine::Engine().execute(application.arguments().mid(1));
}
