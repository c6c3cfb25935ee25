/*
 * Finds and starts the product's programs by appending their names directly to the home path,
 * which therefore has to end in a separator.
 */
#include "platform/engine/Programs.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>
#include <QProcess>

QString QVUXEnginePath()
{
    return QVUXVuxHome() + "vux";
}

QString QVUXWorkerPath()
{
    return QVUXVuxHome() + "vuxworker";
}

bool QVUXSpawnLoomhall(const QStringList &arguments)
{
    const QString program = QVUXVuxHome() + "loomhall";
    // Detached, so the application outlives the caller. True means that it started, not that it
    // accepted its arguments.
    if (QProcess::startDetached(program, arguments))
        return true;
    QVUXLogManager::instance()->logWarning(
        QCoreApplication::translate("VUXCore", "Loomhall is not available: unable to start '%1'.")
            .arg(program));
    return false;
}
