#include "platform/core/Application.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXThemeSettings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTextCodec>
#include <QTranslator>

#include <langinfo.h>

#include <memory>

IQVUXLoomhallCallback *QVUXUtil::gLoomhallInfo = nullptr;

namespace {

QPointer<QApplication> ownApplication;

void installTranslator(const QString &name, const QString &folder)
{
    const QString objectName = "translator_" + name;
    if (!qApp || qApp->findChild<QTranslator *>(objectName, Qt::FindDirectChildrenOnly))
        return;
    auto translator = std::make_unique<QTranslator>(qApp);
    translator->setObjectName(objectName);
    if (translator->load(QLocale(), name, "_", folder))
        QCoreApplication::installTranslator(translator.release());
}

} // namespace

void createQApp(int &argc, char **argv, bool initialize)
{
    if (!QCoreApplication::instance()) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        ownApplication = new QApplication(argc, argv);
        QVUXThemeSettings::adaptStyleToPalette();
    }
    if (initialize)
        initQApp(true);
}

void destroyQApp()
{
    if (ownApplication)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ownApplication;
}

void initQApp(bool localize)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton);
    // The "C" locale would turn every letter beyond ASCII, in values and paths, into "?".
    if (qstrcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    if (localize)
        initLocalization();
}

void initLocalization()
{
    installTranslator("qtbase", QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    initAppSpecificLocalization("vux");
}

void initAppSpecificLocalization(const QString &applicationName)
{
    installTranslator(applicationName, QVUXVuxHome() + "translations");
}
