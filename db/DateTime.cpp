#include "DateTime.h"

#include "Exception.h"

#include <cmath>

namespace {

constexpr qint64 MsecsPerDay = 86400000;
constexpr qint64 JulianDayOfZero = 2415019; // 30 December 1899
constexpr double FirstDay = -693593.0;      // 1 January 0001
constexpr double DayAfterLast = 2958466.0;  // 1 January 10000

// Whole days and milliseconds of the day, the latter rounded to the nearest millisecond.
// A value outside the years 1 to 9999 (or not a number) raises EConvertError.
void split(TDateTime value, qint64& days, qint64& msecs) {
    if (!(value > FirstDay - 1.0 && value < DayAfterLast))
        throw EConvertError(QStringLiteral("%1 is not a valid date and time value").arg(value));
    days = static_cast<qint64>(std::trunc(value));
    msecs = std::llround(std::fabs(value - static_cast<double>(days)) * MsecsPerDay);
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
