/*
 * Converts amounts between doubles, text and a count of ten-thousandths. Text input passes through
 * a double and so shares fromDouble's rounding and range check, while both formatters work on the
 * integer count alone.
 */
#include "Currency.h"

#include "Exception.h"
#include "NumberText.h"

#include <charconv>
#include <cmath>

Currency Currency::fromDouble(double value) {
    const double scaled = value * 10000.0;
    // The bound lies just under the qint64 limit of about 9.22e18, so the cast below cannot
    // overflow; NaN and infinities raise the error too.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw EConvertError(QStringLiteral("%1 is not a valid currency value").arg(value));
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return fromUnits(static_cast<qint64>(std::nearbyint(scaled)));
}

Currency Currency::fromText(const QString& text, QChar decimalSeparator) {
    return fromDouble(parseDecimal(text, decimalSeparator));
}

QString Currency::format(QChar decimalSeparator) const {
    return QString::fromStdString(formatUtf8(QString(decimalSeparator).toStdString()));
}

std::string Currency::formatUtf8(std::string_view decimalSeparator) const {
    const bool negative = FUnits < 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing: -12345 gives 12344, then
    // 12345.
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(FUnits + 1)) + 1 : static_cast<quint64>(FUnits);
    char whole[24];
    const char* wholeEnd = std::to_chars(whole, whole + sizeof whole, magnitude / 10000).ptr;
    const auto fraction = static_cast<unsigned>(magnitude % 10000);
    char decimals[4] = {
        static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
        static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    // Trailing zeros go, but two decimals stay: 15000 units end as "50", 12345 as "2345".
    size_t kept = 4;
    while (kept > 2 && decimals[kept - 1] == '0')
        --kept;
    // Appended within the string's own room: most amounts need no allocation.
    std::string text;
    if (negative)
        text += '-';
    text.append(whole, static_cast<size_t>(wholeEnd - whole));
    text += decimalSeparator;
    text.append(decimals, kept);
    return text;
}
