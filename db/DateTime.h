#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <optional>

class QLocale;

// A date-time value as the data-access layer holds it: days since 30 December 1899
// 00:00, the fraction being the time of day. 0 is that starting point.
using TDateTime = double;

// A moment split into its parts, as SQL timestamps carry it.
struct TSQLTimeStamp {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Fractions = 0; // milliseconds
};

// Raise EConvertError for a combination that is no real date or time of day.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);

// A value outside the years 1 to 9999 raises EConvertError.
QDate dateOf(TDateTime value);
QTime timeOf(TDateTime value);
QDateTime toQDateTime(TDateTime value); // local time
// The value's date and clock time as written, outside any time zone (in UTC terms), so a
// clock time that the local zone skips or repeats at a daylight-saving change stays as it is.
// For formatting a value, never for comparing moments.
QDateTime toCalendarDateTime(TDateTime value);
TDateTime fromQDate(const QDate& date);
TDateTime fromQTime(const QTime& time);
TDateTime fromQDateTime(const QDateTime& moment); // the moment's own date and clock time

TSQLTimeStamp toSQLTimeStamp(TDateTime value);
TDateTime fromSQLTimeStamp(const TSQLTimeStamp& stamp);

TDateTime Now();
TDateTime Today();

// A date, optionally followed by a blank (or "T") and a time of day, read with the given
// patterns as calendar values: no time zone takes part, so every clock time reads, also one
// that the local zone skips. A time alone reads when timeAlone is set. Nothing when the text
// does not read.
std::optional<TDateTime> readDateTime(const QLocale& locale, const QString& text,
                                      const QStringList& dateFormats,
                                      const QStringList& timeFormats, bool timeAlone = false);
