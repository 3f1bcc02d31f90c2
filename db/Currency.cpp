#include "Currency.h"

#include "Exception.h"
#include "NumberText.h"

#include <cmath>

Currency Currency::fromDouble(double value) {
    const double scaled = value * 10000.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EConvertError(QStringLiteral("%1 is not a valid currency value").arg(value));
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return fromUnits(static_cast<qint64>(std::nearbyint(scaled)));
}

Currency Currency::fromText(const QString& text, QChar decimalSeparator) {
    return fromDouble(parseDecimal(text, decimalSeparator));
}

QString Currency::format(QChar decimalSeparator) const {
    const bool negative = FUnits < 0;
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(FUnits + 1)) + 1 : static_cast<quint64>(FUnits);
    const quint64 whole = magnitude / 10000;
    quint64 fraction = magnitude % 10000;
    QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (decimals.size() > 2 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    QString text = negative ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    text += decimalSeparator;
    text += decimals;
    return text;
}
