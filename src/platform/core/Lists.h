#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

/// \file
/// The one list codec behind quoted lists, SDF lists, table values and path lists.
///
/// An item that holds the separator or a double quote is enclosed in double quotes, its own quotes
/// doubled. Splitting undoes joining for every list, so lists nest. Empty items keep their place;
/// the empty text is the empty list, and `""` is the list of one empty item.

enum class QVUXSplitOption {
    KeepDoubledQuotes = 0x1, ///< Remove only the enclosing pair of a quoted item.
    SkipEmptyItems = 0x2,
};
Q_DECLARE_FLAGS(QVUXSplitOptions, QVUXSplitOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXSplitOptions)

/// Splits at the separators outside double quotes. A quote that is never closed is ordinary text.
VUXPLATFORM_EXPORT QStringList QVUXStringToList(const QString &text, const QString &separator,
                                                QVUXSplitOptions options = {});
VUXPLATFORM_EXPORT QString QVUXListToString(const QStringList &items, const QString &separator);

inline QStringList QVUXSdfStringToList(const QString &text, const QString &separator)
{
    return QVUXStringToList(text, separator);
}

inline QString QVUXListToSdfString(const QStringList &items, const QString &separator)
{
    return QVUXListToString(items, separator);
}

/// Dataset lists: paths separated by blanks, quoted where needed. Splitting drops empty paths.
VUXPLATFORM_EXPORT QStringList QVUXPathSplitter(const QString &text);
VUXPLATFORM_EXPORT QString QVUXPathJoiner(const QStringList &paths);

/// The path that a field for one path holds. Its widget quotes a path that holds a blank or a
/// quote, as a list of paths would; a value typed or stored without quotes is the path as it is.
VUXPLATFORM_EXPORT QString QVUXPathOfValue(const QString &value);

enum class QVUXQuoting {
    Always,
    WhenNeeded, ///< When the text is empty or holds white space, a quote, a comma or a "%".
};

/// Makes \a text one token: encloses it in double quotes and doubles those it holds.
VUXPLATFORM_EXPORT QString QVUXQuotifyString(const QString &text,
                                             QVUXQuoting quoting = QVUXQuoting::Always);
/// Removes one layer of quoting. A text that is not one quoted token comes back unchanged.
VUXPLATFORM_EXPORT QString QVUXDeQuotifyString(const QString &text);

/// Reads alternating names and values. Of equal names the last holds; an odd last item is dropped.
VUXPLATFORM_EXPORT QHash<QString, QString>
QVUXNameValuePairStringListToDict(const QStringList &namesAndValues);
/// Writes alternating names and values, sorted by name.
VUXPLATFORM_EXPORT QStringList QVUXDictToStringList(const QHash<QString, QString> &dict);
