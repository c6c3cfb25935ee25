/*
 * Creates, edits, deletes and imports the user's custom format files by way of dialogs. Editing
 * and removal first ask FormatUtil whether the format is the user's own, and stop if it is not.
 * Creation runs a modal wizard and clears up after one that was not accepted, while import sends
 * its files through copyOver(). Apart from editing, the operations return whether they went
 * through, which is how the caller learns of a change.
 */
#include "formatdialogs/customformats/QVUXCustomFormatManager.h"

#include "formatdialogs/customformats/QVUXCustomFormatWizard.h"
#include "platform/core/RegularFile.h"
#include "platform/engine/ControlFiles.h"
#include "platform/engine/Programs.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatUtil.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>

namespace {

/// An existing target is only replaced once the copy is complete.
bool copyOver(const QString &sourcePath, const QString &targetPath)
{
    // Only a regular file of a workspace's size is taken: a pipe or a device is not read.
    const qvux::RegularFileContents source =
        qvux::readRegularFile(sourcePath, kMaximumEngineFileSize);
    // QSaveFile writes to a temporary file and puts it in the target's place in commit(). Leaving
    // before that discards the temporary file and keeps the old target.
    QSaveFile target(targetPath);
    if (!source.bytes || !target.open(QIODevice::WriteOnly))
        return false;
    // A full disk may cut a write short without an error until it is flushed: only all of it
    // counts.
    const QByteArray &contents = *source.bytes;
    return target.write(contents) == contents.size() && target.flush() && target.commit();
}

} // namespace

QVUXCustomFormatManager *QVUXCustomFormatManager::instance()
{
    // The application object owns the manager and destroys it. The QPointer is null from then on,
    // so the static never holds a dangling pointer.
    static QPointer<QVUXCustomFormatManager> manager;
    if (!manager)
        manager = new QVUXCustomFormatManager(QCoreApplication::instance());
    return manager;
}

bool QVUXCustomFormatManager::createCustomFormat(QWidget *parent)
{
    // exec() runs an event loop, in which the wizard can be destroyed along with its parent. The
    // QPointer is null in that case, so the cleanup is skipped and the delete does nothing.
    const QPointer wizard = new QVUXCustomFormatWizard(parent);
    const bool accepted = wizard->exec() == QDialog::Accepted;
    // An accepted wizard keeps its files here, because Loomhall may have just been started on the
    // workspace.
    if (!accepted && wizard)
        wizard->cleanupFiles();
    delete wizard;
    return accepted;
}

void QVUXCustomFormatManager::editCustomFormat(const QString &shortName, const QString &fileName,
                                               QWidget *parent)
{
    // A missing file ends the call without a message, unlike in removeCustomFormat().
    if (!ui::param::model::FormatUtil::instance()->isUserVXS(shortName) || !QFile::exists(fileName))
        return;
    if (!QVUXSpawnLoomhall({fileName, "-FORCE_OPEN"})) {
        QVUXMessageBox::showWarning(
            parent, tr("Loomhall is not available."),
            tr("It is needed to edit the custom format \"%1\".").arg(fileName),
            tr("Edit Custom Format"));
    }
}

bool QVUXCustomFormatManager::removeCustomFormat(const QString &shortName, const QString &longName,
                                                 const QString &fileName, QWidget *parent)
{
    if (!ui::param::model::FormatUtil::instance()->isUserVXS(shortName))
        return false;

    const QString title = tr("Remove Custom Format");
    if (!QFile::exists(fileName)) {
        QMessageBox::critical(parent, title,
                              tr("Cannot remove %1 - the file %1 was not found.").arg(fileName));
        return false;
    }
    // No is the default button, so pressing Enter at once deletes nothing. Both texts are filled
    // in by one arg() call, so a "%2" inside the long name is not taken for a place marker.
    if (QMessageBox::warning(
            parent, title, tr("Are you sure you want to remove %1?\n(%2)").arg(longName, fileName),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    if (QFile::remove(fileName))
        return true;
    QMessageBox::critical(
        parent, title,
        tr("Cannot remove %1 - ensure the file is not currently in use.").arg(fileName));
    return false;
}

bool QVUXCustomFormatManager::importCustomFormats(QWidget *parent)
{
    const QStringList files = QVUXSelectFilesToOpen(parent, tr("Select a Custom Format File"), {},
                                                    tr("VXS Files (*.vxs)"));
    QMessageBox::StandardButtons answers = QMessageBox::Yes | QMessageBox::No;
    if (files.size() > 1)
        answers |= QMessageBox::YesToAll | QMessageBox::NoToAll;

    // Kept outside the lambda because it carries the answer from one file to the next. A "to all"
    // answer settles the files that follow without another box, while a plain Yes or No is asked
    // for again. With three existing targets, No and then Yes to All skips the first and replaces
    // the other two.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    const auto mayOverwrite = [&](const QString &target) {
        if (answer != QMessageBox::YesToAll && answer != QMessageBox::NoToAll) {
            answer = QMessageBox::warning(parent, tr("Custom Format Exists"),
                                          tr("The file %1 already exists, overwrite?").arg(target),
                                          answers, QMessageBox::Yes);
        }
        return answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
    };

    bool copiedAny = false;
    QStringList failed;
    for (const QString &file : files) {
        const QString target =
            QDir::toNativeSeparators(getFormatsDir().absoluteFilePath(QFileInfo(file).fileName()));
        // A new target needs no question. A file picked from the formats folder is its own target:
        // it is passed over, and counts neither as copied nor as failed.
        if (!QFile::exists(target)
            || (QFileInfo(file) != QFileInfo(target) && mayOverwrite(target))) {
            const bool copied = copyOver(file, target);
            // One failure does not stop the rest, so the result can be true even though an error
            // is shown. With no files chosen it stays false.
            copiedAny |= copied;
            if (!copied)
                failed.append(target);
        }
    }
    if (!failed.isEmpty()) {
        QVUXMessageBox::showError(
            parent, tr("Unable to import the custom formats as %1.").arg(failed.join(", ")),
            tr("A file that was there before is left as it was."), tr("Import Custom Format"));
    }
    return copiedAny;
}
