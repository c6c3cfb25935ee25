#include "settings/packages/PackageArchive.h"

#include "platform/core/OnDemandLibrary.h"
#include "platform/core/Paths.h"
#include "settings/packages/QVUXPackageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

constexpr size_t kReadBlock = 64 * 1024;
constexpr qint64 kMaxRecordSize = 1024 * 1024;
// Each entry is written below the staging folder by an absolute path made here, so libarchive's
// refusal of absolute paths would refuse them all; the archive's own absolute names are refused
// before that, by refusal().
constexpr int kSecureExtraction = ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;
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

bool copyData(archive *from, archive *to)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = LIBARCHIVE(archive_read_data_block)(from, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK
            || LIBARCHIVE(archive_write_data_block)(to, block, size, offset) != ARCHIVE_OK)
            return false;
    }
}

/// Why an entry may not be unpacked; empty when it may.
QString refusal(archive_entry *entry)
{
    const QString path = QString::fromUtf8(LIBARCHIVE(archive_entry_pathname_utf8)(entry)
                                               ? LIBARCHIVE(archive_entry_pathname_utf8)(entry)
                                               : LIBARCHIVE(archive_entry_pathname)(entry));
    const mode_t type = LIBARCHIVE(archive_entry_filetype)(entry);
    if (path.startsWith('/') || path.split('/').contains(".."))
        return tr("The package holds the path %1, which points outside its folder.").arg(path);
    if (LIBARCHIVE(archive_entry_hardlink)(entry) || (type != AE_IFREG && type != AE_IFDIR))
        return tr("The package holds %1, which is neither a file nor a folder.").arg(path);
    return {};
}

bool unpack(const QString &archivePath, const QString &target, QString &error)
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
    const QByteArray base = QFile::encodeName(target) + '/';
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = LIBARCHIVE(archive_read_next_header)(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK) {
            error = tr("The package cannot be read: %1")
                        .arg(QString::fromUtf8(LIBARCHIVE(archive_error_string)(reader.get())));
            return false;
        }
        if (error = refusal(entry); !error.isEmpty())
            return false;
        const QByteArray inner = LIBARCHIVE(archive_entry_pathname)(entry);
        LIBARCHIVE(archive_entry_set_pathname)(entry, (base + inner).constData());
        // Files keep no rights beyond the user's own reading and writing.
        const mode_t rights = LIBARCHIVE(archive_entry_filetype)(entry) == AE_IFDIR ? 0700 : 0600;
        LIBARCHIVE(archive_entry_set_perm)(entry, rights);
        if (LIBARCHIVE(archive_write_header)(writer.get(), entry) != ARCHIVE_OK
            || (LIBARCHIVE(archive_entry_size)(entry) > 0 && !copyData(reader.get(), writer.get()))
            || LIBARCHIVE(archive_write_finish_entry)(writer.get()) != ARCHIVE_OK) {
            error = tr("The package could not be unpacked: %1")
                        .arg(QString::fromUtf8(LIBARCHIVE(archive_error_string)(writer.get())));
            return false;
        }
    }
}

QString recordedName(const QString &folder)
{
    QFile file(folder + "/package.json");
    if (file.size() > kMaxRecordSize || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("name").toString();
}

} // namespace

bool installPackageArchive(const QString &archive, const QString &expectedName, QString &error)
{
    if (!QVUXPackageManager::isValidPackageName(expectedName)) {
        error = tr("'%1' cannot name a package.").arg(expectedName);
        return false;
    }
    const QString packages = QVUXPackageManager::packagesDirectory();
    if (!QDir().mkpath(packages)) {
        error = tr("The folder %1 cannot be made.").arg(packages);
        return false;
    }
    // Beside the installed folders, so that putting it in place is a rename.
    QTemporaryDir staging(packages + "/.staging-XXXXXX");
    if (!staging.isValid()) {
        error = tr("The folder %1 cannot be written.").arg(packages);
        return false;
    }
    if (!unpack(archive, staging.path(), error))
        return false;
    const QString named = recordedName(staging.path());
    if (named != expectedName) {
        error = tr("The package is '%1', not '%2'.").arg(named, expectedName);
        return false;
    }

    const QString installed = packages + '/' + expectedName;
    const QString old = staging.path() + ".old";
    const bool hadOld = QFileInfo::exists(installed);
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
    staging.setAutoRemove(false);
    if (hadOld)
        QVUXRemoveDirectory(old);
    return true;
}
