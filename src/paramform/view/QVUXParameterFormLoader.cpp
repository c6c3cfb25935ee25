/*
 * Finds a form's .ui file and builds its widgets, putting in the view's own editors where names
 * match. loadFile() makes a loader for a single load, during which QUiLoader calls back
 * createWidget() for the layout's widgets.
 */
#include "paramform/view/QVUXParameterFormLoader.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXResourceManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString resolveFormLayoutFile(const QString &name)
{
    if (name.isEmpty())
        return {};

    // In order of precedence: a file at the path itself, relative to the working directory if not
    // absolute, hides a layout of the same base name.
    const QString candidates[] = {
        name,
        QVUXResourceManager::getResource(QString("%1/res/settings/%2.ui").arg(QVUXVuxHome(), name)),
        QVUXResourceManager::getResource(QString(":/images/%1.ui").arg(name)),
    };
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        // A directory that bears the form's name is passed over.
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

QVUXParameterFormLoader::QVUXParameterFormLoader(QVUXQueryView *view)
    : view_(view)
{}

QWidget *QVUXParameterFormLoader::loadFile(const QString &path, QVUXQueryView *view)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;

    // A new loader opens every designer plugin it can find, which is slow and of no use here.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QVUXParameterFormLoader loader(view);
    // The paths are the whole application's, so they are put back before anything is loaded.
    QCoreApplication::setLibraryPaths(libraryPaths);

    return loader.load(&file, view);
}

QWidget *QVUXParameterFormLoader::createWidget(const QString &className, QWidget *parent,
                                               const QString &name)
{
    QWidget *editor = view_->parameterNamed(name);
    if (!editor)
        return QUiLoader::createWidget(className, parent, name);
    // The editor exists already, so className plays no part; it moves from its former parent into
    // the layout.
    editor->setParent(parent);
    return editor;
}
