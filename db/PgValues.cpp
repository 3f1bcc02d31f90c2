/*
 * Converts between the text PostgreSQL sends and takes and the values a dataset field holds, and
 * adapts names and statements to its SQL. Booleans and integers are held as qint64, numeric as
 * qint64 ten-thousandths, dates and times as a double counting days. fieldDef and fromText switch
 * on the same type OIDs and must stay in step, since a field's type decides how its value is later
 * read; toParam goes the other way from the field type. Text that a numeric or date parser rejects
 * ends in unreadable, which raises EConvertError.
 */
#include "PgValues.h"

#include "DBISAMError.h"
#include "NumberText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

// Type OIDs of PostgreSQL's built-in types (catalog pg_type; fixed across versions).
enum : unsigned {
    OidBool = 16,
    OidInt8 = 20,
    OidInt2 = 21,
    OidInt4 = 23,
    OidText = 25,
    OidFloat4 = 700,
    OidFloat8 = 701,
    OidBpchar = 1042,
    OidVarchar = 1043,
    OidDate = 1082,
    OidTime = 1083,
    OidTimestamp = 1114,
    OidTimestamptz = 1184,
    OidNumeric = 1700,
};

constexpr qint64 MsecsPerDay = 86400000;

// Being noreturn, it lets callers use the parsed value straight after the check without a dummy
// return.
[[noreturn]] void unreadable(QByteArrayView text, const char* kind) {
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value from the database server")
                            .arg(QString::fromUtf8(text), QLatin1String(kind)));
}

// Most texts of a point-of-sale database are ASCII: they are widened as they are, the others
// decoded from UTF-8.
QString textOf(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString::fromUtf8(bytes);
    // An ASCII byte becomes exactly one UTF-16 unit, so the byte count is the final length. The
    // buffer starts uninitialized, so the loop must fill each unit before the text is returned.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The first byte outside ASCII discards the buffer and decodes the whole text from its
        // start, as a multi-byte character no longer fits one byte to one unit.
        if (byte >= 0x80)
            return QString::fromUtf8(bytes);
        units[i] = byte;
    }
    return text;
}

qint64 decimalToUnits(QByteArrayView text) {
    const std::optional<qint64> units = parseDatabaseNumeric(text);
    if (!units)
        unreadable(text, "numeric");
    return *units;
}

// Writes ten-thousandths with exactly four decimals: 50007 becomes "5.0007". The sign is kept
// apart because the whole part can be zero: -5 gives "-0.0005".
QString unitsToDecimal(qint64 units) {
    const bool negative = units < 0;
    // Negating the lowest qint64 would overflow, so one is added before the negation and again
    // afterwards in unsigned arithmetic.
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(units + 1)) + 1 : static_cast<quint64>(units);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// The server's form of an integer, an optional minus and up to 18 digits, read without a
// general parser; nullopt for any other form.
std::optional<qint64> plainInteger(QByteArrayView text) {
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    // Eighteen digits always fit a qint64, so the loop needs no overflow check. Longer numbers,
    // and a lone minus, are left to the caller's general parser.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The number written by the digits at [from, from + count) of `text`; -1 when one is no digit.
int digitsAt(QByteArrayView text, qsizetype from, qsizetype count) {
    // The caller must have checked that the range lies inside the text; no bounds are tested here.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "HH:MM:SS[.ffffff]" as a fraction of a day.
double timeToDays(QByteArrayView text) {
    // The server's usual form, read without splitting the text.
    if (text.size() == 8 && text[2] == ':' && text[5] == ':') {
        // Only the form without a fraction has eight characters. "06:00:00" gives 21600000 ms,
        // divided by MsecsPerDay 0.25. A non-digit falls through to the general parser below.
        const int h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
        if (h >= 0 && m >= 0 && s >= 0)
            return static_cast<double>((h * 60LL + m) * 60000 + s * 1000LL) / MsecsPerDay;
    }
    const QList<QByteArray> parts = text.toByteArray().split(':');
    if (parts.size() != 3)
        unreadable(text, "time");
    bool okH = false, okM = false, okS = false;
    const int h = parts[0].toInt(&okH);
    const int m = parts[1].toInt(&okM);
    const double s = parts[2].toDouble(&okS);
    if (!okH || !okM || !okS)
        unreadable(text, "time");
    // Fractions of a second are rounded to whole milliseconds: "00:00:01.2346" counts as 1235 ms.
    const qint64 msecs = (h * 60LL + m) * 60000 + std::llround(s * 1000.0);
    return static_cast<double>(msecs) / MsecsPerDay;
}

double dateToDays(QByteArrayView text) {
    // The server's usual form, "YYYY-MM-DD", read without a text conversion.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        if (date.isValid())
            return fromQDate(date);
    }
    // A text of another shape, or one naming a day that does not exist such as "2024-02-30", gets
    // here and raises if Qt cannot read it either.
    const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    if (!date.isValid())
        unreadable(text, "date");
    return fromQDate(date);
}

// With a zone the moment is converted to this machine's local time, and the offset is not kept.
// Without one the date and time are taken as written and their day counts added, so 06:00:00 adds
// 0.25 to the date. "infinity" raises in both cases.
double timestampToDays(QByteArrayView text, bool withZone) {
    if (withZone) {
        QString iso = QString::fromLatin1(text).replace(QLatin1Char(' '), QLatin1Char('T'));
        // The offset comes as "+02" or "+05:30"; Qt wants the minutes too.
        static const QRegularExpression shortOffset(QStringLiteral("([+-]\\d\\d)$"));
        // Matches only a sign and two digits at the very end, so "+02" becomes "+02:00" while
        // "+05:30", which ends in a colon and digits, stays as it is.
        iso.replace(shortOffset, QStringLiteral("\\1:00"));
        const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (!moment.isValid())
            unreadable(text, "timestamp");
        return fromQDateTime(moment.toLocalTime());
    }
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        unreadable(text, "timestamp");
    return dateToDays(text.first(blank)) + timeToDays(text.sliced(blank + 1));
}

} // namespace

namespace PgValues {

// The modifier is used for varchar and bpchar alone; a numeric column becomes ftCurrency whatever
// its declared scale. Types not listed are shown as strings.
TFieldDef fieldDef(const QString& name, unsigned typeOid, int typeModifier) {
    switch (typeOid) {
    case OidBool:
        return {name, ftBoolean, 0};
    case OidInt2:
        return {name, ftSmallint, 0};
    case OidInt4:
        return {name, ftInteger, 0};
    case OidInt8:
        return {name, ftLargeint, 0};
    case OidFloat4:
        return {name, ftSingle, 0};
    case OidFloat8:
        return {name, ftFloat, 0};
    case OidNumeric:
        return {name, ftCurrency, 0};
    case OidDate:
        return {name, ftDate, 0};
    case OidTime:
        return {name, ftTime, 0};
    case OidTimestamp:
    case OidTimestamptz:
        return {name, ftDateTime, 0};
    case OidVarchar:
    case OidBpchar:
        // PostgreSQL stores the declared length plus 4: varchar(20) has modifier 24 and gives size
        // 20. Without a declared length the modifier is -1 and the size 0.
        return {name, ftString, typeModifier >= 4 ? typeModifier - 4 : 0};
    default:
        return {name, ftString, 0};
    }
}

// SQL NULL has to be sorted out by the caller, as the text carries no mark for it: an empty text
// becomes an empty string for a character column but raises for a number or a date.
FieldValue fromText(QByteArrayView text, unsigned typeOid) {
    bool ok = true;
    switch (typeOid) {
    case OidBool:
        return qint64(text == "t");
    case OidInt2:
    case OidInt4:
    case OidInt8: {
        if (const std::optional<qint64> value = plainInteger(text))
            return *value;
        // Reached by 19-digit values, which may still fit, and by malformed text, which raises.
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            unreadable(text, "integer");
        return value;
    }
    case OidFloat4:
    case OidFloat8: {
        const double value = text.toDouble(&ok);
        if (!ok)
            unreadable(text, "floating point");
        return value;
    }
    case OidNumeric:
        return decimalToUnits(text);
    case OidDate:
        return dateToDays(text);
    case OidTime:
        return timeToDays(text);
    case OidTimestamp:
        return timestampToDays(text, false);
    case OidTimestamptz:
        return timestampToDays(text, true);
    default:
        return textOf(text);
    }
}

// The value's own alternative is tested first and the field type then picks the text form, so a
// string is sent as it is whatever the type. An empty string stays an empty string; only monostate
// becomes SQL NULL.
PgParam toParam(const FieldValue& value, TFieldType type) {
    if (std::holds_alternative<std::monostate>(value))
        return std::nullopt;
    if (const QString* text = std::get_if<QString>(&value))
        return text->toUtf8();
    if (const qint64* integer = std::get_if<qint64>(&value)) {
        if (type == ftBoolean)
            return QByteArray(*integer != 0 ? "true" : "false");
        // The integer holds ten-thousandths, so 12345 must go out as "1.2345" and not as a whole
        // number.
        if (type == ftCurrency)
            return unitsToDecimal(*integer).toLatin1();
        return QByteArray::number(*integer);
    }
    const double number = std::get<double>(value);
    switch (type) {
    case ftDate:
        return dateOf(number).toString(Qt::ISODate).toLatin1();
    case ftTime:
        return timeOf(number).toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case ftDateTime:
    case ftTimeStamp:
        return toCalendarDateTime(number)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
            .toLatin1();
    default:
        // Seventeen significant digits are what a double needs to come back from text unchanged.
        return QByteArray::number(number, 'g', 17);
    }
}

// The name `a"b` becomes `"a""b"`. Inside quotes PostgreSQL keeps the case, so the name must be
// spelled as it was created.
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString translateSql(const QString& sql) {
    // The blank required before TOP keeps a name such as DESKTOP 5 from matching. The match runs
    // to the end of the text, so "FROM T TOP 10;" becomes "FROM T LIMIT 10" without its semicolon.
    static const QRegularExpression trailingTop(QStringLiteral("(?<=\\s)TOP\\s+(\\d+)\\s*;?\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Only a text that ends in digits (then perhaps a semicolon and blanks) can end in TOP n.
    const auto isBlank = [](QChar c) {
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    };
    // This scan spares most statements the regular expression. It must let through whatever the
    // pattern can match, or the rewrite would be silently lost; "WHERE x = 5" passes it and is
    // then left unchanged by the pattern.
    qsizetype end = sql.size();
    while (end > 0 && isBlank(sql[end - 1]))
        --end;
    if (end > 0 && sql[end - 1] == u';')
        --end;
    while (end > 0 && isBlank(sql[end - 1]))
        --end;
    if (end == 0 || !(sql[end - 1] >= u'0' && sql[end - 1] <= u'9'))
        return sql;
    QString text = sql;
    text.replace(trailingTop, QStringLiteral("LIMIT \\1"));
    return text;
}

} // namespace PgValues
