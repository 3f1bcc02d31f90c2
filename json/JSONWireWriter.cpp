#include "JSONWireWriter.h"

#include "Exception.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace {

constexpr int MaxDepth = 512;
constexpr char HexDigits[] = "0123456789ABCDEF";

void appendUnicodeEscape(QByteArray& out, char16_t unit) {
    const char escape[6] = {'\\',
                            'u',
                            HexDigits[(unit >> 12) & 0xF],
                            HexDigits[(unit >> 8) & 0xF],
                            HexDigits[(unit >> 4) & 0xF],
                            HexDigits[unit & 0xF]};
    out.append(escape, 6);
}

void appendUnit(QByteArray& out, char16_t unit) {
    switch (unit) {
    case u'"':
        out += "\\\"";
        break;
    case u'\\':
        out += "\\\\";
        break;
    case u'/':
        out += "\\/";
        break;
    case u'\b':
        out += "\\b";
        break;
    case u'\t':
        out += "\\t";
        break;
    case u'\n':
        out += "\\n";
        break;
    case u'\f':
        out += "\\f";
        break;
    case u'\r':
        out += "\\r";
        break;
    default:
        if (unit < 0x20 || unit > 0x7F)
            appendUnicodeEscape(out, unit);
        else
            out += static_cast<char>(unit);
    }
}

// Whether a character goes on the wire as it is.
bool isPlain(char16_t unit) {
    return unit >= 0x20 && unit <= 0x7F && unit != u'"' && unit != u'\\' && unit != u'/';
}

void appendString(QByteArray& out, const std::string& utf8) {
    out += '"';
    bool ascii = true;
    for (const char byte : utf8)
        ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
    if (ascii) {
        // Runs of plain characters go in one piece.
        const char* run = utf8.data();
        const char* const end = run + utf8.size();
        for (const char* c = run; c != end; ++c) {
            if (isPlain(static_cast<unsigned char>(*c)))
                continue;
            out.append(run, c - run);
            appendUnit(out, static_cast<unsigned char>(*c));
            run = c + 1;
        }
        out.append(run, end - run);
    } else {
        // UTF-16 code units give the surrogate pairs that characters above U+FFFF need.
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        for (const QChar unit : text)
            appendUnit(out, unit.unicode());
    }
    out += '"';
}

template <typename Integer> void appendInteger(QByteArray& out, Integer value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr - digits);
}

void appendValue(QByteArray& out, const nlohmann::ordered_json& value, int depth) {
    if (depth > MaxDepth)
        throw EConvertError(QStringLiteral("JSON value nested too deeply"));
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Kind::null:
        out += "null";
        break;
    case Kind::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case Kind::number_integer:
        appendInteger(out, value.get<std::int64_t>());
        break;
    case Kind::number_unsigned:
        appendInteger(out, value.get<std::uint64_t>());
        break;
    case Kind::number_float: {
        const double number = value.get<double>();
        if (std::isfinite(number))
            out += formatJSONFloat(number);
        else
            out += "null";
        break;
    }
    case Kind::string:
        appendString(out, value.get_ref<const std::string&>());
        break;
    case Kind::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value.get_ref<const nlohmann::ordered_json::array_t&>()) {
            if (!first)
                out += ',';
            first = false;
            appendValue(out, element, depth + 1);
        }
        out += ']';
        break;
    }
    case Kind::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
            if (!first)
                out += ',';
            first = false;
            appendString(out, key);
            out += ':';
            appendValue(out, member, depth + 1);
        }
        out += '}';
        break;
    }
    case Kind::binary:
    case Kind::discarded:
        throw EConvertError(QStringLiteral("A binary or discarded JSON value has no text"));
    }
}

} // namespace

QByteArray JSONToWireText(const nlohmann::ordered_json& value) {
    QByteArray out;
    appendValue(out, value, 0);
    return out;
}

std::string formatJSONFloat(double value) {
    if (value == 0.0)
        return "0";
    char buffer[64];
    // Shortest round-trip scientific text first; when that needs more than 15 significant
    // digits, the value rounded to 15.
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    int digitCount = 0;
    for (const char c : mantissa)
        digitCount += c >= '0' && c <= '9';
    if (digitCount > 15) {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        text.assign(buffer, result.ptr);
    }
    const auto e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    const bool negative = text.front() == '-';
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    const int size = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (exponent + 1 >= size) {
            out += digits;
            out.append(static_cast<size_t>(exponent + 1 - size), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent + 1));
        }
    } else {
        out += digits.front();
        if (size > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}
