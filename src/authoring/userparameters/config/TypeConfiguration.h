#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

/// \file
/// The configuration texts of the user parameter types. Every type here is a bare keyword.

namespace userparameters {

/// Opens the item that makes a multiple choice a tree; the encoded delimiter follows.
inline constexpr char kTreeDelimiterPrefix[] = "VUX_DELIM:";
inline constexpr char kNamedConnectionType[] = "NAMED_CONNECTION";

/// Whether the user has a say in the type's configuration.
bool isConfigurable(const QString &type);
bool isFileType(const QString &type);
/// Whether the type is of use without a configuration.
bool configIsOptional(const QString &type);

/// What a type starts with: its default, or else as much of another type's as makes sense for it.
QString initialConfig(const QString &type, const QString &previousType,
                      const QString &previousConfig);
QString withoutTreeDelimiter(const QString &config);

/// Quotes the items that need it, so that the result is one word of a definition line.
QString joinChoices(const QStringList &choices);
/// One entry of a choice with display names.
QString lookupEntry(const QString &displayName, const QString &value);

/// Pairs of description and pattern.
QList<QPair<QString, QString>> splitFileFilters(const QString &config);
QString joinFileFilters(const QList<QPair<QString, QString>> &filters);

/// A connection's configuration, parted so that the user doesn't see which services are excluded.
struct ConnectionConfig
{
    QString shown;
    QString suffix; ///< To be appended to what is shown.
    bool namesServices = false;
};
ConnectionConfig splitConnectionConfig(const QString &config);

/// Appends _OR_ATTR and _ENCODED as asked, unless \a type says so already.
QString withSuffixes(QString type, bool orAttribute, bool encoded);

} // namespace userparameters
