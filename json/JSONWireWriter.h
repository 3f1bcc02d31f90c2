#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>

// The text of a JSON value as the dashboard service receives it: compact, members in
// insertion order, 7-bit ASCII. Inside strings (member names included) '"', '\\', '/',
// backspace, tab, line feed, form feed and carriage return get their short escapes ("/"
// becomes "\/"); every other character below 0x20 or above 0x7F becomes "\u" and four
// upper-case hexadecimal digits, characters above U+FFFF as a UTF-16 surrogate pair.
// Strings hold UTF-8 (nlohmann's convention); a malformed byte sequence is written as
// U+FFFD. Integers are written in plain decimal, doubles by formatJSONFloat; a double that
// is not finite has no JSON form and is written as null. Binary values raise EConvertError.
QByteArray JSONToWireText(const nlohmann::ordered_json& value);

// A double as decimal text with a full stop: the shortest text that reads back as the same
// value when that needs at most 15 significant digits, else the value rounded to 15
// significant digits; no trailing zeros and no trailing separator (12.5, 3, 0.1). Values
// from 1e-4 up to below 1e15 are written in plain notation, others as mantissa, "E" and
// exponent (1E15, 2.5E-7). The value must be finite.
std::string formatJSONFloat(double value);
