/*
 * Reads an argument's declaration and applies it to values. fromLine() starts from the
 * constructor's defaults for the kind and lets each option overwrite them; validate() then judges
 * a value, while adjust() repairs one. Ranges matter only to the two number kinds; the rest are
 * judged by their own shape or accepted as they are.
 */
#include "platform/schema/AttributeTypeArgument.h"

#include "platform/core/Lists.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

using Kind = AttributeTypeArgument::Kind;

// Keys are lower case because fromLine() lowers the word before the lookup; a kind without a row
// here cannot be declared in a line.
const QHash<QString, Kind> &kindsByWord()
{
    static const QHash<QString, Kind> kinds{
        {"int", Kind::Int},
        {"int_width", Kind::IntWidth},
        {"bin_int_width", Kind::BinIntWidth},
        {"string_set", Kind::StringSet},
        {"string_list", Kind::StringList},
        {"string_map", Kind::StringMap},
        {"range_domain", Kind::RangeDomain},
        {"coded_domain", Kind::CodedDomain},
        {"excel_column", Kind::ExcelColProperties},
    };
    return kinds;
}

constexpr int kIntWidthMinimum = 1;
constexpr int kIntWidthMaximum = 16;
constexpr int kRangeDomainValues = 4; // name, field type, minimum, maximum

} // namespace

std::optional<AttributeTypeArgument> AttributeTypeArgument::fromLine(const QString &line)
{
    const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
    if (words.size() < 2 || !kindsByWord().contains(words[1].toLower()))
        return std::nullopt;

    AttributeTypeArgument argument(words[0], kindsByWord().value(words[1].toLower()));
    static const QRegularExpression range(R"(^(-?\d+)\.\.(-?\d+)$)");
    // Options may stand in any order, and of two alike the last one wins. The line was split at
    // spaces, so a default cannot hold one.
    for (const QString &option : words.mid(2)) {
        const QRegularExpressionMatch match = range.match(option);
        bool ok = true;
        if (match.hasMatch()) {
            argument.minimum_ = match.captured(1).toLongLong();
            argument.maximum_ = match.captured(2).toLongLong();
            // Refusing a reversed range here keeps std::clamp() in adjust() defined, which needs
            // the minimum not to exceed the maximum.
            ok = argument.minimum_ <= argument.maximum_;
        } else if (option.startsWith("default=")) {
            argument.defaultText_ = option.mid(int(qstrlen("default=")));
        } else if (option.startsWith("number=")) {
            argument.number_ = option.mid(int(qstrlen("number="))).toInt(&ok);
        } else {
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    return argument;
}

AttributeTypeArgument::AttributeTypeArgument(const QString &name, Kind kind)
    : name_(name)
    , kind_(kind)
{
    if (kind == Kind::IntWidth) {
        minimum_ = kIntWidthMinimum;
        maximum_ = kIntWidthMaximum;
    } else if (kind == Kind::BinIntWidth) {
        defaultText_ = "2";
    }
}

bool AttributeTypeArgument::isNumber() const
{
    return kind_ == Kind::Int || kind_ == Kind::IntWidth;
}

// BinIntWidth takes 2 or 4 rather than a range, so it is inline without being a number, and
// adjust() leaves "3" as it is.
bool AttributeTypeArgument::isInline() const
{
    return isNumber() || kind_ == Kind::BinIntWidth;
}

bool AttributeTypeArgument::validate(const QString &text, const QString &attributeName,
                                     QString *message) const
{
    bool valid = true;
    QString reason;
    if (isNumber()) {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        valid = ok && value >= minimum_ && value <= maximum_;
        reason = QString("%1 of %2 must be a whole number from %3 to %4")
                     .arg(name_, attributeName)
                     .arg(minimum_)
                     .arg(maximum_);
    } else if (kind_ == Kind::BinIntWidth) {
        valid = text == "2" || text == "4";
        reason = QString("%1 of %2 must be 2 or 4").arg(name_, attributeName);
    } else if (kind_ == Kind::CodedDomain || kind_ == Kind::RangeDomain) {
        // The first value is the name, which may stand alone. With more, a coded domain needs an
        // even count and a range domain exactly four, so three values fail for both.
        const QStringList values = QVUXSdfStringToList(text, ":");
        const bool named = !values.value(0).trimmed().isEmpty();
        const bool complete = kind_ == Kind::CodedDomain ? values.size() % 2 == 0
                                                         : values.size() == kRangeDomainValues;
        valid = named && (values.size() == 1 || complete);
        reason = QString("The domain of %1 needs a name and complete values").arg(attributeName);
    } else if (kind_ == Kind::StringMap) {
        valid = QVUXSdfStringToList(text, ":").size() % 2 == 0;
        reason = QString("Each code of %1 needs a description").arg(attributeName);
    }
    // The message is written only on failure, so the caller's text stays untouched when the value
    // is valid.
    if (!valid && message)
        *message = reason;
    return valid;
}

// For the range 1..254 with default 80, "300" gives "254", "-5" gives "1" and "abc" gives "80".
// The default is returned as written, without clamping.
QString AttributeTypeArgument::adjust(const QString &text) const
{
    if (!isNumber())
        return text.isEmpty() ? defaultText_ : text;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return defaultText_;
    return QString::number(std::clamp(value, minimum_, maximum_));
}
