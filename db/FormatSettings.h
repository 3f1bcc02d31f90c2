#pragma once

#include <QChar>
#include <QString>

// The process-wide regional settings that user-facing texts follow: the decimal separator
// of amounts and the separator between hours, minutes and seconds.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
};

// The settings in force: those of QLocale::system() (LC_ALL, LC_NUMERIC, LC_TIME, LANG)
// until setFormatSettings replaces them.
const TFormatSettings& FormatSettings();
// Replaces the settings for the whole process; tests and tools use it to run under a
// region other than the machine's.
void setFormatSettings(const TFormatSettings& settings);
// The settings read from QLocale::system().
TFormatSettings systemFormatSettings();
