/*
 * Keeps the table of known formats and answers queries from it. metafiles() builds the table when
 * it is needed: format files first, then the custom formats that build on them, then remote
 * formats whose names are still free. The result is cached under a mutex until a reload or a new
 * list of remote formats clears it. Queries work on copies and so hold no lock while they use
 * them, and an unknown name leads to an empty metafile rather than an error.
 */
#include "platform/formats/FormatUtil.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/RemoteFormatManager.h"

#include <QSysInfo>

#include <algorithm>

namespace ui::param::model {
namespace {

using Metafiles = QMap<QString, QVUXFormatMetafile>;

QStringList filesIn(const QDir &folder, const QString &pattern)
{
    QStringList paths;
    // Sorting by name makes the reading order repeatable, and with it the choice between files
    // that claim the same format.
    for (const QFileInfo &file : folder.entryInfoList({pattern}, QDir::Files, QDir::Name))
        paths << file.absoluteFilePath();
    return paths;
}

Metafiles readInstalledFormats()
{
    Metafiles formats;
    // The first file to claim a short name keeps it, and later ones are logged and dropped. An
    // empty metafile needs no message here, because the function that read it has already logged
    // the reason.
    const auto add = [&](const QVUXFormatMetafile &metafile, const QString &path) {
        if (formats.contains(metafile.format())) {
            QVUXLogManager::instance()->logWarning(
                QString("'%1' was skipped: there is a format %2 already.")
                    .arg(path, metafile.format()));
        } else if (!metafile.isEmpty()) {
            formats.insert(metafile.format(), metafile);
        }
    };
    const QDir userFolder = getFormatsDir();
    // The home folder is read before the user's folder, so an installed format wins over a user's
    // file of the same name.
    for (const QString &path :
         filesIn(QDir(QVUXVuxHome() + "formats"), "*.vxf") + filesIn(userFolder, "*.vxf"))
        add(QVUXFormatMetafile::fromFile(path), path);
    // Custom formats have to come after the others, since each looks for its reader among the
    // formats gathered so far. That includes custom formats read earlier in this loop.
    for (const QString &path : filesIn(userFolder, "*.vxs"))
        add(readCustomFormat(path, formats), path);
    return formats;
}

} // namespace

FormatUtil *FormatUtil::instance()
{
    // Never destroyed: a command may still ask for a format while the process ends.
    static auto *const util = new FormatUtil;
    return util;
}

QString FormatUtil::browseEntryText()
{
    return tr("More Formats...");
}

void FormatUtil::loadFormats()
{
    // Clearing the cache first forces a fresh read; the returned table is ignored because the call
    // is made to fill the cache.
    setReloadFormats();
    metafiles();
}

void FormatUtil::setReloadFormats()
{
    const QMutexLocker lock(&mutex_);
    metafiles_.reset();
}

void FormatUtil::setRemoteFormats(const QList<QVUXFormatMetafile> &formats)
{
    // The list and the cache change under one lock, so no other thread can see the new list beside
    // a table that was cached from the old one.
    const QMutexLocker lock(&mutex_);
    remoteFormats_ = formats;
    metafiles_.reset();
}

FormatUtil::Metafiles FormatUtil::metafiles() const
{
    QMutexLocker lock(&mutex_);
    if (metafiles_)
        return *metafiles_;

    // Reading may log, and whoever listens to the log may ask about a format.
    lock.unlock();
    // No lock is held during this read, so two threads that find the cache empty may both read the
    // files; each then stores a complete table.
    Metafiles formats = readInstalledFormats();
    lock.relock();
    // The remote formats are merged only after the lock is taken again, so a list that was set
    // while the files were being read is still used. The name check lets an installed format hide
    // a remote one.
    for (const QVUXFormatMetafile &remote : remoteFormats_) {
        if (!formats.contains(remote.format()))
            formats.insert(remote.format(), remote);
    }
    metafiles_ = formats;
    return formats;
}

QStringList FormatUtil::formatNames() const
{
    return metafiles().keys();
}

QHash<QString, FormatUtil::Attributes> FormatUtil::formats() const
{
    QHash<QString, Attributes> table;
    // A const copy keeps the loop from detaching the map, whose data is shared with the cache.
    const Metafiles all = metafiles();
    for (const QVUXFormatMetafile &metafile : all)
        table.insert(metafile.format(), metafile.properties());
    return table;
}

QVUXFormatMetafile FormatUtil::metafile(const QString &format) const
{
    // The keys are upper case because the metafile's constructor makes them so; without this
    // conversion "csv" would not find CSV. An unknown name gives an empty metafile.
    return metafiles().value(format.toUpper());
}

bool FormatUtil::formatExists(const QString &format) const
{
    return !metafile(format).isEmpty();
}

bool FormatUtil::isValidReaderFormat(const QString &format) const
{
    return metafile(format).supports(FormatDirection::Reader);
}

bool FormatUtil::isPlatformSupported(const QString &format) const
{
    // The property is a list separated by spaces, such as "linux winnt", and is compared with Qt's
    // kernel name, case included. A format that lists nothing, or is unknown, counts as supported,
    // which is why errorMessages tests for an unknown format first.
    const QString platforms = formatProperty(format, "PLATFORMS");
    return platforms.isEmpty() || platforms.split(' ').contains(QSysInfo::kernelType());
}

bool FormatUtil::isUserVXS(const QString &format) const
{
    return !formatProperty(format, kCustomFormatFileKey).isEmpty();
}

bool FormatUtil::isVUXStoreFormat(const QString &format) const
{
    return !formatProperty(format, hub::kRemoteFormatAddressKey).isEmpty();
}

QString FormatUtil::longName(const QString &format) const
{
    return formatProperty(format, "FORMAT_LONG_NAME");
}

bool FormatUtil::isLongName(const QString &text) const
{
    return std::ranges::any_of(formatNames(), [&](const QString &format) {
        return longName(format).compare(text, Qt::CaseInsensitive) == 0;
    });
}

QString FormatUtil::formatProperty(const QString &format, const QString &key,
                                   const QString &fallback) const
{
    return metafile(format).property(key, fallback);
}

QSet<QString> FormatUtil::formatExtensions(const QString &format) const
{
    // Descriptions and patterns alternate, so the patterns are at odd positions:
    // "Text|*.csv;*.TXT|All|*.*" gives csv and txt. An empty property splits into one empty piece,
    // and the loop does not run.
    const QStringList descriptionsAndPatterns =
        formatProperty(format, "FILE_EXTENSIONS").split('|');
    QSet<QString> extensions;
    for (int i = 1; i < descriptionsAndPatterns.size(); i += 2) {
        for (const QString &pattern : descriptionsAndPatterns[i].split(';')) {
            if (pattern.startsWith("*.") && pattern != "*.*")
                extensions << pattern.mid(2).toLower();
        }
    }
    return extensions;
}

QString FormatUtil::helpContext(const QString &format, HelpContentType type) const
{
    const QVUXFormatMetafile found = metafile(format);
    const QString topic = found.property("HELP_CONTEXT");
    // Pages that belong to one direction exist only if the format has a topic and supports that
    // direction.
    const auto page = [&](FormatDirection direction, const QString &suffix) {
        return topic.isEmpty() || !found.supports(direction) ? QString() : topic + suffix;
    };
    switch (type) {
    case HelpContentType::ReaderOverview:
        return page(FormatDirection::Reader, "_reader");
    case HelpContentType::WriterOverview:
        return page(FormatDirection::Writer, "_writer");
    case HelpContentType::ReaderParameters:
        return page(FormatDirection::Reader, "_reader_parameters");
    case HelpContentType::WriterParameters:
        return page(FormatDirection::Writer, "_writer_parameters");
    case HelpContentType::ReaderFeatureTypeParameters:
        return page(FormatDirection::Reader, "_reader_feature_type");
    case HelpContentType::WriterFeatureTypeParameters:
        return page(FormatDirection::Writer, "_writer_feature_type");
    case HelpContentType::FormatAttributes:
        return topic.isEmpty() ? topic : topic + "_format_attributes";
    case HelpContentType::UserAttributes:
        return topic.isEmpty() ? topic : topic + "_user_attributes";
    case HelpContentType::Overview:
        // The overview is the bare topic, whatever the format can do. Without a default label, the
        // compiler can warn about a new type that has no case.
        break;
    }
    return topic;
}

QMap<FormatUtil::Error, QString> FormatUtil::errorMessages(const QString &format,
                                                           FormatDirection direction) const
{
    // The checks run from the most general reason to the most specific, and the first that applies
    // is the only one reported. An empty map means that the format can be used.
    const QVUXFormatMetafile found = metafile(format);
    if (found.isEmpty())
        return {{Error::UnknownFormat, tr("There is no format '%1'.").arg(format)}};
    if (!isPlatformSupported(format))
        return {{Error::UnsupportedPlatform, tr("This format is not available on this platform.")}};
    if (found.supports(direction))
        return {};
    // Writing is settled before the special cases below, so those concern reading alone.
    if (direction == FormatDirection::Writer)
        return {{Error::WrongDirection, tr("This format cannot be written.")}};
    if (isUserVXS(format)) {
        return {{Error::MissingSourceFormat,
                 tr("There is no reader '%1', which this format is built on.")
                     .arg(found.property(kCustomFormatSourceKey))}};
    }
    // A remote format without reader rules is not an error for reading, unlike an installed one.
    if (isVUXStoreFormat(format))
        return {};
    return {{Error::WrongDirection, tr("This format cannot be read.")}};
}

} // namespace ui::param::model
