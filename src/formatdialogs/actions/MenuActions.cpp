#include "formatdialogs/actions/MenuActions.h"

#include "api/DialogApi.h"
#include "api/UtilityDialogs.h"
#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "util/Icons.h"

#include <QPointer>

using WebAddress = QVUXSettingsMgr::WebAddress;

QVUXOneWayAction::QVUXOneWayAction(QObject *parent)
    : QVUXCommandBasedAction(parent)
{
    connect(this, &QAction::triggered, this, &QVUXOneWayAction::execute);
}

void QVUXOneWayAction::execute()
{
    const QPointer alive(this);
    run();
    if (alive)
        emit executed();
}

void QVUXOneWayAction::setTips(const QString &tip)
{
    setStatusTip(tip);
    setToolTip(tip);
}

BrowseCoordSysAction::BrowseCoordSysAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("&Browse Coordinate Systems..."));
    setTips(tr("Browse all coordinate systems"));
    setShortcut(tr("Alt+S"));
}

void BrowseCoordSysAction::run()
{
    ScopedDialog<QVUXCoordSysGallery>(QVUXCoordSysGallery::Mode::Browse, parentWidget())->exec();
}

BrowseFormatsAction::BrowseFormatsAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("Browse &Readers and Writers..."));
    setIconText(text());
    setTips(tr("Browse all readers and writers"));
}

void BrowseFormatsAction::run()
{
    using Gallery = QVUXFormatGallery;
    ScopedDialog<Gallery>(Gallery::Mode::ReadersAndWriters, Gallery::ButtonMode::CustomFormats,
                          Gallery::Options(), parentWidget())
        ->exec();
}

BrowseTransformationsAction::BrowseTransformationsAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("Browse Geographic Trans&formations..."));
    setTips(tr("Browse all geographic trans&formations"));
}

void BrowseTransformationsAction::run()
{
    ScopedDialog<QVUXTransformationGallery>(QVUXTransformationGallery::Mode::Browse, QStringList(),
                                            QString(), parentWidget())
        ->exec();
}

PurgeTempFilesAction::PurgeTempFilesAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("&Purge Temporary Files"));
    setIconText(text());
    setTips(tr("Purge undeleted temporary VUX-related files"));
    setShortcut(tr("Alt+C"));
}

void PurgeTempFilesAction::run()
{
    removeTempObjects();
}

QVUXAboutAction::QVUXAboutAction(QObject *parent, const QString &applicationName)
    : QVUXOneWayAction(parent)
    , applicationName_(applicationName)
{
    setText(tr("&About %1").arg(applicationName));
    setIconText(tr("About %1").arg(applicationName));
    setTips(tr("Display program information, version number and copyright"));
    setMenuRole(AboutRole);
}

void QVUXAboutAction::run()
{
    showAboutDialog(applicationName_.toLocal8Bit().data(), QVUXApplicationEffectiveWindowId(),
                    true);
}

QVUXCheckForUpdatesAction::QVUXCheckForUpdatesAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("Ch&eck for Updates..."));
    setIconText(tr("Check for Updates"));
    setTips(tr("Check for application updates"));
}

void QVUXCheckForUpdatesAction::run()
{
    checkForUpdates(parentWidget());
}

QVUXContactDorvaneSupportAction::QVUXContactDorvaneSupportAction(QObject *parent,
                                                                 const QString &applicationName)
    : QVUXOneWayAction(parent)
    , applicationName_(applicationName)
{
    setText(tr("&Contact Dorvane Support..."));
    setIconText(text());
    setTips(tr("Make a Support Request to Dorvane Software"));
    setIcon(getIcon(":/images/ContactDorvaneSupport.png"));
}

void QVUXContactDorvaneSupportAction::run()
{
    showContactSupportPage(applicationName_.toLocal8Bit().data(), parentWidget());
}

QVUXGoToTrainingResourcesAction::QVUXGoToTrainingResourcesAction(QObject *parent)
    : QVUXOneWayAction(parent)
{
    setText(tr("&Training Resources..."));
    setIconText(text());
    setTips(tr("Find out more about VUX Training options"));
    setIcon(getIcon(":/images/GoToSupportAndTraining.png"));
}

void QVUXGoToTrainingResourcesAction::run()
{
    QVUXHelpAssistant::showPage(QVUXSettingsMgr::webAddress(WebAddress::Training), parentWidget());
}

QVUXGoToWendloreAction::QVUXGoToWendloreAction(QObject *parent)
    : QVUXAbstractTriggeredAction(tr("VUX &Community..."), "HelpWendloreKnowledgeBase", parent)
{
    setIcon(getIcon(":/images/GoToUserCommunity.png"));
    setIconText(text());
    setTips(tr("Access VUX Community to interact with other VUX users"));
}

void QVUXGoToWendloreAction::onTriggered()
{
    QVUXHelpAssistant::showPage(QVUXSettingsMgr::webAddress(WebAddress::Community), parentWidget());
}

QVUXExitAction::QVUXExitAction(QObject *parent)
    : QVUXAction(tr("E&xit"), "QVUXExit", parent)
{
    setShortcut(tr("Ctrl+Q"));
    setShortcutContext(Qt::ApplicationShortcut);
    setIconText(tr("Exit"));
    setTips(tr("Exit the application (Ctrl+Q)"));
}
