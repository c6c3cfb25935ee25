#include "editors/sql/SqlText.h"

#include <QRegularExpression>

namespace {

/// A kind of statement that may change data or files, and how the warning names it.
struct Kind
{
    const char *pattern;
    /// Null: the matched text, in capitals with single blanks.
    const char *finding;
};

// A keyword at the end of a longer word counts too, as long as white space (or a comment) follows
// it. Strings, quoted names and comments are not searched.
const Kind kKinds[] = {
    {R"(CREATE\s+)", "CREATE"},
    {R"(DROP\s+)", "DROP"},
    {R"(TRUNCATE\s+)", "TRUNCATE"},
    {R"(INSERT\s+)", "INSERT"},
    {R"(REPLACE\s+INTO\s+)", "REPLACE"},
    {R"(UPDATE\s+)", "UPDATE"},
    {R"(DELETE\s+)", "DELETE"},
    {R"(SELECT\s+\S+\s+INTO\s+)", nullptr},
    {R"(ALTER\s+)", "ALTER"},
    {R"(GRANT\s+)", "GRANT"},
    {R"(REVOKE\s+)", "REVOKE"},
    {R"(PRAGMA\s+)", "PRAGMA"},
    {R"(VACUUM(?![\w$]))", "VACUUM"},
    {R"(COPY\s+)", "COPY"},
    {R"(ATTACH\s+)", "ATTACH"},
    {R"(load_extension\s*\()", "LOAD_EXTENSION"},
};

/// The kinds that reach outside the dataset: other files, or code of their own.
const QStringList kOutside{"ATTACH", "LOAD_EXTENSION"};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

/// What starts at `at`: a quoted text or name, a comment or a dollar-quoted body.
enum class Span { None, Text, Name, Comment };

/// The length of the span that starts at `at`, or 0. With \a backslashEscapes a backslash takes
/// the character after it along inside quotes, as MySQL reads them; a PostgreSQL E'' string
/// always reads them so.
int skippedLength(const QString &text, int at, bool backslashEscapes, Span *span = nullptr)
{
    const QChar c = text[at];
    const QStringView rest = QStringView(text).mid(at);
    const auto found = [&](Span kind, int length) {
        if (span)
            *span = kind;
        return length;
    };
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const QChar close = c == '[' ? QChar(']') : c;
        const bool escaped = (backslashEscapes && c != '[')
                             || (c == '\'' && at > 0 && (text[at - 1] == 'E' || text[at - 1] == 'e')
                                 && (at == 1 || !isWordCharacter(text[at - 2])));
        for (int i = at + 1; i < text.size(); ++i) {
            if (escaped && text[i] == '\\') {
                ++i;
                continue;
            }
            if (text[i] == close)
                return found(c == '\'' ? Span::Text : Span::Name, i - at + 1);
        }
        return found(c == '\'' ? Span::Text : Span::Name, int(text.size()) - at);
    }
    if (rest.startsWith(QLatin1String("--"))) {
        const int end = int(text.indexOf('\n', at));
        return found(Span::Comment, end < 0 ? int(text.size()) - at : end - at);
    }
    if (rest.startsWith(QLatin1String("/*"))) {
        const int end = int(text.indexOf(QLatin1String("*/"), at + 2));
        return found(Span::Comment, end < 0 ? int(text.size()) - at : end - at + 2);
    }
    if (c == '$' && (at == 0 || !isWordCharacter(text[at - 1]))) {
        // "$$" or "$tag$", a tag being a name that may hold digits but not begin with one.
        static const QRegularExpression tag(R"(^\$([A-Za-z_][A-Za-z_0-9]*)?\$)");
        const QRegularExpressionMatch match = tag.match(rest);
        if (match.hasMatch()) {
            const int end = int(text.indexOf(match.captured(), at + match.capturedLength()));
            return found(Span::Text,
                         end < 0 ? int(text.size()) - at : end - at + int(match.capturedLength()));
        }
    }
    return 0;
}

/// The query with each string emptied, each quoted name made blank and each comment a blank,
/// so that only its own words are left to search.
QString ownWords(const QString &query, bool backslashEscapes)
{
    QString words;
    for (int at = 0; at < query.size();) {
        Span span = Span::None;
        if (const int skipped = skippedLength(query, at, backslashEscapes, &span)) {
            words += span == Span::Text   ? QStringLiteral("''")
                     : span == Span::Name ? QStringLiteral("\"\"")
                                          : QStringLiteral(" ");
            at += skipped;
        } else {
            words += query[at++];
        }
    }
    return words;
}

} // namespace

QStringList QVUXSqlDataLossFindings(const QString &query, bool backslashEscapes)
{
    static const QRegularExpression whiteSpace(R"(\s+)");
    const QString words = ownWords(query, backslashEscapes);
    QStringList findings;
    for (const Kind &kind : kKinds) {
        const QRegularExpression expression(QString::fromLatin1(kind.pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = expression.match(words);
        if (!match.hasMatch())
            continue;
        findings << (kind.finding ? QString::fromLatin1(kind.finding)
                                  : match.captured().replace(whiteSpace, " ").trimmed().toUpper());
    }
    return findings;
}

QStringList QVUXSqlOutsideFindings(const QStringList &findings)
{
    QStringList outside;
    for (const QString &finding : findings) {
        if (kOutside.contains(finding))
            outside << finding;
    }
    return outside;
}

bool QVUXSqlReadsBackslashEscapes(const QString &format)
{
    return format.contains(QLatin1String("MYSQL"), Qt::CaseInsensitive)
           || format.contains(QLatin1String("MARIADB"), Qt::CaseInsensitive);
}

QStringList QVUXSplitSqlStatements(const QString &script, bool backslashEscapes)
{
    QString body = script;
    QString delimiter = ";";
    const QString firstLine = script.trimmed().section('\n', 0, 0).trimmed();
    if (firstLine.startsWith(QLatin1String(kSqlDelimiterKeyword))) {
        const QString named = firstLine.mid(qstrlen(kSqlDelimiterKeyword)).trimmed();
        if (!named.isEmpty())
            delimiter = named;
        body = script.trimmed().section('\n', 1);
    }
    // A delimiter that begins or ends as a word does so only where the word ends: "GO" does not
    // split "GOODS".
    const bool wordStart = isWordCharacter(delimiter.front());
    const bool wordEnd = isWordCharacter(delimiter.back());
    const auto isDelimiterAt = [&](int at) {
        if (!QStringView(body).mid(at).startsWith(delimiter))
            return false;
        const int after = at + int(delimiter.size());
        return (!wordStart || at == 0 || !isWordCharacter(body[at - 1]))
               && (!wordEnd || after >= body.size() || !isWordCharacter(body[after]));
    };

    QStringList statements;
    int start = 0;
    int at = 0;
    const auto take = [&](int end) {
        const QString statement = body.mid(start, end - start).trimmed();
        if (!statement.isEmpty())
            statements << statement;
    };
    while (at < body.size()) {
        if (const int skipped = skippedLength(body, at, backslashEscapes)) {
            at += skipped;
        } else if (isDelimiterAt(at)) {
            take(at);
            at += int(delimiter.size());
            start = at;
        } else {
            ++at;
        }
    }
    take(int(body.size()));
    return statements;
}
