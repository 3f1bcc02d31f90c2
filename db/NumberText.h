#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Every way this program reads a number from text, each rule named after where the text
// comes from. Which separator a text uses is decided by its source, never guessed.

// A decimal number written with the given separator: an optional sign, digits and at most
// one separator; no grouping and no other separator. Raises EConvertError otherwise.
double parseDecimal(const QString& text, QChar decimalSeparator);

// Text that follows the user's regional settings (FormatSettings()): values typed or shown
// to a person, field values converted from text, amounts of stored program options.
// Raises EConvertError.
double parseRegionalDecimal(const QString& text);

// The writing side of the same rule: up to 15 significant digits, the regional separator.
QString formatRegionalDecimal(double value);

// An integer as the data-access layer reads text: decimal, or hexadecimal after "$" or
// "0x". Raises EConvertError.
qint64 parseInteger(const QString& text);

// A number as JSON writes it: always a full stop, an optional exponent, whatever the
// regional settings. Nothing for any other text (a quoted string, null, grouping).
std::optional<double> parseJSONNumber(const QString& text);

// A JSON number that is a 32-bit integer written without fraction or exponent; nothing for
// any other text.
std::optional<qint32> parseJSONInteger(const QString& text);

// A numeric value as the database server writes it (a full stop, any number of decimals) as
// an exact count of ten-thousandths, further decimals rounded halves to even. Nothing for
// any other text or for more than 14 digits before the full stop.
std::optional<qint64> parseDatabaseNumeric(const QString& text);
std::optional<qint64> parseDatabaseNumeric(QByteArrayView text);
