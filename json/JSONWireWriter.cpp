/*
 * Builds compact ASCII JSON text in one growing buffer, either value by value or by walking a
 * whole tree. Each value writer first lets beforeValue place a comma if FAfterValue asks for one,
 * then appends its text; keys and container openings clear that flag so that what follows gets no
 * comma. Nothing checks nesting, so callers must pair begin with end and follow each key with
 * exactly one value. Buffer contents are wiped on growth, on take and on destruction. Doubles get
 * their text from formatJSONFloat, which stands apart from the writer.
 */
#include "JSONWireWriter.h"

#include "Exception.h"
#include "SecureWipe.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int MaxDepth = 512;
constexpr char HexDigits[] = "0123456789ABCDEF";

// Which of the 7-bit characters go on the wire as they are, looked up rather than compared
// one condition at a time: every character of every text passes here.
constexpr std::array<bool, 0x80> PlainCharacters = [] {
    // Entries start false, so control characters below 0x20, which the loop skips, stay marked for
    // escaping.
    std::array<bool, 0x80> plain{};
    for (char16_t unit = 0x20; unit < 0x80; ++unit)
        plain[unit] = unit != u'"' && unit != u'\\' && unit != u'/';
    return plain;
}();

// Whether a character goes on the wire as it is.
bool isPlain(char16_t unit) {
    return unit < 0x80 && PlainCharacters[unit];
}

} // namespace

// The floor of 16 bytes keeps the buffer non-empty for a zero or negative expectation, so doubling
// in grow makes progress.
JSONWireWriter::JSONWireWriter(qsizetype expectedBytes)
    : FBuffer(new char[static_cast<size_t>(std::max<qsizetype>(expectedBytes, 16))]),
      FCapacity(std::max<qsizetype>(expectedBytes, 16)) {}

JSONWireWriter::~JSONWireWriter() {
    wipe();
}

// FSize stays as it is, because grow still needs the text length afterwards; take resets it
// itself.
void JSONWireWriter::wipe() {
    FHighest = std::max(FHighest, FSize);
    if (FBuffer)
        wipeMemory(FBuffer.get(), static_cast<size_t>(FHighest));
    FHighest = 0;
}

// The QByteArray constructor copies the bytes, so the buffer can be wiped and reused for a new
// text.
QByteArray JSONWireWriter::take() {
    QByteArray text(FBuffer.get(), FSize);
    wipe();
    FSize = 0;
    FAfterValue = false;
    return text;
}

// Doubling keeps repeated small appends cheap; the other bound covers a single append larger than
// that. With capacity 16, 10 bytes held and 40 more wanted, the result is max(32, 50) = 50.
void JSONWireWriter::grow(qsizetype bytes) {
    const qsizetype capacity = std::max(FCapacity * 2, FSize + bytes);
    std::unique_ptr<char[]> larger(new char[static_cast<size_t>(capacity)]);
    std::memcpy(larger.get(), FBuffer.get(), static_cast<size_t>(FSize));
    // Must come after the copy and before the assignment, which frees the old block.
    wipe();
    FBuffer = std::move(larger);
    FCapacity = capacity;
}

void JSONWireWriter::beginObject() {
    beforeValue();
    append('{');
    FAfterValue = false;
}

void JSONWireWriter::endObject() {
    append('}');
    // An empty container leaves the flag false from its opening, yet it is itself a value: in
    // [{},1] this is what brings the comma before 1.
    FAfterValue = true;
}

void JSONWireWriter::beginArray() {
    beforeValue();
    append('[');
    FAfterValue = false;
}

void JSONWireWriter::endArray() {
    append(']');
    FAfterValue = true;
}

void JSONWireWriter::key(std::string_view utf8) {
    string(utf8);
    append(':');
    // Writing the name as a string set the flag; without this reset a comma would follow the
    // colon.
    FAfterValue = false;
}

std::string JSONWireWriter::keyText(std::string_view utf8) {
    // A plain key, as most are, goes on the wire as it is.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return isPlain(static_cast<unsigned char>(c)); })) {
        std::string text;
        // Three more bytes hold the two quotes and the colon.
        text.reserve(utf8.size() + 3);
        text += '"';
        text += utf8;
        text += "\":";
        return text;
    }
    // A fresh writer has no value before it, so the text never starts with a comma.
    JSONWireWriter out(static_cast<qsizetype>(utf8.size()) + 8);
    out.key(utf8);
    return out.take().toStdString();
}

// The text is copied without escaping, so it has to come from keyText.
void JSONWireWriter::writtenKey(std::string_view text) {
    beforeValue();
    append(text);
    FAfterValue = false;
}

void JSONWireWriter::string(std::string_view utf8) {
    beforeValue();
    appendUtf8String(utf8);
}

void JSONWireWriter::string(QStringView text) {
    beforeValue();
    appendUtf16String(text);
}

void JSONWireWriter::integer(qint64 value) {
    beforeValue();
    // The longest value, -9223372036854775808, takes 20 characters; to_chars adds no terminator,
    // so the length comes from its end pointer.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    append(digits, written.ptr - digits);
}

void JSONWireWriter::number(double value) {
    beforeValue();
    if (std::isfinite(value))
        append(formatJSONFloat(value));
    else
        append("null");
}

void JSONWireWriter::boolean(bool value) {
    beforeValue();
    append(value ? std::string_view("true") : std::string_view("false"));
}

void JSONWireWriter::null() {
    beforeValue();
    append("null");
}

void JSONWireWriter::value(const nlohmann::ordered_json& value) {
    appendTree(value, 0);
}

void JSONWireWriter::appendUnit(char16_t unit) {
    switch (unit) {
    case u'"':
        append("\\\"");
        break;
    case u'\\':
        append("\\\\");
        break;
    case u'/':
        append("\\/");
        break;
    case u'\b':
        append("\\b");
        break;
    case u'\t':
        append("\\t");
        break;
    case u'\n':
        append("\\n");
        break;
    case u'\f':
        append("\\f");
        break;
    case u'\r':
        append("\\r");
        break;
    default:
        if (unit < 0x20 || unit > 0x7F) {
            const char escape[6] = {'\\',
                                    'u',
                                    HexDigits[(unit >> 12) & 0xF],
                                    HexDigits[(unit >> 8) & 0xF],
                                    HexDigits[(unit >> 4) & 0xF],
                                    HexDigits[unit & 0xF]};
            append(escape, 6);
        } else {
            append(static_cast<char>(unit));
        }
    }
}

void JSONWireWriter::appendUtf8String(std::string_view utf8) {
    // An offset rather than a pointer, since it must stay valid when an append moves the buffer.
    const qsizetype start = FSize;
    append('"');
    // Runs of plain characters go in one piece.
    const char* run = utf8.data();
    const char* const end = run + utf8.size();
    for (const char* c = run; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x80) {
            // UTF-16 code units give the surrogate pairs that characters above U+FFFF need;
            // a malformed sequence becomes U+FFFD.
            FHighest = std::max(FHighest, FSize);
            // Rewinds to the opening quote and writes the whole string again as UTF-16. The comma
            // lies before this offset and is kept. FHighest has just recorded the abandoned bytes,
            // so a later wipe still covers them even if the new text is shorter.
            FSize = start;
            appendUtf16String(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            return;
        }
        if (isPlain(byte))
            continue;
        append(run, c - run);
        appendUnit(byte);
        run = c + 1;
    }
    append(run, end - run);
    append('"');
}

void JSONWireWriter::appendUtf16String(QStringView text) {
    // Room for the longest form: every unit escaped.
    reserveMore(6 * text.size() + 2);
    FBuffer[static_cast<size_t>(FSize++)] = '"';
    for (const QChar unit : text) {
        if (isPlain(unit.unicode()))
            FBuffer[static_cast<size_t>(FSize++)] = static_cast<char>(unit.unicode());
        else
            appendUnit(unit.unicode());
    }
    append('"');
}

void JSONWireWriter::appendTree(const nlohmann::ordered_json& value, int depth) {
    // Bounds the recursion. The root is at depth 0, so depth 512 still passes; on a throw, text
    // already written stays in the writer.
    if (depth > MaxDepth)
        throw EConvertError(QStringLiteral("JSON value nested too deeply"));
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Kind::null:
        null();
        break;
    case Kind::boolean:
        boolean(value.get<bool>());
        break;
    case Kind::number_integer:
        integer(value.get<std::int64_t>());
        break;
    case Kind::number_unsigned: {
        // Written apart from integer() because values above the signed 64-bit maximum would not
        // fit its parameter.
        beforeValue();
        char digits[24];
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>());
        append(digits, written.ptr - digits);
        break;
    }
    case Kind::number_float:
        number(value.get<double>());
        break;
    case Kind::string:
        string(std::string_view(value.get_ref<const std::string&>()));
        break;
    case Kind::array:
        beginArray();
        for (const auto& element : value.get_ref<const nlohmann::ordered_json::array_t&>())
            appendTree(element, depth + 1);
        endArray();
        break;
    case Kind::object:
        beginObject();
        for (const auto& [name, member] :
             value.get_ref<const nlohmann::ordered_json::object_t&>()) {
            key(std::string_view(name));
            appendTree(member, depth + 1);
        }
        endObject();
        break;
    case Kind::binary:
    case Kind::discarded:
        throw EConvertError(QStringLiteral("A binary or discarded JSON value has no text"));
    }
}

QByteArray JSONToWireText(const nlohmann::ordered_json& value) {
    JSONWireWriter writer(64);
    writer.value(value);
    return writer.take();
}
std::string formatJSONFloat(double value) {
    // Negative zero compares equal too, so it loses its sign.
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
        // Precision 14 counts digits after the point, giving 15 in all: 0.30000000000000004
        // becomes 3.00000000000000e-01 and ends as 0.3.
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
        text.assign(buffer, result.ptr);
    }
    // Read from the final text, since rounding can carry into the exponent: 9.999999999999998
    // becomes 1.00000000000000e+01, written as 10.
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
            // For 0.00025 the digits are 25 and the exponent -4, so three zeros follow the point.
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (exponent + 1 >= size) {
            out += digits;
            // For 1200 the digits are 12 and the exponent 3, so two zeros are added.
            out.append(static_cast<size_t>(exponent + 1 - size), '0');
        } else {
            // For 12.5 the digits are 125 and the exponent 1, so the point goes after two digits.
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
