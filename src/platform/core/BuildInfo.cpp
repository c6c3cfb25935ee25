#include "platform/core/BuildInfo.h"

#include <QLocale>
#include <QRegularExpression>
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
    if (const auto number = QRegularExpression(R"(Build (\d+))").match(buildString);
        number.hasMatch())
        buildInfo().insert("BUILDNUMBER", number.captured(1));
}

QString QVUXVersionText()
{
    return "VUX(R) 2021.1.0.0" + buildInfo().value("BUILDSTRING");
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
