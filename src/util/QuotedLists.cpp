/*
 * Joins items into comma lists and splits them again, with quotes protecting special characters.
 */
#include "util/QuotedLists.h"

#include "platform/core/Lists.h"

QString QVUXJoinQuotedList(const QStringList &items)
{
    QStringList tokens = items;
    for (QString &token : tokens) {
        if (token.contains(',') || token.contains('"') || token.contains(' '))
            token = QVUXQuotifyString(token);
    }
    return tokens.join(',');
}

QStringList QVUXSplitQuotedList(const QString &text)
{
    QStringList items = QVUXStringToList(text, ",", QVUXSplitOption::KeepDoubledQuotes);
    // The split keeps doubled quotes as they are, so a""b becomes a"b only here.
    return items.replaceInStrings("\"\"", "\"");
}
