#include "platform/core/BuildInfo.h"

#include <QLocale>
#include <QSysInfo>
#include <QTextCodec>

namespace {

QHash<QString, QString> &buildInfo()
{
    static QHash<QString, QString> info{{"PRODUCTNAME", "VUX"}};
    return info;
}

} // namespace

const QHash<QString, QString> &QVUXBuildInfo()
{
    return buildInfo();
}

void QVUXSetBuildStringHash(const QString &buildString)
{
    buildInfo().insert("BUILDSTRING", buildString);
}

QString QVUXVersionText()
{
    return kVersionBanner + buildInfo().value("BUILDSTRING");
}

QVUXLocaleInfo QVUXGetLocaleInfo()
{
    return {QLocale::system().name(), QString::fromLatin1(QTextCodec::codecForLocale()->name())};
}

QString VUX_getOperatingSystem()
{
    return QString("%1 (%2)").arg(QSysInfo::prettyProductName(),
                                  QSysInfo::currentCpuArchitecture());
}
