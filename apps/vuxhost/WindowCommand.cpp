/*
 * Supplies the command that runs when none is named: a small modal window whose menus hold the
 * library's ready-made actions. showWindow keeps the dialog on the stack, createMenus makes the
 * bar and actions as its children, and exec blocks until the window is closed. The children are
 * then destroyed with the dialog.
 */
#include "Command.h"

#include "formatdialogs/actions/MenuActions.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

using namespace vuxhost;

namespace {

QMenuBar *createMenus(QWidget *window)
{
    const QString name = "vuxhost";
    auto *bar = new QMenuBar(window);

    auto *exit = new QVUXExitAction(window);
    // Closing the dialog makes exec in showWindow return, which ends the command.
    QObject::connect(exit, &QAction::triggered, window, &QWidget::close);
    bar->addMenu("&File")->addAction(exit);

    bar->addMenu("&Tools")->addActions(
        {new BrowseFormatsAction(window), new BrowseCoordSysAction(window),
         new BrowseTransformationsAction(window), new PurgeTempFilesAction(window)});

    bar->addMenu("&Help")->addActions(
        {new QVUXGoToWendloreAction(window), new QVUXGoToTrainingResourcesAction(window),
         new QVUXContactDorvaneSupportAction(window, name), new QVUXCheckForUpdatesAction(window),
         new QVUXAboutAction(window, name)});
    return bar;
}

ExitCode showWindow(const QStringList &)
{
    QDialog window;
    window.setWindowTitle("VUX Example Host");
    auto *layout = new QVBoxLayout(&window);
    // A QDialog has no menu bar of its own, so the layout keeps it above the other widgets.
    layout->setMenuBar(createMenus(&window));
    layout->addWidget(new QLabel("The menus hold the library's ready-made actions.<br>"
                                 "<tt>vuxhost --help</tt> lists the other dialogs."),
                      0, Qt::AlignCenter);
    window.resize(440, 180);
    window.exec();
    return Success;
}

const Registration registration(kDefaultCommand,
                                {"", "show a window with the menu actions (the default)",
                                 showWindow});

} // namespace
