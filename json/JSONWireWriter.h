#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The text of a JSON value as the dashboard service receives it: compact, members in
// insertion order, 7-bit ASCII. Inside strings (member names included) '"', '\\', '/',
// backspace, tab, line feed, form feed and carriage return get their short escapes ("/"
// becomes "\/"); every other character below 0x20 or above 0x7F becomes "\u" and four
// upper-case hexadecimal digits, characters above U+FFFF as a UTF-16 surrogate pair.
// Strings hold UTF-8 (nlohmann's convention); a malformed byte sequence is written as
// U+FFFD. Integers are written in plain decimal, doubles by formatJSONFloat; a double that
// is not finite has no JSON form and is written as null. Binary values raise EConvertError.
QByteArray JSONToWireText(const nlohmann::ordered_json& value);

// Writes that same text value by value, without a tree in between: containers are begun and
// ended, an object's members are a key followed by one value, and the commas come by
// themselves. The text may carry the upload password: when the buffer has to grow, the old
// one is wiped before it is let go, and the caller wipes the text it takes.
class JSONWireWriter {
public:
    // expectedBytes: room made at the start, so that the buffer seldom has to grow.
    explicit JSONWireWriter(qsizetype expectedBytes = 256);
    JSONWireWriter(const JSONWireWriter&) = delete;
    JSONWireWriter& operator=(const JSONWireWriter&) = delete;
    ~JSONWireWriter();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the member whose value comes next.
    void key(std::string_view utf8);
    // A name written often: keyText makes its text once (quoted, escaped, with the colon),
    // writtenKey writes it.
    static std::string keyText(std::string_view utf8);
    void writtenKey(std::string_view text);
    void string(std::string_view utf8);
    void string(QStringView text);
    void integer(qint64 value);
    void number(double value);
    void boolean(bool value);
    void null();
    // A whole value from a tree.
    void value(const nlohmann::ordered_json& value);

    // The text written so far; the writer is empty afterwards.
    QByteArray take();

private:
    void beforeValue() {
        if (FAfterValue)
            append(',');
        FAfterValue = true;
    }
    void reserveMore(qsizetype bytes) {
        if (FSize + bytes > FCapacity)
            grow(bytes);
    }
    void grow(qsizetype bytes);
    void append(const char* bytes, qsizetype count) {
        reserveMore(count);
        std::memcpy(FBuffer.get() + FSize, bytes, static_cast<size_t>(count));
        FSize += count;
    }
    void append(char byte) {
        reserveMore(1);
        FBuffer[static_cast<size_t>(FSize++)] = byte;
    }
    void append(std::string_view bytes) {
        append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    void appendUnit(char16_t unit);
    void appendUtf8String(std::string_view utf8);
    void appendUtf16String(QStringView text);
    void appendTree(const nlohmann::ordered_json& value, int depth);
    void wipe();

    std::unique_ptr<char[]> FBuffer;
    qsizetype FSize = 0;
    qsizetype FCapacity = 0;
    qsizetype FHighest = 0; // bytes written since the last wipe, which it zeroes
    // Whether a value was written in the container at hand, so the next one needs a comma.
    bool FAfterValue = false;
};

// A double as decimal text with a full stop: the shortest text that reads back as the same
// value when that needs at most 15 significant digits, else the value rounded to 15
// significant digits; no trailing zeros and no trailing separator (12.5, 3, 0.1). Values
// from 1e-4 up to below 1e15 are written in plain notation, others as mantissa, "E" and
// exponent (1E15, 2.5E-7). The value must be finite.
std::string formatJSONFloat(double value);
