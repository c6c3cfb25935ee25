/*
 * Checks a seed file in stages: a path must be given, it must exist, and its version must equal
 * the one passed to the constructor. The version comes from the file's first byte alone, read by
 * isVersion8(). Each refusal sets its own message, worded for the version expected or found.
 */
#include "controllers/designfile/QVUXIgdsSeedVersionValidator.h"

#include "platform/parammodel/validators/StringValidator.h"
#include "util/QuotedLists.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ui::param::model::StringValidator;

namespace {

/// A version 7 seed's first byte is at most this; a 3D one has exactly this.
constexpr unsigned char kLastVersion7Byte = 200;

} // namespace

QVUXIgdsSeedVersionValidator::QVUXIgdsSeedVersionValidator(bool version8Expected)
    : version8Expected_(version8Expected)
{}

QVUXIgdsSeedVersionValidator::~QVUXIgdsSeedVersionValidator() = default;

bool QVUXIgdsSeedVersionValidator::operator()(const QString &value, QString &message) const
{
    const QString path = QVUXSplitQuotedList(value).value(0);
    if (path.isEmpty()) {
        return ui::param::model::refuse(
            message, version8Expected_
                         ? StringValidator::tr("A valid version 8 seed file is required.")
                         : StringValidator::tr("A valid version 7 seed file is required."));
    }
    // This has to come before isVersion8(), which answers false for a missing file; a version 7
    // writer would then accept the path.
    if (!QFileInfo::exists(path))
        return ui::param::model::refuse(message,
                                        StringValidator::tr("An invalid filename was entered."));

    const bool version8 = isVersion8(path);
    if (version8 == version8Expected_)
        return true;
    return ui::param::model::refuse(
        message, version8
                     ? StringValidator::tr(
                         "A version 8 seed file was selected - please use a version 7 seed file.")
                     : StringValidator::tr(
                         "A version 7 seed file was selected - please use a version 8 seed file."));
}

bool QVUXIgdsSeedVersionValidator::isVersion8(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Opened without waiting, and looked at once more, in case the path was swapped meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    unsigned char first = 0;
    // The order matters: nothing is read until fstat() confirms a regular file. A first byte of
    // 200 gives version 7 and 201 gives version 8. An empty file makes read() return 0, so it
    // counts as version 7.
    const bool version8 = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                          && ::read(fd, &first, 1) == 1 && first > kLastVersion7Byte;
    ::close(fd);
    return version8;
}
