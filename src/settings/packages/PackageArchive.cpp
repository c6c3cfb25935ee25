/*
 * Installs a package archive by unpacking it into a staging folder and then moving that folder
 * into place. Both versions of installPackageArchive() take the packages lock, then stage, then
 * place; one does it all on the calling thread, the other unpacks on a new thread and places on
 * the caller's. unpack() checks an entry before writing it and counts the written blocks against a
 * Budget. PackageUnpacking carries the limits in, and progress and cancellation between threads.
 * removeAbandonedStaging() uses the same lock to keep away from staging folders in use.
 */
#include "settings/packages/PackageArchive.h"

#include "platform/core/OnDemandLibrary.h"
#include "platform/core/Paths.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr size_t kReadBlock = 64 * 1024;
constexpr qint64 kMaxRecordSize = 1024 * 1024;
// Each entry is written below the staging folder by an absolute path made here, so libarchive's
// refusal of absolute paths would refuse them all; the archive's own absolute names are refused
// before that, by refusal().
constexpr int kSecureExtraction = ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;
// Of what an entry says about itself, its times are restored. Rights are set in unpack() and,
// without ARCHIVE_EXTRACT_PERM, still pass through the umask.
constexpr int kExtraction = kSecureExtraction | ARCHIVE_EXTRACT_TIME;

/// Loaded by the first process that installs a package.
OnDemandLibrary &libArchive()
{
    static OnDemandLibrary library(VUX_LIBARCHIVE_FILE);
    return library;
}

#define LIBARCHIVE(name) VUX_ON_DEMAND(libArchive(), name)

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;

QString tr(const char *text)
{
    return QCoreApplication::translate("QVUXPackageManagerWidget", text);
}

constexpr int kProgressIntervalMs = 100;
constexpr char kStagingPrefix[] = ".staging-";

/// Held by whoever stages or places a package, in any process, for as long as that takes.
std::unique_ptr<QLockFile> packagesLock()
{
    // The object holds nothing until tryLock() succeeds. The packages folder must exist by then,
    // since the lock file lies in it.
    return std::make_unique<QLockFile>(QVUXPackageManager::packagesDirectory() + "/.lock");
}

QString busyMessage()
{
    return tr("Another package is being installed. Try again once that has ended.");
}

/// Swaps two folders in one step; false where the file system cannot.
bool exchange(const QString &a, const QString &b)
{
    // Both names must exist and lie on one file system. The call goes straight to the kernel, so
    // it needs no wrapper from the C library.
    return syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                   QFile::encodeName(b).constData(), RENAME_EXCHANGE)
           == 0;
}

/// The bytes that an unpack may still write, counted down as it writes them.
struct Budget
{
    qint64 left = 0;
    bool exceeded = false;

    bool take(qint64 bytes)
    {
        // Comparing before subtracting keeps left from falling below zero. With 100 left, a block
        // of 60 leaves 40; a block of 50 is then refused, sets exceeded and leaves the 40 as they
        // are.
        if (bytes > left) {
            exceeded = true;
            return false;
        }
        left -= bytes;
        return true;
    }
};

// Moves one entry's data block by block. False stands for a cancel, a spent budget or a failed
// read or write; unpack() tells these apart by unpacking.cancelled and budget.exceeded.
bool copyData(archive *from, archive *to, Budget &budget, PackageUnpacking &unpacking)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        if (unpacking.cancelled)
            return false;
        const int status = LIBARCHIVE(archive_read_data_block)(from, &block, &size, &offset);
        // Filter -1 is the one nearest the file, so this counts compressed bytes, which can be
        // compared with archiveSize.
        unpacking.archiveRead = qint64(LIBARCHIVE(archive_filter_bytes)(from, -1));
        if (status == ARCHIVE_EOF)
            return true;
        // The budget is charged before the write, so a block that would pass the limit does not
        // reach the disk. A mere warning from libarchive also ends the unpack.
        if (status != ARCHIVE_OK || !budget.take(qint64(size))
            || LIBARCHIVE(archive_write_data_block)(to, block, size, offset) != ARCHIVE_OK)
            return false;
    }
}

/// Why an entry may not be unpacked; empty when it may.
QString refusal(archive_entry *entry)
{
    // The UTF-8 form is null when the stored name cannot be converted; the name as stored then
    // serves instead.
    const QString path = QString::fromUtf8(LIBARCHIVE(archive_entry_pathname_utf8)(entry)
                                               ? LIBARCHIVE(archive_entry_pathname_utf8)(entry)
                                               : LIBARCHIVE(archive_entry_pathname)(entry));
    const mode_t type = LIBARCHIVE(archive_entry_filetype)(entry);
    // Whole parts of the path are compared: a/../b is refused, while a..b/c passes.
    if (path.startsWith('/') || path.split('/').contains(".."))
        return tr("The package holds the path %1, which points outside its folder.").arg(path);
    // Hard links are asked for by themselves, since such an entry may carry the type of a regular
    // file.
    if (LIBARCHIVE(archive_entry_hardlink)(entry) || (type != AE_IFREG && type != AE_IFDIR))
        return tr("The package holds %1, which is neither a file nor a folder.").arg(path);
    return {};
}

QString tooLarge(const PackageUnpacking &unpacking, qint64 limit)
{
    if (unpacking.declaredSize > 0)
        return tr("The package unpacks to more than the %1 bytes that the hub's index declares.")
            .arg(limit);
    return tr("The package unpacks to more than %1 bytes, %2 times its own size: it is refused "
              "as a bomb.")
        .arg(limit)
        .arg(PackageUnpacking::kMaxRatio);
}

bool unpack(const QString &archivePath, const QString &target, PackageUnpacking &unpacking,
            QString &error)
{
    const Reader reader(LIBARCHIVE(archive_read_new)(), LIBARCHIVE(archive_read_free));
    const Writer writer(LIBARCHIVE(archive_write_disk_new)(), LIBARCHIVE(archive_write_free));
    LIBARCHIVE(archive_read_support_filter_all)(reader.get());
    LIBARCHIVE(archive_read_support_format_all)(reader.get());
    LIBARCHIVE(archive_write_disk_set_options)(writer.get(), kExtraction);
    if (LIBARCHIVE(archive_read_open_filename)(
            reader.get(), QFile::encodeName(archivePath).constData(), kReadBlock)
        != ARCHIVE_OK) {
        error = tr("The package cannot be read: %1")
                    .arg(QString::fromUtf8(LIBARCHIVE(archive_error_string)(reader.get())));
        return false;
    }
    // A declared size is the exact limit. Without one, an archive of 50 KiB gets the minimum of 16
    // MiB, because 100 times its size is less than 5 MiB, while an archive of 1 MiB may unpack to
    // 100 MiB.
    const qint64 limit = unpacking.declaredSize > 0
                             ? unpacking.declaredSize
                             : qMax(PackageUnpacking::kMinLimit,
                                    PackageUnpacking::kMaxRatio * unpacking.archiveSize);
    Budget budget{limit};
    const QByteArray base = QFile::encodeName(target) + '/';
    archive_entry *entry = nullptr;
    for (int entries = 0;; ++entries) {
        // A cancel leaves without a message; callers recognise it by the flag and not by the error
        // text.
        if (unpacking.cancelled)
            return false;
        const int status = LIBARCHIVE(archive_read_next_header)(reader.get(), &entry);
        // The end is looked for before the entries are counted, so an archive of exactly
        // kMaxEntries passes and one more entry fails it.
        if (status == ARCHIVE_EOF)
            return true;
        // Empty files cost no bytes, but each costs the file system and every later listing.
        if (entries == PackageUnpacking::kMaxEntries) {
            error = tr("The package holds more than %1 files and folders.")
                        .arg(PackageUnpacking::kMaxEntries);
            return false;
        }
        if (status != ARCHIVE_OK) {
            error = tr("The package cannot be read: %1")
                        .arg(QString::fromUtf8(LIBARCHIVE(archive_error_string)(reader.get())));
            return false;
        }
        if (error = refusal(entry); !error.isEmpty())
            return false;
        // What an entry says of its size is refused before anything is written; what it writes
        // is counted as well, since a format need not say.
        if (LIBARCHIVE(archive_entry_size_is_set)(entry)
            && LIBARCHIVE(archive_entry_size)(entry) > budget.left) {
            error = tooLarge(unpacking, limit);
            return false;
        }
        // Copied first, because setting the new path replaces the string that the entry owns. With
        // the target /p/.staging-x, the entry lib/a.js is written to /p/.staging-x/lib/a.js.
        const QByteArray inner = LIBARCHIVE(archive_entry_pathname)(entry);
        LIBARCHIVE(archive_entry_set_pathname)(entry, (base + inner).constData());
        // Files keep no rights beyond the user's own reading and writing.
        const mode_t rights = LIBARCHIVE(archive_entry_filetype)(entry) == AE_IFDIR ? 0700 : 0600;
        LIBARCHIVE(archive_entry_set_perm)(entry, rights);
        if (LIBARCHIVE(archive_write_header)(writer.get(), entry) != ARCHIVE_OK
            || (LIBARCHIVE(archive_entry_size)(entry) > 0
                && !copyData(reader.get(), writer.get(), budget, unpacking))
            || LIBARCHIVE(archive_write_finish_entry)(writer.get()) != ARCHIVE_OK) {
            // copyData() also returns false on a cancel, which must not be reported as a failed
            // write.
            if (unpacking.cancelled)
                return false;
            error =
                budget.exceeded
                    ? tooLarge(unpacking, limit)
                    : tr("The package could not be unpacked: %1")
                          .arg(QString::fromUtf8(LIBARCHIVE(archive_error_string)(writer.get())));
            return false;
        }
    }
}

QString recordedName(const QString &folder)
{
    QFile file(folder + "/package.json");
    // A missing file has size 0 and then fails to open. Like a record that is too large or is not
    // JSON, it gives an empty name, which the caller compares with the expected one.
    if (file.size() > kMaxRecordSize || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("name").toString();
}

} // namespace

// Both installers call this with the packages lock held. The returned object owns the folder and
// removes it when destroyed, so the early returns after its creation need no cleanup of their own.
std::unique_ptr<QTemporaryDir> stagePackageArchive(const QString &archive,
                                                   const QString &expectedName,
                                                   PackageUnpacking &unpacking, QString &error)
{
    // Checked before any work, since the same name later becomes part of the path in
    // placeStagedPackage().
    if (!QVUXPackageManager::isValidPackageName(expectedName)) {
        error = tr("'%1' cannot name a package.").arg(expectedName);
        return nullptr;
    }
    const QString packages = QVUXPackageManager::packagesDirectory();
    if (!QDir().mkpath(packages)) {
        error = tr("The folder %1 cannot be made.").arg(packages);
        return nullptr;
    }
    // Beside the installed folders, so that putting it in place is a rename.
    auto staging = std::make_unique<QTemporaryDir>(packages + "/.staging-XXXXXX");
    if (!staging->isValid()) {
        error = tr("The folder %1 cannot be written.").arg(packages);
        return nullptr;
    }
    // The cancel may come after the last entry, when unpack() has already succeeded, so the flag
    // is tested once more.
    if (!unpack(archive, staging->path(), unpacking, error) || unpacking.cancelled)
        return nullptr;
    const QString named = recordedName(staging->path());
    if (named != expectedName) {
        error = tr("The package is '%1', not '%2'.").arg(named, expectedName);
        return nullptr;
    }
    return staging;
}

// Tries to swap the two folders in one step and otherwise uses two renames, undoing the first if
// the second fails. The caller holds the packages lock, and the staged folder must be complete.
bool placeStagedPackage(QTemporaryDir &staging, const QString &name, QString &error)
{
    const QString installed = QVUXPackageManager::packagesDirectory() + '/' + name;
    const QString old = staging.path() + ".old";
    const bool hadOld = QFileInfo::exists(installed);
    if (hadOld && exchange(staging.path(), installed)) {
        // The staging folder's name now holds the old version, which goes with it.
        return true;
    }
    // Without the swap, the old folder has to move aside first: a rename cannot replace a folder
    // that has contents.
    if (hadOld && !QDir().rename(installed, old)) {
        error = tr("The installed package %1 cannot be replaced.").arg(installed);
        return false;
    }
    if (!QDir().rename(staging.path(), installed)) {
        if (hadOld)
            QDir().rename(old, installed);
        error = tr("The package cannot be put in place at %1.").arg(installed);
        return false;
    }
    // The folder now bears the installed name, so the temporary folder object has nothing left to
    // remove.
    staging.setAutoRemove(false);
    if (hadOld)
        QVUXRemoveDirectory(old);
    return true;
}

void removeAbandonedStaging()
{
    const QString packages = QVUXPackageManager::packagesDirectory();
    if (!QFileInfo(packages).isDir())
        return;
    const std::unique_ptr<QLockFile> lock = packagesLock();
    // There is no waiting here: a held lock means that a staging folder may be in use. Once taken,
    // the lock keeps new installs out until the loop is done.
    if (!lock->tryLock(0))
        return;
    const QDir folder(packages);
    // Hidden entries must be asked for, because the names begin with a dot. Symbolic links are
    // passed over.
    for (const QString &name :
         folder.entryList({QString(kStagingPrefix) + '*'},
                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        QVUXRemoveDirectory(folder.filePath(name));
}

bool installPackageArchive(const QString &archive, const QString &expectedName, qint64 declaredSize,
                           QString &error)
{
    QDir().mkpath(QVUXPackageManager::packagesDirectory());
    const std::unique_ptr<QLockFile> lock = packagesLock();
    if (!lock->tryLock(kInstallLockWaitMs)) {
        error = busyMessage();
        return false;
    }
    PackageUnpacking unpacking;
    unpacking.declaredSize = declaredSize;
    unpacking.archiveSize = QFileInfo(archive).size();
    // Declared after the lock and so destroyed before it: the staging folder, or the old version
    // swapped into it, is gone before the next install can start.
    const std::unique_ptr<QTemporaryDir> staging =
        stagePackageArchive(archive, expectedName, unpacking, error);
    return staging && placeStagedPackage(*staging, expectedName, error);
}

PackageInstall installPackageArchive(const QString &archive, const QString &expectedName,
                                     qint64 declaredSize, const QString &label, QWidget *parent,
                                     QString &error)
{
    // Shared with the thread, which may outlive this call once it is cancelled: the staging
    // folder goes with the last of them.
    // The lock is released last, once the staging folder is gone.
    struct Shared
    {
        std::unique_ptr<QLockFile> lock = packagesLock();
        PackageUnpacking unpacking;
        std::unique_ptr<QTemporaryDir> staging;
        QString error;
        // The thread sets this last and the poll reads it first, so staging and error are complete
        // once it is true.
        std::atomic<bool> finished{false};
    };
    QDir().mkpath(QVUXPackageManager::packagesDirectory());
    const auto shared = std::make_shared<Shared>();
    // These two sizes are not atomic, so they are filled in before the thread starts and only read
    // afterwards.
    shared->unpacking.declaredSize = declaredSize;
    shared->unpacking.archiveSize = QFileInfo(archive).size();
    QThread *thread = QThread::create([shared, archive, expectedName] {
        // Waits here, behind the progress dialog, for an install under way elsewhere.
        if (shared->lock->tryLock(kInstallLockWaitMs))
            shared->staging =
                stagePackageArchive(archive, expectedName, shared->unpacking, shared->error);
        else
            shared->error = busyMessage();
        shared->finished = true;
    });
    // The thread object deletes itself, since after a cancel nobody waits for it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    const QPointer progress = new QVUXProgressDialog(
        QCoreApplication::translate("QVUXPackageManagerWidget", "VUX Packages"), label, parent);
    QTimer poll;
    // With progress as its context, the connection ends when the dialog is deleted, so a later
    // tick cannot reach it.
    QObject::connect(&poll, &QTimer::timeout, progress, [&] {
        if (shared->finished) {
            progress->accept();
            return;
        }
        const qint64 size = shared->unpacking.archiveSize;
        // An empty or missing archive has size 0, which must not become a divisor. With 300 of
        // 1200 bytes read the label shows 25%; while the thread waits for the lock it shows 0%.
        if (size > 0)
            progress->setLabelText(
                tr("%1 (%2%)")
                    .arg(label)
                    .arg(qMin<qint64>(100, 100 * shared->unpacking.archiveRead / size)));
    });
    poll.start(kProgressIntervalMs);
    thread->start();
    const bool finished = progress->exec() == QDialog::Accepted;
    // The pointer is null if the parent destroyed the dialog while exec() ran, which makes this
    // delete harmless.
    delete progress;
    if (!finished) {
        // The staging folder is not touched from here, as the thread may still be writing to it;
        // the thread's own share keeps it alive until the unpack stops.
        shared->unpacking.cancelled = true;
        return PackageInstall::Cancelled;
    }
    if (!shared->staging) {
        error = shared->error;
        return PackageInstall::Failed;
    }
    // Placing happens on the caller's thread, after the dialog has closed, so a cancel can no
    // longer interrupt it. The lock is still held through shared.
    return placeStagedPackage(*shared->staging, expectedName, error) ? PackageInstall::Done
                                                                     : PackageInstall::Failed;
}
