/*
 * Turns a GUI line into a Type and back. Reading takes the words from left to right through a
 * WordReader: flags, type, name, then a configuration if the next word counts as one, and the rest
 * is the prompt. Writing applies the same test for a configuration, so that the reader will split
 * the line at the same places. A change to the rules for words or configurations therefore affects
 * both directions.
 */
#include "platform/paramdef/guitype/GuiLine.h"

#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/keywords/ConfigText.h"
#include "platform/paramdef/keywords/Keywords.h"

#include <algorithm>

namespace ui::param::def::guitype {

namespace {

struct FlagWord
{
    const char *word;
    Flag flag;
};

// Reading and writing share this table, and its order is the order in which flags are written.
constexpr FlagWord kFlagWords[] = {
    {"OPTIONAL", Flag::Optional},
    {"NO_EDIT", Flag::NoEdit},
    {"LITERAL", Flag::Literal},
    {"NO_SORT", Flag::NoSort},
    {"NO_CONDITIONAL", Flag::NoConditional},
    {"WHOLE_LINE", Flag::WholeLine},
    {"HIDDEN_WIDGET", Flag::HiddenWidget},
    {"NO_WIDGET", Flag::NoWidget},
    {"ZIP_BUTTON", Flag::ZipButton},
    {"NO_EXPAND", Flag::NotExpandable},
};

/// Opens a Qapt-encoded configuration. Any type takes one, so every configuration can be written.
constexpr char kEncodedConfigPrefix[] = "CONFIG:";
constexpr char kEmptyWord[] = "\"\"";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Quotes toggle, so an odd count means the word ran to the end of the line inside an open quote.
bool hasOpenQuote(const QString &word)
{
    return word.count(u'"') % 2 != 0;
}

std::optional<Flag> flagOf(QStringView word)
{
    for (const FlagWord &each : kFlagWords) {
        if (word == QLatin1String(each.word))
            return each.flag;
    }
    return std::nullopt;
}

bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

/// A word that holds a bar, or starts with a quote, a star, `$[`, or a word of capitals and digits
/// followed by `_`, or by `%` or `:` and more.
bool looksLikeConfig(QStringView word)
{
    if (word.contains(u'|') || word.startsWith(u'"') || word.startsWith(u'*')
        || word.startsWith(QLatin1String("$[")))
        return true;
    if (word.isEmpty() || !isCapital(word.front()))
        return false;
    // `URL:a` and `A1%b` count as configurations, while `URL:` and `Mode` do not: the first has
    // nothing after the colon and the second goes on in small letters. A prompt may thus start
    // with a capitalised label and a colon.
    qsizetype end = 1;
    while (end < word.size() && (isCapital(word[end]) || (word[end] >= u'0' && word[end] <= u'9')))
        ++end;
    if (end == word.size())
        return false;
    if (word[end] == u'_')
        return true;
    return (word[end] == u'%' || word[end] == u':') && end + 1 < word.size()
           && word[end + 1] != u'\n';
}

/// Whether @p word, following the name, is the configuration and not the start of the prompt.
bool isConfig(QStringView word, ConfigToken token)
{
    return token == ConfigToken::Always || word.startsWith(QLatin1String(kEncodedConfigPrefix))
           || (token == ConfigToken::Optional && looksLikeConfig(word));
}

QString configOfWord(const QString &word)
{
    // Undoes both special spellings of wordOfConfig: the encoded form, and the pair of quotes that
    // stands for an empty configuration.
    const QLatin1String prefix(kEncodedConfigPrefix);
    if (word.startsWith(prefix))
        return QVUXQaptDecode(word.mid(prefix.size()));
    return word == QLatin1String(kEmptyWord) ? QString() : word;
}

bool isOneWord(const QString &text)
{
    // The reader skips leading blanks and stops at a blank outside quotes, so comparing its word
    // with the whole text rejects both cases.
    return !text.isEmpty() && !hasOpenQuote(text) && !text.contains(u'\n') && !text.contains(u'\r')
           && WordReader(text).peek() == text;
}

/// Empty when the line needs no configuration.
QString wordOfConfig(const QString &config, ConfigToken token, const QString &prompt)
{
    // Without a configuration, the first word of the prompt may be mistaken for one. With an
    // optional configuration, the prompt `A|B` needs `""` before it. A type that never takes one
    // would read `""` as prompt, so there the code goes on to the encoded prefix, which is
    // recognised for every type.
    if (config.isEmpty()) {
        if (!isConfig(WordReader(prompt).peek(), token))
            return {};
        if (token != ConfigToken::Never)
            return kEmptyWord;
    }
    // The text goes out unchanged only if it reads back as itself. One that is literally `""` or
    // begins with `CONFIG:` would be decoded on reading, so it is encoded instead.
    if (isOneWord(config) && isConfig(config, token) && configOfWord(config) == config)
        return config;
    return kEncodedConfigPrefix + QVUXQaptEncode(config);
}

QString onOneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

std::nullopt_t fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

} // namespace

WordReader::WordReader(QString line)
    : line_(std::move(line))
{
    while (line_.endsWith(u'\r') || line_.endsWith(u'\n'))
        line_.chop(1);
    // From here on the position stands at the start of a word or at the end of the line; next()
    // and skip() restore this after each move.
    skipBlanks();
}

QString WordReader::peek() const
{
    return peekView().toString();
}

QStringView WordReader::peekView() const
{
    return QStringView(line_).mid(position_, wordEnd() - position_);
}

QString WordReader::next()
{
    const int end = wordEnd();
    const QString word = line_.mid(position_, end - position_);
    position_ = end;
    skipBlanks();
    return word;
}

void WordReader::skip()
{
    position_ = wordEnd();
    skipBlanks();
}

// Each quote switches the state, so `"a b"c d` yields the word `"a b"c`. An unclosed quote takes
// everything up to the end of the line.
int WordReader::wordEnd() const
{
    // A configuration word may be megabytes long.
    const QChar *const units = line_.constData();
    int end = position_;
    for (bool inQuotes = false; end < line_.size() && (inQuotes || !isBlank(units[end])); ++end)
        inQuotes ^= units[end] == u'"';
    return end;
}

QString WordReader::rest() const
{
    return line_.mid(position_);
}

void WordReader::skipBlanks()
{
    while (position_ < line_.size() && isBlank(line_.at(position_)))
        ++position_;
}

std::optional<Type> readGuiLine(const QString &line, QString *reason)
{
    // Line breaks become blanks first, so they separate words like any other blank.
    WordReader words(onOneLine(line));
    if (words.peekView() == QLatin1String("GUI"))
        words.skip();

    Flags flags;
    // Flags may come in any order and repeat. The loop stops at the first other word, or at the
    // empty word that ends the line.
    while (const std::optional<Flag> flag = flagOf(words.peekView())) {
        flags |= *flag;
        words.skip();
    }

    Type type(words.next(), flags);
    const Keyword *keyword = readSpelling(type.getType()).row;
    if (!keyword)
        return fail(reason,
                    type.getType().isEmpty() ? "the type is missing" : "the type is unknown");

    // A line may end after the type; name, configuration and prompt are then empty.
    const QString name = words.next();
    if (hasOpenQuote(name))
        return fail(reason, "a quote in the name is not closed");
    type.setName(QVUXDeQuotifyString(name));

    // Peeking copies the word, which may be megabytes long: only where it decides.
    if (keyword->configToken == ConfigToken::Always
        || isConfig(words.peekView(), keyword->configToken)) {
        const QString config = words.next();
        if (hasOpenQuote(config))
            return fail(reason, "a quote in the configuration is not closed");
        type.setConfig(configOfWord(config));
    }
    type.setDescription(words.rest().trimmed());
    return type;
}

QString writeGuiLine(const Type &type)
{
    // An unknown keyword has no row; its configuration is then treated as optional.
    const Keyword *keyword = findKeyword(type.keyword());
    const QString name = onOneLine(type.getName());
    const QString prompt = onOneLine(type.getDescription()).trimmed();

    QStringList words{"GUI"};
    for (const FlagWord &each : kFlagWords) {
        if (type.getFlags().testFlag(each.flag))
            words.append(QLatin1String(each.word));
    }
    words << type.getType()
          << (isOneWord(name) && !name.contains(u'"') ? name : QVUXQuotifyString(name))
          << wordOfConfig(type.getConfig(), keyword ? keyword->configToken : ConfigToken::Optional,
                          prompt)
          << prompt;
    // An empty configuration or prompt would otherwise leave extra blanks in the joined line.
    words.removeAll(QString());
    return words.join(u' ');
}

} // namespace ui::param::def::guitype
