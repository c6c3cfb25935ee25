#include "editors/sql/SqlText.h"

#include <QRegularExpression>

namespace {

// A keyword at the end of a longer word counts too, as long as white space follows it.
const char *const kDataLossPatterns[] = {
    R"(CREATE\s+)",
    R"(DROP\s+)",
    R"(TRUNCATE\s+)",
    R"(INSERT\s+)",
    R"(UPDATE\s+)",
    R"(DELETE\s+)",
    R"(SELECT\s+\S+\s+INTO\s+)",
    R"(ALTER\s+)",
    R"(GRANT\s+)",
    R"(REVOKE\s+)",
};

/// The length of the quoted text, comment or dollar-quoted body that starts at `at`, or 0.
int skippedLength(const QString &text, int at)
{
    const QChar c = text[at];
    const QStringView rest = QStringView(text).mid(at);
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        const QChar close = c == '[' ? QChar(']') : c;
        const int end = text.indexOf(close, at + 1);
        return end < 0 ? text.size() - at : end - at + 1;
    }
    if (rest.startsWith(QLatin1String("--"))) {
        const int end = text.indexOf('\n', at);
        return end < 0 ? text.size() - at : end - at;
    }
    if (rest.startsWith(QLatin1String("/*"))) {
        const int end = text.indexOf(QLatin1String("*/"), at + 2);
        return end < 0 ? text.size() - at : end - at + 2;
    }
    if (c == '$') {
        static const QRegularExpression tag(R"(^\$[A-Za-z_]*\$)");
        const QRegularExpressionMatch match = tag.match(rest);
        if (match.hasMatch()) {
            const int end = text.indexOf(match.captured(), at + match.capturedLength());
            return end < 0 ? text.size() - at : end - at + match.capturedLength();
        }
    }
    return 0;
}

} // namespace

QStringList QVUXSqlDataLossFindings(const QString &query)
{
    static const QRegularExpression whiteSpace(R"(\s+)");
    QStringList findings;
    for (const char *pattern : kDataLossPatterns) {
        const QRegularExpression expression(QString::fromLatin1(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = expression.match(query);
        if (match.hasMatch())
            findings << match.captured().replace(whiteSpace, " ").trimmed().toUpper();
    }
    return findings;
}

QStringList QVUXSplitSqlStatements(const QString &script)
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

    QStringList statements;
    int start = 0;
    int at = 0;
    const auto take = [&](int end) {
        const QString statement = body.mid(start, end - start).trimmed();
        if (!statement.isEmpty())
            statements << statement;
    };
    while (at < body.size()) {
        if (const int skipped = skippedLength(body, at)) {
            at += skipped;
        } else if (QStringView(body).mid(at).startsWith(delimiter)) {
            take(at);
            at += delimiter.size();
            start = at;
        } else {
            ++at;
        }
    }
    take(body.size());
    return statements;
}
