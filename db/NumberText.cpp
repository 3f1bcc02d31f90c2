/*
 * Turns text into numbers and back under the rule that belongs to the text's source. The regional
 * functions take their separator from FormatSettings() and raise EConvertError on failure, while
 * the JSON and database readers ignore regional settings and return nothing instead. The database
 * reader works in integers throughout, so amounts do not pass through a double.
 */
#include "NumberText.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <QRegularExpression>
#include <algorithm>

double parseDecimal(const QString& text, QChar decimalSeparator) {
    QString normal = text.trimmed();
    if (decimalSeparator != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            normal.clear();
        normal.replace(decimalSeparator, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || normal.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double parseRegionalDecimal(const QString& text) {
    return parseDecimal(text, FormatSettings().DecimalSeparator);
}

QString formatRegionalDecimal(double value) {
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. Large values switch to an
    // exponent, such as 1e+20.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

qint64 parseInteger(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    // The prefix is cut off before conversion: "$FF" gives 255 and "0x1F" gives 31.
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

std::optional<double> parseJSONNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // QString::toDouble reads the C locale's form whatever the regional settings.
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint32> parseJSONInteger(const QString& text) {
    static const QRegularExpression integer(QStringLiteral(R"(^-?(?:0|[1-9]\d*)$)"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    // The pattern sets no limit on length, so "3000000000" passes it and is turned away here for
    // exceeding 32 bits.
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

// The two overloads let one parser serve raw bytes and QChar text; the cast keeps bytes above 127
// from turning negative.
char16_t unitOf(char c) {
    return static_cast<unsigned char>(c);
}

char16_t unitOf(QChar c) {
    return c.unicode();
}

// Accepts ASCII digits only, since the parser gets a digit's value by subtracting '0'.
template <typename Char> bool isDigit(Char c) {
    return unitOf(c) >= u'0' && unitOf(c) <= u'9';
}

template <typename Char>
std::optional<qint64> parseNumericUnits(const Char* begin, const Char* end) {
    constexpr int Decimals = 4;
    constexpr int MaxWholeDigits = 14;
    const bool negative = begin != end && unitOf(*begin) == u'-';
    if (begin != end && (unitOf(*begin) == u'-' || unitOf(*begin) == u'+'))
        ++begin;
    // One pass: the whole digits, the point, four decimals, then what decides the rounding.
    qint64 units = 0;
    int wholeDigits = 0;
    const Char* c = begin;
    for (; c != end && isDigit(*c); ++c) {
        // Fourteen whole digits and four decimals make at most 18 digits, which fits in 64 bits,
        // so the sums below cannot overflow.
        if (++wholeDigits > MaxWholeDigits)
            return std::nullopt;
        units = units * 10 + (unitOf(*c) - u'0');
    }
    int decimals = 0;
    int firstDropped = -1;   // the first decimal beyond the fourth
    bool beyondHalf = false; // a non-zero decimal after that one
    if (c != end) {
        if (unitOf(*c) != u'.')
            return std::nullopt;
        ++c;
        // A point needs a digit on at least one side: "5." gives 50000 and ".5" gives 5000.
        if (wholeDigits == 0 && c == end)
            return std::nullopt; // "." alone
        for (; c != end; ++c) {
            if (!isDigit(*c))
                return std::nullopt;
            const int digit = unitOf(*c) - u'0';
            if (decimals < Decimals) {
                units = units * 10 + digit;
                ++decimals;
            } else if (firstDropped < 0) {
                firstDropped = digit;
            } else if (digit != 0) {
                beyondHalf = true;
            }
        }
    } else if (wholeDigits == 0) {
        return std::nullopt; // nothing, or a sign alone
    }
    // Missing decimals are filled with zeros: "12.5" has collected 125 and becomes 125000.
    for (; decimals < Decimals; ++decimals)
        units *= 10;
    // Further decimals round halves to even.
    if (firstDropped > 5 || (firstDropped == 5 && (beyondHalf || units % 2 != 0)))
        ++units;
    return negative ? -units : units;
}

} // namespace

std::optional<qint64> parseDatabaseNumeric(const QString& text) {
    return parseNumericUnits(text.constData(), text.constData() + text.size());
}

std::optional<qint64> parseDatabaseNumeric(QByteArrayView text) {
    return parseNumericUnits(text.data(), text.data() + text.size());
}
