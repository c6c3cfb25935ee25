/*
 * Wraps Qt's file and folder dialogs so that they share one remembered folder. A chooser opens
 * where startAt() says, which falls back on the stored folder, and passes its result through
 * remembered(), which stores the folder holding the choice. Cancelling gives an empty path and
 * leaves the stored folder as it was. Geodatabases are folders here: an existing one is asked for
 * in a loop around the directory chooser, a new one through a save dialog with its own accept().
 */
#include "platform/widgets/dialogs/FileChoosers.h"

#include "platform/core/QVUXFileFilter.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr char kLastFolderKey[] = "FileDialogs/LastFolder";
constexpr char kGeodatabaseSuffix[] = ".gdb";

QString startAt(const QString &startPath)
{
    return startPath.isEmpty() ? QVUXSettingsMgr::value(kLastFolderKey).toString() : startPath;
}

QString remembered(const QString &chosenPath)
{
    // absolutePath() drops the last part of the path, so the file /data/a.txt and the folder
    // /data/roads.gdb both store /data.
    if (!chosenPath.isEmpty())
        QVUXSettingsMgr::setValue(kLastFolderKey, QFileInfo(chosenPath).absolutePath());
    return chosenPath;
}

bool isGeodatabaseName(const QString &path)
{
    return path.endsWith(kGeodatabaseSuffix, Qt::CaseInsensitive);
}

QString selectExistingGeodatabase(QWidget *parent, const QString &title, const QString &startPath)
{
    QString path = QVUXSelectDirectory(parent, title, startPath);
    // A folder with another name brings a warning and the chooser again, opened at that folder.
    // Cancelling ends the loop as well, with an empty path.
    while (!path.isEmpty() && !isGeodatabaseName(path)) {
        QVUXMessageBox::showWarning(
            parent,
            QCoreApplication::translate("FileChoosers",
                                        "Please select a folder whose name ends in \".gdb\"."),
            {}, title);
        path = QVUXSelectDirectory(parent, title, path);
    }
    return path;
}

/// Qt's dialog would step into an existing geodatabase, where this one chooses it.
class NewGeodatabaseDialog : public QFileDialog
{
public:
    NewGeodatabaseDialog(QWidget *parent, const QString &title, const QString &startPath)
        : QFileDialog(parent, title, startPath)
    {
        // accept() below steers only Qt's own dialog, so the native one must stay off.
        setOptions(DontUseNativeDialog | DontConfirmOverwrite | ShowDirsOnly);
        setAcceptMode(AcceptSave);
        setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        setLabelText(Accept, QCoreApplication::translate("FileChoosers", "&Choose"));
    }

    // A name ending in .gdb closes the dialog whether or not the folder exists. With nothing
    // selected, value(0) is empty and Qt's handling takes over.
    void accept() override
    {
        if (isGeodatabaseName(selectedFiles().value(0)))
            done(Accepted);
        else
            QFileDialog::accept();
    }
};

QString selectNewGeodatabase(QWidget *parent, const QString &title, const QString &startPath)
{
    const ScopedDialog<NewGeodatabaseDialog> dialog(parent, title, startAt(startPath));
    if (!dialog.accepted())
        return {};
    const QString path = remembered(dialog->selectedFiles().value(0));
    // The suffix is added after the dialog has closed: "roads" becomes "roads.gdb", while
    // "Roads.GDB" stays as it is because case is ignored.
    return path.isEmpty() || isGeodatabaseName(path) ? path : path + kGeodatabaseSuffix;
}

} // namespace

QString QVUXFileDialogFilter(const QVUXFileFilter &filter)
{
    // Patterns are separated by spaces, as QFileDialog expects, and lower-cased: "*.TXT" and
    // "*.Text" give "(*.txt *.text)".
    return QVUXLocalizer::localize(filter.description) + " (" + filter.patterns.join(' ').toLower()
           + ')';
}

QString QVUXSelectFileToOpen(QWidget *parent, const QString &title, const QString &startPath,
                             const QString &filter, QString *selectedFilter)
{
    return remembered(
        QFileDialog::getOpenFileName(parent, title, startAt(startPath), filter, selectedFilter));
}

QStringList QVUXSelectFilesToOpen(QWidget *parent, const QString &title, const QString &startPath,
                                  const QString &filter, QString *selectedFilter)
{
    const QStringList paths =
        QFileDialog::getOpenFileNames(parent, title, startAt(startPath), filter, selectedFilter);
    // The first file decides the folder. After a cancel value(0) is empty, which remembered() does
    // not store.
    remembered(paths.value(0));
    return paths;
}

QString QVUXSelectFileToSave(QWidget *parent, const QString &title, const QString &startPath,
                             const QString &filter, QString *selectedFilter,
                             QFileDialog::Options options)
{
    return remembered(QFileDialog::getSaveFileName(parent, title, startAt(startPath), filter,
                                                   selectedFilter, options));
}

QString QVUXSelectDirectory(QWidget *parent, const QString &title, const QString &startPath)
{
    return remembered(QFileDialog::getExistingDirectory(parent, title, startAt(startPath)));
}

QString QVUXSelectGeodatabase(bool existing, QWidget *parent, const QString &title,
                              const QString &startPath)
{
    return existing ? selectExistingGeodatabase(parent, title, startPath)
                    : selectNewGeodatabase(parent, title, startPath);
}
