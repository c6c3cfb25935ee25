#pragma once

#include "vuxplatform_export.h"

#include <QDateTime>
#include <QString>

/// Dates and times as values store them, `20261226161230.25+01:00`, and as users read and type
/// them, `2026-12-26 16:12:30.25+01:00`. The time, its fraction and its offset are optional.
namespace qvux {

/// The stored form of a date, for QDate::toString() and QDate::fromString().
VUXPLATFORM_EXPORT QString getVUXDateFormat();
/// The shown form of a date, likewise.
VUXPLATFORM_EXPORT QString getDateDisplayFormat();

/// Invalid unless the text is a real date, or date and time, in the stored form. A value without
/// an offset is a wall-clock reading in \a zoneless (Qt::LocalTime or Qt::UTC), valid whatever
/// the machine's zone: one that local time skips comes in Qt::UTC with the same date and time.
VUXPLATFORM_EXPORT QDateTime fromVuxDateTime(const QString &stored,
                                             Qt::TimeSpec zoneless = Qt::LocalTime);
/// Local time is written without an offset, and a whole second without a fraction.
VUXPLATFORM_EXPORT QString toVuxDateTime(const QDateTime &dateTime);

// Each of these hands back unchanged a text that is not in the form it reads.
VUXPLATFORM_EXPORT QString dateToDisplayFormat(const QString &stored);
VUXPLATFORM_EXPORT QString dateFromDisplayFormat(const QString &shown);
VUXPLATFORM_EXPORT QString dateTimeToDisplayFormat(const QString &stored);
VUXPLATFORM_EXPORT QString dateTimeFromDisplayFormat(const QString &shown);

} // namespace qvux
