/*
 * Converts between a day count held as a double and calendar dates, times, SQL timestamps and
 * text. Day 0 is 30 December 1899 and the fraction is the time of day. Going out, values pass
 * through split(), which checks the range and rounds to milliseconds, so the date and time taken
 * from one value agree. Encoding bad parts raises EConvertError, while unreadable text gives an
 * empty result.
 */
#include "DateTime.h"

#include "Exception.h"

#include <QLocale>
#include <cmath>

namespace {

constexpr qint64 MsecsPerDay = 86400000;
// Subtracted from a Julian day number to get the day count: 1 January 1900 is 2415021 and becomes
// 2.
constexpr qint64 JulianDayOfZero = 2415019; // 30 December 1899
constexpr double FirstDay = -693593.0;      // 1 January 0001
constexpr double DayAfterLast = 2958466.0;  // 1 January 10000

// Whole days and milliseconds of the day, the latter rounded to the nearest millisecond.
// A value outside the years 1 to 9999 (or not a number) raises EConvertError.
void split(TDateTime value, qint64& days, qint64& msecs) {
    // Below zero the fraction counts away from zero, so -693593.75 is still 1 January of year 1,
    // at 18:00, and the lower bound lies a day further down. The test is negated so that NaN fails
    // it too.
    if (!(value > FirstDay - 1.0 && value < DayAfterLast))
        throw EConvertError(QStringLiteral("%1 is not a valid date and time value").arg(value));
    // trunc() goes toward zero and the fraction loses its sign: -1.25 is day -1, 29 December 1899,
    // at 06:00.
    days = static_cast<qint64>(std::trunc(value));
    msecs = std::llround(std::fabs(value - static_cast<double>(days)) * MsecsPerDay);
    // Rounding can fill the day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 00:00.
    if (msecs >= MsecsPerDay) {
        msecs -= MsecsPerDay;
        days += value < 0 ? -1 : 1;
    }
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return static_cast<double>(date.toJulianDay() - JulianDayOfZero);
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // For example, 06:00 is 21600000 ms, or 0.25 of a day.
    const qint64 msecs = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    return static_cast<double>(msecs) / MsecsPerDay;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

QDate dateOf(TDateTime value) {
    qint64 days = 0, msecs = 0;
    split(value, days, msecs);
    return QDate::fromJulianDay(days + JulianDayOfZero);
}

QTime timeOf(TDateTime value) {
    qint64 days = 0, msecs = 0;
    split(value, days, msecs);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QDateTime toQDateTime(TDateTime value) {
    return QDateTime(dateOf(value), timeOf(value));
}

// UTC skips no hours, so the date and time stay as given, where local time cannot hold a moment
// inside a spring-forward gap.
QDateTime toCalendarDateTime(TDateTime value) {
    return QDateTime(dateOf(value), timeOf(value), Qt::UTC);
}

TDateTime fromQDate(const QDate& date) {
    return static_cast<double>(date.toJulianDay() - JulianDayOfZero);
}

TDateTime fromQTime(const QTime& time) {
    return static_cast<double>(time.msecsSinceStartOfDay()) / MsecsPerDay;
}

TDateTime fromQDateTime(const QDateTime& moment) {
    return fromQDate(moment.date()) + fromQTime(moment.time());
}

TSQLTimeStamp toSQLTimeStamp(TDateTime value) {
    const QDate date = dateOf(value);
    const QTime time = timeOf(value);
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

TDateTime fromSQLTimeStamp(const TSQLTimeStamp& stamp) {
    return EncodeDateTime(stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute,
                          stamp.Second, stamp.Fractions);
}

TDateTime Now() {
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today() {
    return fromQDate(QDate::currentDate());
}

namespace {

std::optional<QDate> readDate(const QLocale& locale, const QString& text,
                              const QStringList& formats) {
    // The first format that fits wins, so their order matters: "01/02/2024" is 1 February when
    // dd/MM/yyyy stands before MM/dd/yyyy.
    for (const QString& format : formats) {
        const QDate date = locale.toDate(text, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QTime> readTime(const QLocale& locale, const QString& text,
                              const QStringList& formats) {
    for (const QString& format : formats) {
        const QTime time = locale.toTime(text, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

std::optional<TDateTime> readDateTime(const QLocale& locale, const QString& text,
                                      const QStringList& dateFormats,
                                      const QStringList& timeFormats, bool timeAlone) {
    const QString t = text.trimmed();
    if (const auto date = readDate(locale, t, dateFormats))
        return fromQDate(*date);
    // Date and time are read apart: a date-time read as one would be a local moment, and the
    // hour a spring-forward change skips is no local moment at all.
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        // Each space or T is tried from the left, since a date may contain spaces itself: with the
        // format "d MMM yyyy", "5 Mar 2024 14:30" yields a date only at the third space.
        if (t.at(i) != QLatin1Char(' ') && t.at(i) != QLatin1Char('T'))
            continue;
        const auto date = readDate(locale, t.left(i).trimmed(), dateFormats);
        if (!date)
            continue;
        if (const auto time = readTime(locale, t.mid(i + 1).trimmed(), timeFormats))
            return fromQDate(*date) + fromQTime(*time);
    }
    // A time alone lands on day zero, so 06:00 gives 0.25.
    if (timeAlone) {
        if (const auto time = readTime(locale, t, timeFormats))
            return fromQTime(*time);
    }
    return std::nullopt;
}
