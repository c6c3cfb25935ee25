/*
 * Fills a path field with folders or a geodatabase. The file settings are asked anew on each call,
 * and their kind and access mode choose the tooltips, the menu text, the path cleanup and the
 * chooser. An edit request goes to the web browser when the value belongs to a web file system,
 * otherwise to a local chooser, with separate destinations split off first. The result returns
 * through the base class, which writes it into the line edit.
 */
#include "paramwidgets/paths/QVUXParameterMultiDir.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramwidgets/paths/PathValues.h"
#include "paramwidgets/paths/WebFileSystems.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/pickers/QSwizzler.h"
#include "util/Icons.h"

#include <QMenu>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterMultiDir> registration{
    "DEST_GEODATABASE", "DIRNAME",          "DIRNAME_SRC",        "MULTIDIR",
    "MULTIDIRECTORY",   "SEPARATE_DIRNAME", "SOURCE_GEODATABASE", "SOURCE_GEODATABASE_CFG"};

} // namespace

QVUXParameterMultiDir::QVUXParameterMultiDir(model::Parameter &parameter, QWidget *parent)
    : QVUXParameterMultiPath(parameter, parent)
{
    // Has to run here and not in the base constructor: while the base part is being built, virtual
    // calls would not yet reach the overrides of this class.
    setupUi();
}

bool QVUXParameterMultiDir::isGeodatabase() const
{
    return fileSettings().kind == def::FileSettings::Kind::Geodatabase;
}

bool QVUXParameterMultiDir::isExistingGeodatabase() const
{
    return isGeodatabase() && fileSettings().accessMode != def::FileSettings::AccessMode::New;
}

void QVUXParameterMultiDir::retranslateUi()
{
    // The narrower test comes first, since isGeodatabase() is also true for an existing
    // geodatabase.
    if (isExistingGeodatabase()) {
        setLineEditTooltip(tr("Select a geodatabase"), {});
    } else if (isGeodatabase()) {
        setLineEditTooltip(tr("Enter a filename"), {});
        setWhatsThis(tr("Enter a filename in an existing folder"));
    } else {
        setLineEditTooltip(tr("Select folders"), {});
    }
}

void QVUXParameterMultiDir::addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu)
{
    // Called with a layout for the row of buttons, or without one for the menu; `menu` must be
    // valid in the second case.
    if (layout) {
        browseButton()->setToolTip(tr("Open folder browser"));
    } else {
        menu->addAction(getIcon(":/images/select_directory_or_file.png"),
                        isGeodatabase() ? tr("Select Geodatabase...") : tr("Select Folder..."),
                        this, &QVUXParameterMultiDir::promptForLocalFolder);
    }
    QVUXParameterMultiPath::addCustomEditActionsOrButtons(layout, menu);
}

bool QVUXParameterMultiDir::cleanPaths() const
{
    // Folder paths go through the cleanup in cleaned(); geodatabase paths are kept as entered.
    return !isGeodatabase();
}

bool QVUXParameterMultiDir::isZipOutputAllowed() const
{
    return parameter()->showZipButton()
           && (isSingleFolderOutput(fileSettings()) || isGeodatabaseOutput(fileSettings()));
}

bool QVUXParameterMultiDir::doEditDialog(QWidget *)
{
    if (isWebFileSystemValue())
        selectFileFromWeb(getServiceNameFromVUXUrl(parameter()->value()));
    else
        promptForLocalFolder();
    return true;
}

void QVUXParameterMultiDir::promptForLocalFolder()
{
    if (fileSettings().separate)
        promptUserForSeparateDir();
    else
        promptUserForDir();
}

void QVUXParameterMultiDir::promptUserForDir()
{
    const QString title = selectionTitle(tr("Select Folder"));
    // An empty result from the chooser leaves the field as it was, because enterPaths() drops
    // empty paths and then has nothing to enter.
    enterPaths({isGeodatabase()
                    ? QVUXSelectGeodatabase(isExistingGeodatabase(), this, title, firstPath())
                    : QVUXSelectDirectory(this, title, firstPath())});
}

void QVUXParameterMultiDir::promptUserForSeparateDir()
{
    promptForSeparateDestination();
}

void QVUXParameterMultiDir::selectFileFromWeb(const QString &serviceName)
{
    browseWebFileSystem(serviceName, true, {});
}

void QVUXParameterMultiDir::showSwizzlerDialog()
{
    const ScopedDialog<QSwizzler> dialog(isExistingGeodatabase() ? QSwizzler::Mode::Geodatabases
                                                                 : QSwizzler::Mode::Folders,
                                         fileSettings().filters, this);
    dialog->setWindowTitle(tr("Select folders"));
    runSwizzler(*dialog.get());
}
