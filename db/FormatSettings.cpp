/*
 * Holds the one set of regional separators that the process uses. It is filled from the system
 * locale on first request, unless setFormatSettings() has set it before.
 */
#include "FormatSettings.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace {

// Empty until the first read or write.
std::optional<TFormatSettings>& current() {
    static std::optional<TFormatSettings> settings;
    return settings;
}

// The first character after the hour letters of the locale's time pattern ("HH:mm" gives
// ':', "H.mm" gives '.'), else ':'.
QChar timeSeparatorOf(const QString& pattern) {
    const qsizetype hour = pattern.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hour < 0)
        return QLatin1Char(':');
    qsizetype i = hour;
    while (i < pattern.size() && pattern.at(i).toLower() == QLatin1Char('h'))
        ++i;
    // A letter or a quote after the hours means there is no plain separator: "HHmm" gives ':'.
    if (i >= pattern.size() || pattern.at(i).isLetter() || pattern.at(i) == QLatin1Char('\''))
        return QLatin1Char(':');
    return pattern.at(i);
}

} // namespace

TFormatSettings systemFormatSettings() {
    const QLocale locale = QLocale::system();
    TFormatSettings settings;
    const QString point = locale.decimalPoint();
    // decimalPoint() is a string; its first character is used, and an empty one leaves the default
    // '.'.
    if (!point.isEmpty())
        settings.DecimalSeparator = point.at(0);
    settings.TimeSeparator = timeSeparatorOf(locale.timeFormat(QLocale::LongFormat));
    return settings;
}

const TFormatSettings& FormatSettings() {
    std::optional<TFormatSettings>& settings = current();
    // The returned reference points at the shared object, so a later setFormatSettings() shows
    // through it.
    if (!settings)
        settings = systemFormatSettings();
    return *settings;
}

void setFormatSettings(const TFormatSettings& settings) {
    current() = settings;
}
