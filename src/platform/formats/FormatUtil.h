#pragma once

#include "platform/formats/QVUXFormatMetafile.h"
#include "vuxplatform_export.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <optional>

namespace ui::param::model {

/// The format database: the formats of the home folder, the user's own, and those the hub offers.
/// Formats go by their upper-case short names. It loads itself on first use, from any thread.
class VUXPLATFORM_EXPORT FormatUtil
{
    Q_DECLARE_TR_FUNCTIONS(FormatUtil)

public:
    enum class HelpContentType {
        ReaderOverview = 0,
        WriterOverview = 1,
        Overview = 2,
        ReaderFeatureTypeParameters = 3,
        WriterFeatureTypeParameters = 4,
        FormatAttributes = 5,
        ReaderParameters = 6,
        WriterParameters = 7,
        UserAttributes = 8,
    };
    enum class Error { UnknownFormat, WrongDirection, UnsupportedPlatform, MissingSourceFormat };

    using Attributes = QHash<QString, QString>;

    static FormatUtil *instance();

    /// The last entry of a list of formats, which opens the gallery.
    static QString browseEntryText();

    void loadFormats();
    /// Has the next question read the files again.
    void setReloadFormats();

    /// All short names, sorted.
    QStringList formatNames() const;
    /// The record of every format, by short name.
    QHash<QString, Attributes> formats() const;
    QVUXFormatMetafile metafile(const QString &format) const;

    bool formatExists(const QString &format) const;
    bool isValidReaderFormat(const QString &format) const;
    bool isPlatformSupported(const QString &format) const;
    bool isUserVXS(const QString &format) const;
    bool isVUXStoreFormat(const QString &format) const;

    /// Empty for an unknown format.
    QString longName(const QString &format) const;
    bool isLongName(const QString &text) const;
    QString formatProperty(const QString &format, const QString &key,
                           const QString &fallback = {}) const;

    /// Lower-case and without the dot: "csv", "tar.gz".
    QSet<QString> formatExtensions(const QString &format) const;

    /// Empty when the format has no such page.
    QString helpContext(const QString &format, HelpContentType type) const;

    /// Why the format cannot be used; empty when it can.
    QMap<Error, QString> errorMessages(const QString &format, FormatDirection direction) const;

    /// Replaces the formats that can be downloaded. An installed format hides one of its name.
    void setRemoteFormats(const QList<QVUXFormatMetafile> &formats);

private:
    using Metafiles = QMap<QString, QVUXFormatMetafile>;

    FormatUtil() = default;
    Metafiles metafiles() const;

    mutable QMutex mutex_;
    mutable std::optional<Metafiles> metafiles_;
    QList<QVUXFormatMetafile> remoteFormats_;
};

} // namespace ui::param::model
