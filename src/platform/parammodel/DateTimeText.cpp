/*
 * Converts date and time texts between a compact stored form, a readable form and QDateTime. Two
 * patterns, one for each text form, name their groups alike, so one function can join the fields
 * for either direction. The display conversions only rearrange the captured text and never build a
 * QDateTime, so a long fraction or a zone survives as typed, and a text that does not match comes
 * back unchanged.
 */
#include "platform/parammodel/DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace qvux {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kLargestOffsetMinutes = 14 * kMinutesPerHour;
constexpr int kMillisecondDigits = 3;

QRegularExpressionMatch matchStored(const QString &text)
{
    // The time is all or nothing, and a fraction or zone can follow only a full time: "20240131"
    // and "20240131120000.5Z" match, "2024013112" does not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        R"((?<year>\d{4})(?<month>\d\d)(?<day>\d\d))"
        R"((?:(?<hour>\d\d)(?<minute>\d\d)(?<second>\d\d))"
        R"((?<tail>(?:\.(?<fraction>\d{1,9}))?(?<zone>Z|(?<sign>[-+])(?<zoneHour>\d\d)(?::?(?<zoneMinute>[0-5]\d))?)?))?)"));
    return pattern.match(text);
}

QRegularExpressionMatch matchShown(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        R"((?<year>\d{4})-(?<month>\d\d)-(?<day>\d\d))"
        R"((?:[ T](?<hour>\d\d):(?<minute>\d\d):(?<second>\d\d)(?<tail>(?:\.\d{1,9})?(?:Z|[-+]\d\d(?::?\d\d)?)?))?)"));
    return pattern.match(text.trimmed());
}

bool hasTime(const QRegularExpressionMatch &match)
{
    // The length is 0 both for a date alone and for a text that did not match.
    return match.capturedLength("hour") > 0;
}

QString joinFields(const QRegularExpressionMatch &match, const QString &dateLayout,
                   const QString &timeLayout)
{
    const QString date =
        dateLayout.arg(match.captured("year"), match.captured("month"), match.captured("day"));
    if (!hasTime(match))
        return date;
    return date
           + timeLayout.arg(match.captured("hour"), match.captured("minute"),
                            match.captured("second"))
           + match.captured("tail");
}

QString offsetText(int offsetSeconds)
{
    // A QTime cannot be negative, so the sign is written separately: -19800 seconds give "-05:30".
    const QTime offset = QTime(0, 0).addSecs(qAbs(offsetSeconds));
    return (offsetSeconds < 0 ? '-' : '+') + QLocale::c().toString(offset, "HH:mm");
}

} // namespace

QString getVUXDateFormat()
{
    return "yyyyMMdd";
}

QString getDateDisplayFormat()
{
    return "yyyy-MM-dd";
}

QDateTime fromVuxDateTime(const QString &stored, Qt::TimeSpec zoneless)
{
    const QRegularExpressionMatch match = matchStored(stored);
    // A missing field counts as 0. A text that did not match thus gives year, month and day 0,
    // which is no valid date and ends in the invalid result below.
    const auto number = [&match](const QString &field) { return match.captured(field).toInt(); };
    // Padded or cut to three digits: "5" means 500 milliseconds, "123456" means 123, and no
    // fraction means 0.
    const int milliseconds =
        match.captured("fraction").leftJustified(kMillisecondDigits, '0', true).toInt();
    const QDate date(number("year"), number("month"), number("day"));
    const QTime time(number("hour"), number("minute"), number("second"), milliseconds);
    const int offsetMinutes = number("zoneHour") * kMinutesPerHour + number("zoneMinute");
    if (!date.isValid() || !time.isValid() || offsetMinutes > kLargestOffsetMinutes)
        return {};

    // A change to daylight saving time can skip midnight; this takes the first moment that the day
    // has.
    if (!hasTime(match))
        return date.startOfDay(zoneless);
    if (match.capturedLength("zone") == 0) {
        // A value without a zone is what a clock on the wall shows: every one is real, also in
        // the hour that a change to daylight saving time skips. Where local time skips it, it
        // comes as the same clock reading in UTC.
        const QDateTime wall(date, time, zoneless);
        return wall.isValid() ? wall : QDateTime(date, time, Qt::UTC);
    }
    // "Z" has neither sign nor digits and comes out as offset 0.
    const int sign = match.captured("sign") == "-" ? -1 : 1;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * offsetMinutes * kSecondsPerMinute);
}

QString toVuxDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};

    QString text = QLocale::c().toString(dateTime, "yyyyMMddHHmmss");
    if (dateTime.time().msec() != 0)
        text += QLocale::c().toString(dateTime.time(), ".zzz");
    // Local time is written without a zone, so reading it back needs local time as the zoneless
    // kind. Other values carry their offset, and UTC ends in "+00:00".
    if (dateTime.timeSpec() != Qt::LocalTime)
        text += offsetText(dateTime.offsetFromUtc());
    return text;
}

QString dateToDisplayFormat(const QString &stored)
{
    // Only a plain date is rearranged here; a value with a time keeps its stored form, so no part
    // of it is lost.
    return hasTime(matchStored(stored)) ? stored : dateTimeToDisplayFormat(stored);
}

QString dateFromDisplayFormat(const QString &shown)
{
    return hasTime(matchShown(shown)) ? shown : dateTimeFromDisplayFormat(shown);
}

QString dateTimeToDisplayFormat(const QString &stored)
{
    const QRegularExpressionMatch match = matchStored(stored);
    return match.hasMatch() ? joinFields(match, "%1-%2-%3", " %1:%2:%3") : stored;
}

QString dateTimeFromDisplayFormat(const QString &shown)
{
    const QRegularExpressionMatch match = matchShown(shown);
    // "2024-01-31 12:00:00Z" becomes "20240131120000Z". Blanks around the text are ignored in
    // matching, but stay in a text that is handed back.
    return match.hasMatch() ? joinFields(match, "%1%2%3", "%1%2%3") : shown;
}

} // namespace qvux
