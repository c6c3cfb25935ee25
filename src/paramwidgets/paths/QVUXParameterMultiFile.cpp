/*
 * Fills a path field with files or URLs. An edit request opens the web browser or one of four
 * local choosers, picked by the file settings, and the result goes into the line edit through the
 * base class. The choosers that use filters first call updateFilters(), so that they work with the
 * current definition. valuePicked is emitted from the chooser for several files or URLs and from
 * drops and pastes, after the value has been entered.
 */
#include "paramwidgets/paths/QVUXParameterMultiFile.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramwidgets/paths/PathValues.h"
#include "paramwidgets/paths/WebFileSystems.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/pickers/QSwizzler.h"
#include "util/Icons.h"

#include <QFileInfo>
#include <QMenu>

#include <algorithm>

using namespace ui::param;
using AccessMode = def::FileSettings::AccessMode;

namespace {

const QVUXParameterRegistration<QVUXParameterMultiFile> registration{
    "FILE",        "FILEMUSTEXIST", "FILENAME",         "FILENAME_EXISTING", "FILENAME_MUSTEXIST",
    "FILE_OR_URL", "MULTIFILE",     "SEPARATE_FILENAME"};

// The comparison is case-sensitive, and an empty list of endings gives false.
bool endsWithAny(const QString &text, const QStringList &endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](const QString &ending) { return text.endsWith(ending); });
}

bool matchesArchives(const QVUXFileFilter &filter)
{
    // The asterisk takes part in the comparison, so the pattern "*.zip" counts as an archive while
    // "*.shp.zip" does not.
    static const QStringList archives = {"*.7z",      "*.7zip",   "*.rar", "*.rvz", "*.tar",
                                         "*.tar.bz2", "*.tar.gz", "*.tgz", "*.zip", "*.zipx"};
    return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                       [](const QString &pattern) { return endsWithAny(pattern, archives); });
}

QStringList extensionsOf(const QString &filters)
{
    QStringList extensions;
    for (const QString &filter : filters.split(";;", Qt::SkipEmptyParts)) {
        // Reads the last pair of parentheses, so brackets in a description do no harm: "Data (old)
        // (*.shp *.dbf)" gives "*.shp *.dbf" and then ".shp" and ".dbf". A bare "*" has no dot and
        // is skipped; for "*.*" the candidate is ".*", which the wildcard test is there to reject.
        for (const QString &pattern : filter.section('(', -1).section(')', 0, 0).split(' ')) {
            const QString extension = '.' + pattern.section('.', -1);
            if (pattern.contains('.') && !QVUXHasWildCards(extension))
                extensions << extension;
        }
    }
    return extensions;
}

} // namespace

QVUXParameterMultiFile::QVUXParameterMultiFile(model::Parameter &parameter, QWidget *parent)
    : QVUXParameterMultiPath(parameter, parent)
{
    setupUi();
}

void QVUXParameterMultiFile::retranslateUi()
{
    const def::FileSettings &settings = fileSettings();
    if (settings.multiple) {
        setLineEditTooltip(tr("Select one or more files"), {});
    } else if (settings.accessMode != AccessMode::New) {
        setLineEditTooltip(tr("Enter the name of an existing file"), {});
    } else if (settings.allowURL) {
        setLineEditTooltip(tr("Enter a filename or a URL"), {});
    } else if (!settings.separate) {
        setLineEditTooltip(tr("Enter a filename"), {});
        setWhatsThis(tr("Enter a filename in an existing folder"));
    }
}

void QVUXParameterMultiFile::addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu)
{
    if (layout) {
        browseButton()->setToolTip(tr("Open file browser"));
    } else {
        // titleCaption() is empty for an overlong caption, and the entry then falls back to its
        // general text.
        const QString caption = withoutMnemonics(titleCaption());
        menu->addAction(getIcon(":/images/select_directory_or_file.png"),
                        caption.isEmpty() ? tr("Select File...")
                                          : tr("Select '%1'...").arg(caption),
                        this, &QVUXParameterMultiFile::promptFromMenu);
    }
    QVUXParameterMultiPath::addCustomEditActionsOrButtons(layout, menu);
}

bool QVUXParameterMultiFile::cleanPaths() const
{
    // The path of a file that must exist is kept exactly as entered.
    return !fileSettings().mustExist;
}

bool QVUXParameterMultiFile::isZipOutputAllowed() const
{
    const def::FileSettings &settings = fileSettings();
    // A single archive pattern among the filters is enough to withhold the zip option.
    return parameter()->showZipButton() && isSingleFileOutput(settings)
           && std::none_of(settings.filters.begin(), settings.filters.end(), matchesArchives);
}

bool QVUXParameterMultiFile::insertMimeData(const QMimeData *data, bool dropped)
{
    // The base also returns true for a refused drop, since it has dealt with it. Only the line
    // edit's refusal tells that case from a value that was entered.
    const bool taken = QVUXParameterMultiPath::insertMimeData(data, dropped);
    if (taken && lineEdit()->refusal().isEmpty())
        emit valuePicked(QString(parameter()->value()));
    return taken;
}

void QVUXParameterMultiFile::updateFilters()
{
    updateFromParameterConfig();
}

QString QVUXParameterMultiFile::dialogTitle() const
{
    return selectionTitle(tr("Select File"));
}

QString QVUXParameterMultiFile::fileDialogFilter() const
{
    QStringList entries;
    for (const QVUXFileFilter &filter : fileSettings().filters) {
        if (!filter.patterns.isEmpty())
            entries << QVUXFileDialogFilter(filter);
    }
    return entries.join(";;");
}

bool QVUXParameterMultiFile::firstFilterIsVornConnectionFile() const
{
    // value(0) gives a default filter when the list is empty, so no separate check is needed.
    return fileSettings().filters.value(0).description.startsWith("Vorn Connection File");
}

bool QVUXParameterMultiFile::doEditDialog(QWidget *)
{
    if (isWebFileSystemValue())
        selectFileFromWeb(getServiceNameFromVUXUrl(parameter()->value()));
    else
        promptForLocalFile();
    return true;
}

void QVUXParameterMultiFile::promptForLocalFile()
{
    // The order matters: a field for several files or URLs gets the open dialog even if its access
    // mode is New, and `separate` counts only for new files.
    if (fileSettings().multiple || fileSettings().allowURL)
        promptUserForFiles();
    else if (fileSettings().accessMode != AccessMode::New)
        promptUserForExistingFile();
    else if (fileSettings().separate)
        promptUserForSeparateFilename();
    else
        promptUserForDestFile();
}

void QVUXParameterMultiFile::promptFromMenu()
{
    // Differs from doEditDialog() for a field that takes several existing files: the menu entry
    // opens the chooser for one file, the edit dialog the chooser for many.
    if (fileSettings().accessMode != AccessMode::New)
        promptUserForExistingFile();
    else
        promptForLocalFile();
}

void QVUXParameterMultiFile::promptUserForExistingFile()
{
    updateFilters();
    QString start = firstPath();
    if (start.isEmpty() && firstFilterIsVornConnectionFile())
        start = QVUXdefaultTramikConnectionFilePath();
    enterPaths({QVUXSelectFileToOpen(this, dialogTitle(), start, fileDialogFilter())});
}

void QVUXParameterMultiFile::promptUserForDestFile()
{
    updateFilters();
    // The dialog does not ask before an existing file is chosen as the destination.
    enterPaths(
        {QVUXSelectFileToSave(this, dialogTitle(), QVUXDeQuotifyString(lineEdit()->text()),
                              fileDialogFilter(), nullptr, QFileDialog::DontConfirmOverwrite)});
}

void QVUXParameterMultiFile::promptUserForFiles()
{
    updateFilters();
    const bool multiple = fileSettings().multiple;
    const QStringList paths =
        multiple ? QVUXSelectFilesToOpen(this, dialogTitle(), firstPath(), fileDialogFilter())
                 : QStringList{
                     QVUXSelectFileToOpen(this, dialogTitle(), firstPath(), fileDialogFilter())};
    // Covers both forms of a cancelled dialog: an empty list from the chooser for several files,
    // and a list holding one empty string from the other.
    if (paths.value(0).isEmpty())
        return;
    enterPaths(paths);
    // Receivers get a joined list in a field for several files, but the bare path in a field for
    // one.
    emit valuePicked(multiple ? QVUXPathJoiner(paths) : paths.first());
}

void QVUXParameterMultiFile::promptUserForSeparateFilename()
{
    promptForSeparateDestination();
}

void QVUXParameterMultiFile::selectFileFromWeb(const QString &serviceName)
{
    updateFilters();
    browseWebFileSystem(serviceName, false, fileSettings().filters);
}

void QVUXParameterMultiFile::showSwizzlerDialog()
{
    updateFilters();
    const ScopedDialog<QSwizzler> dialog(QSwizzler::Mode::Files, fileSettings().filters, this);
    dialog->setWindowTitle(dialogTitle());
    runSwizzler(*dialog.get());
}

QString QVUXParameterMultiFile::ensureValidFileExtension(const QString &filename,
                                                         const QString &filters)
{
    const QStringList extensions = extensionsOf(filters);
    // With "Shape (*.shp)", "/o/roads" becomes "/o/roads.shp" and "/o/roads.shp" stays. An
    // existing file keeps its name whatever its ending, and filters without a usable extension add
    // nothing.
    return QFileInfo::exists(filename) || endsWithAny(filename, extensions)
               ? filename
               : filename + extensions.value(0);
}
