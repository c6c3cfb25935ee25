/*
 * Looks up a program's path in the settings, checks it and starts it detached; an empty reason
 * stands for success, and any other text goes to both the log and a message box.
 */
#include "platform/widgets/ProgramLauncher.h"

#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

QString QVUXProgramSettingKey(VUXProgram program)
{
    switch (program) {
    case VUXProgram::DataViewer:
        return QStringLiteral("Programs/Data Viewer");
    }
    return {};
}

bool RunVUXCommand(VUXProgram program, const QStringList &arguments, qint64 *pid)
{
    const QString executable = QVUXSettingsMgr::value(QVUXProgramSettingKey(program)).toString();
    // A bare name is looked up in the working directory, not along PATH, so it passes only if the
    // file lies there.
    const QFileInfo file(executable);
    QString reason;
    // The order counts: the start is itself the last condition, so it runs only for an existing
    // executable file. After either earlier failure, pid is left untouched.
    if (executable.isEmpty())
        reason = QApplication::translate("RunVUXCommand",
                                         "No data viewer is set up: the setting %1 names none.")
                     .arg(QVUXProgramSettingKey(program));
    else if (!file.isFile() || !file.isExecutable())
        reason = QApplication::translate("RunVUXCommand", "'%1' is no program that can be run.")
                     .arg(executable);
    else if (!QProcess::startDetached(executable, arguments, QString(), pid))
        reason =
            QApplication::translate("RunVUXCommand", "'%1' could not be started.").arg(executable);
    if (reason.isEmpty())
        return true;
    QVUXLogManager::instance()->logWarning(reason);
    QVUXMessageBox::showError(
        QApplication::activeWindow(),
        QApplication::translate("RunVUXCommand", "The data viewer could not be started."), reason);
    return false;
}
