/*
 * Climbs from the given path to the nearest existing folder and hands that to the desktop.
 */
#include "platform/widgets/pickers/OpenFolder.h"

#include "platform/core/Lists.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool QVUXOpenFolder(const QString &path)
{
    QFileInfo folder(path.isEmpty() ? QDir::homePath()
                                    : QFileInfo(QVUXDeQuotifyString(path)).absoluteFilePath());
    // A root is its own parent, which ends the climb.
    while (!folder.isDir() && folder.path() != folder.filePath())
        folder.setFile(folder.path());
    return folder.isDir()
           && QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}
