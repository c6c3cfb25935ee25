/*
 * Splits lines into words and makes names legal and unique. QVUXValidObjectName replaces
 * characters and forces the case first, then cuts, then avoids reserved words, and leaves a taken
 * name to QVUXFindNewName. The order matters, because each check has to see the text as the steps
 * before it left it.
 */
#include "platform/core/Names.h"

#include "platform/core/Lists.h"

#include <algorithm>

QStringList QVUXTokenizeLine(const QString &line, QVUXTokenQuotes quotes)
{
    QStringList tokens;
    QString token;
    bool inToken = false;
    bool quoted = false;
    const auto finish = [&] {
        if (inToken)
            tokens.append(quotes == QVUXTokenQuotes::Remove ? QVUXDeQuotifyString(token) : token);
        token.clear();
        inToken = false;
    };
    for (const QChar c : line) {
        // A doubled quote flips the state twice and so stays inside its token. A quote that is
        // never closed takes the rest of the line into one token.
        if (c == u'"')
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            finish();
            continue;
        }
        token.append(c);
        inToken = true;
    }
    finish();
    return tokens;
}

namespace {

/// The length that counts against the limit: the part after a qualifier unless that counts too.
int countedLength(const QString &name, const QVUXNameRules &rules)
{
    // In owner.roads the dot is at 5, so 11 - 5 - 1 = 5 characters count. A leading dot marks no
    // qualifier.
    const int dot = name.indexOf(u'.');
    return rules.maxLengthIncludesPrefix || dot <= 0 ? int(name.size())
                                                     : int(name.size()) - dot - 1;
}

QString cut(const QString &name, const QVUXNameRules &rules)
{
    if (rules.maxLength <= 0)
        return name;
    const int excess = countedLength(name, rules) - rules.maxLength;
    // Cuts at the end, which spares an uncounted qualifier: with a limit of 3, owner.roads becomes
    // owner.roa.
    return excess > 0 ? name.left(name.size() - excess) : name;
}

bool isReserved(const QString &name, const QVUXNameRules &rules)
{
    return std::ranges::any_of(rules.reservedWords, [&](const QString &word) {
        return word.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString QVUXValidObjectName(const QString &name, const QVUXNameRules &rules,
                            const QSet<QString> &taken, const QString &replacement)
{
    QString legal;
    legal.reserve(name.size());
    for (const QChar c : name) {
        const bool invalid =
            rules.invalidCharacters.contains(c) || c == u'\n' || c == u'\r' || c == u'\t';
        legal += invalid ? replacement : QString(c);
    }
    if (rules.letterCase == QVUXNameCase::Upper)
        legal = legal.toUpper();
    else if (rules.letterCase == QVUXNameCase::Lower)
        legal = legal.toLower();
    if (legal.isEmpty())
        return legal;

    legal = cut(legal, rules);
    // With a limit of 5 and "_", a reserved ORDER grows to ORDER_, is cut back to ORDER and ends
    // as ORDE_.
    if (isReserved(legal, rules)) {
        legal = cut(legal + replacement, rules);
        // At the limit the appended mark is cut off again: it replaces the last letter instead.
        if (isReserved(legal, rules))
            legal = legal.left(legal.size() - 1) + replacement;
    }
    if (!taken.contains(legal))
        return legal;
    // QVUXFindNewName measures the whole text, so an uncounted qualifier is added to the limit: 5
    // becomes 11 for owner.roads.
    const int prefix = int(legal.size()) - countedLength(legal, rules);
    const int limit = rules.maxLength > 0 ? rules.maxLength + prefix : 0;
    return QVUXFindNewName(legal, taken, limit, replacement);
}

QString QVUXFindNewName(const QString &base, const QSet<QString> &taken, int maxLength,
                        const QString &separator)
{
    const QString whole = maxLength > 0 ? base.left(maxLength) : base;
    if (!taken.contains(whole))
        return whole;
    for (int number = 1;; ++number) {
        const QString suffix = separator + QString::number(number);
        // The stem is cut anew for each number because the suffix grows: with a limit of 5, roads
        // gives roa_1 and later ro_10.
        const QString stem =
            maxLength > 0 ? base.left(std::max(0, maxLength - int(suffix.size()))) : base;
        const QString candidate = stem + suffix;
        if (!taken.contains(candidate))
            return candidate;
    }
}
