#pragma once

#include <QString>

#include <algorithm>
#include <optional>

/// \file
/// The tokens of the Qapt encoding, inline so that programs without the platform library, such as
/// the dataset worker, read and write encoded values alike. Use QVUXQaptEncode and QVUXQaptDecode
/// elsewhere.

namespace qapt {

struct Token
{
    char16_t character;
    QStringView name;
};

constexpr Token kTokens[] = {
    {u' ', u"space"},       {u',', u"comma"},        {u';', u"semicolon"}, {u'@', u"at"},
    {u'(', u"openparen"},   {u')', u"closeparen"},   {u'{', u"opencurly"}, {u'}', u"closecurly"},
    {u'[', u"openbracket"}, {u']', u"closebracket"}, {u'/', u"solidus"},   {u'\\', u"backslash"},
    {u'$', u"dollar"},      {u'<', u"lt"},           {u'>', u"gt"},        {u'&', u"amp"},
    {u'"', u"quote"},       {u'\'', u"apos"},        {u'%', u"percent"},   {u'+', u"plus"},
    {u'|', u"pipe"},        {u'\n', u"lf"},          {u'\r', u"cr"},       {u'\t', u"tab"},
};
constexpr int kLongestName = 12;
constexpr int kHexDigits = 4;

/// White space and control characters without a name are written by number, as "<u00a0>".
inline bool needsNumber(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

inline std::optional<QChar> characterNamed(QStringView name)
{
    if (const auto *token = std::ranges::find(kTokens, name, &Token::name);
        token != std::end(kTokens))
        return QChar(token->character);
    if (name.size() == 1 + kHexDigits && name.front() == 'u') {
        bool isNumber = false;
        const QChar c(name.mid(1).toString().toUShort(&isNumber, 16));
        if (isNumber && needsNumber(c))
            return c;
    }
    return {};
}

/// Every character that could split a line or a list becomes its token.
inline QString encode(const QString &text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        const auto *token = c.isLetterOrNumber()
                                ? std::end(kTokens)
                                : std::ranges::find(kTokens, c.unicode(), &Token::character);
        if (token != std::end(kTokens))
            encoded.append('<').append(token->name).append('>');
        else if (needsNumber(c))
            encoded += QString::asprintf("<u%0*x>", kHexDigits, c.unicode());
        else
            encoded += c;
    }
    return encoded;
}

/// Leaves everything that is not a token alone.
inline QString decode(const QString &text)
{
    if (!text.contains('<'))
        return text;

    QString decoded;
    decoded.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const QStringView rest = QStringView(text).mid(i + 1);
            const auto length =
                rest.left(std::min<qsizetype>(rest.size(), kLongestName + 1)).indexOf('>');
            if (const auto c = length > 0 ? characterNamed(rest.left(length)) : std::nullopt) {
                decoded += *c;
                i += int(length) + 1;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

} // namespace qapt
