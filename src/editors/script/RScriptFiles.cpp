#include "editors/script/RScriptFiles.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

constexpr char kHeadingMarker[] = "#div";
// The marker and the one character that separates it from the heading.
constexpr int kHeadingPrefixLength = 5;
constexpr int kFieldCount = 4;
constexpr char kLinkStart[] = "http";
constexpr char kSeparator[] = "separator";

bool isSyntacticName(const QString &name)
{
    static const QRegularExpression syntactic(
        QRegularExpression::anchoredPattern(R"((?:[A-Za-z]|\.(?![0-9]))[A-Za-z0-9._]*)"));
    static const QSet<QString> reserved{
        "if",    "else",     "repeat",      "while",         "function",   "for", "next",
        "break", "TRUE",     "FALSE",       "NULL",          "Inf",        "NaN", "NA",
        "in",    "NA_real_", "NA_integer_", "NA_character_", "NA_complex_"};
    return syntactic.match(name).hasMatch() && !reserved.contains(name);
}

QString quotedName(QString name)
{
    if (isSyntacticName(name))
        return name;
    name.replace('\\', "\\\\").replace('`', "\\`");
    return '`' + name + '`';
}

} // namespace

bool RFunctionEntry::isHeading() const
{
    return insertText.startsWith(kHeadingMarker);
}

std::optional<RFunctionEntry> parseRFunctionLine(const QString &line)
{
    if (line.isEmpty())
        return std::nullopt;
    if (line.startsWith(kHeadingMarker))
        return RFunctionEntry{kHeadingMarker, line.mid(kHeadingPrefixLength), 4, 0};

    const QStringList fields = line.split('|');
    if (fields.size() != kFieldCount)
        return std::nullopt;
    bool startIsNumber = false;
    const int start = fields[2].toInt(&startIsNumber);
    return RFunctionEntry{fields[0], fields[1], startIsNumber ? start : int(fields[0].size()),
                          fields[3].toInt()};
}

QList<RFunctionEntry> readRFunctionList(QIODevice &file)
{
    QList<RFunctionEntry> entries;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (const auto entry = parseRFunctionLine(line))
            entries.append(*entry);
    }
    return entries;
}

QList<QPair<QString, QString>> readRHelpLinks(QIODevice &file)
{
    QList<QPair<QString, QString>> links;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(kLinkStart)) {
            const QString title = stream.readLine();
            links.append(qMakePair(line.trimmed(), title.trimmed()));
        } else if (line.startsWith(kSeparator)) {
            links.append(qMakePair(QString(kSeparator), QString(kSeparator)));
        }
    }
    return links;
}

QString rReference(const QString &frame, const QString &column)
{
    const QString frameName = quotedName(frame);
    return column.isNull() ? frameName : frameName + '$' + quotedName(column);
}
