#include "Command.h"

#include "api/UtilityDialogs.h"
#include "formatdialogs/actions/MenuActions.h"
#include "settings/toolbar/QVUXToolBarManager.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

using namespace vuxhost;

namespace {

int number(const QString &text, bool &ok)
{
    if (text.isEmpty()) {
        ok = true;
        return 0;
    }
    return text.toInt(&ok);
}

/// A window with a tool bar of the library's actions, so that the options dialog's tool bar page
/// has something to arrange.
ExitCode showOptions(const QStringList &arguments)
{
    bool pageOk = false;
    bool excludedOk = false;
    const int page = number(arguments.value(0), pageOk);
    const int excluded = number(arguments.value(1), excludedOk);
    if (!pageOk || !excludedOk)
        return fail("PAGE and EXCLUDED are numbers, such as 2 for the tool bar page");

    QMainWindow window;
    window.setWindowTitle("VUX Example Host");
    QToolBar *toolBar = window.addToolBar("Tools");
    QList<QAction *> actions = {new BrowseFormatsAction(&window), new BrowseCoordSysAction(&window),
                                new BrowseTransformationsAction(&window),
                                new PurgeTempFilesAction(&window)};
    const QStringList names = {"formats", "coordsys", "transformations", "purge"};
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setObjectName(names[i]);
    new QVUXToolBarManager(toolBar, actions, {"formats", "coordsys", "-", "transformations"},
                           &window);

    // Hears of each Apply or OK, so that a cancelled dialog ends the command with a failure.
    QAction note;
    bool applied = false;
    QObject::connect(&note, &QAction::triggered, [&applied] { applied = true; });
    showLoomhallOptions(&window, page, excluded, &note, SLOT(trigger()));
    return applied ? Success : Failure;
}

const Registration registration("options", {"[PAGE] [EXCLUDED]",
                                            "show the options dialog at a page, leaving some out",
                                            showOptions});

} // namespace
