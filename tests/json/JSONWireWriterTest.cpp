/*
 * Pins the exact text JSON takes on the wire, both when JSONToWireText converts a whole
 * ordered_json tree and when JSONWireWriter is driven call by call. Tables of cases fix how
 * strings are escaped and numbers are formatted; single tests fix member order, nesting and the
 * values that are refused. The call-by-call test takes the tree's text as its yardstick, and the
 * other tests hold that text against literals.
 */
#include "JSONWireWriter.h"

#include "CaseName.h"
#include "Exception.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using nlohmann::ordered_json;

namespace {

// Both fields are C strings, so a case ends at its first NUL and U+0000 cannot be put in this
// table.
struct TextCase {
    const char* utf8;
    const char* wire;
};

class WireStrings : public testing::TestWithParam<TextCase> {};

TEST_P(WireStrings, AreSevenBitAsciiWithUpperCaseEscapes) {
    EXPECT_EQ(JSONToWireText(ordered_json(std::string(GetParam().utf8))),
              QByteArray(GetParam().wire));
    // The same as a key made once for many records.
    EXPECT_EQ(JSONWireWriter::keyText(GetParam().utf8), std::string(GetParam().wire) + ":");
}

// A character beyond U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// ten bits 0x3D give D83D and lower ten 0x200 give DE00. The byte 0xFF is not valid UTF-8 and is
// written as U+FFFD, not refused. 0x7F fits seven bits and stays unescaped.
INSTANTIATE_TEST_SUITE_P(Cases, WireStrings,
                         testing::Values(TextCase{"A/B", R"("A\/B")"},
                                         TextCase{"\xC3\xA9", R"("\u00E9")"},
                                         TextCase{"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
                                         TextCase{"\xE2\x82\xAC 5", R"("\u20AC 5")"},
                                         TextCase{"\x01\x1F", R"("\u0001\u001F")"},
                                         TextCase{"\b\t\n\f\r", R"("\b\t\n\f\r")"},
                                         TextCase{"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
                                         TextCase{"\x7F~ ", "\"\x7F~ \""},
                                         TextCase{"\xFF", R"("\uFFFD")"}, TextCase{"", R"("")"}),
                         namedBy([](const TextCase& c) { return c.utf8; }));

struct FloatCase {
    double value;
    const char* text;
};

class WireFloats : public testing::TestWithParam<FloatCase> {};

TEST_P(WireFloats, AreShortestWithAtMostFifteenDigits) {
    EXPECT_EQ(JSONToWireText(ordered_json(GetParam().value)), QByteArray(GetParam().text));
}

// 0.1 + 0.2 needs seventeen digits to be exact as a double (0.30000000000000004); held to fifteen
// it is 0.3. 123456789012345 has fifteen digits and stays plain, while 1e15 would need sixteen and
// takes an exponent. JSON has no form for NaN or infinity, so they become null.
INSTANTIATE_TEST_SUITE_P(
    Cases, WireFloats,
    testing::Values(FloatCase{12.5, "12.5"}, FloatCase{3.0, "3"}, FloatCase{0.1, "0.1"},
                    FloatCase{0.1 + 0.2, "0.3"}, FloatCase{1.0 / 3.0, "0.333333333333333"},
                    FloatCase{-2.5, "-2.5"}, FloatCase{100.0, "100"}, FloatCase{0.0, "0"},
                    FloatCase{0.0001, "0.0001"}, FloatCase{123456789012345.0, "123456789012345"},
                    FloatCase{2.0 / 3.0 * 1000, "666.666666666667"}, FloatCase{1e15, "1E15"},
                    FloatCase{2.5e-7, "2.5E-7"}, FloatCase{std::nan(""), "null"},
                    FloatCase{std::numeric_limits<double>::infinity(), "null"}),
    namedBy([](const FloatCase& c) { return caseName(c.value); }));

TEST(WireWriter, KeepsMemberOrderAndEscapesKeys) {
    ordered_json doc = ordered_json::object();
    doc["zeta"] = -5;
    // The last number is 2^64 - 1, which would come out changed if it passed through a signed
    // integer or a double.
    doc["a/b"] = ordered_json::array({true, false, nullptr, 18446744073709551615ULL});
    doc["caf\xC3\xA9"] = ordered_json::object();
    doc["empty"] = ordered_json::array();
    EXPECT_EQ(JSONToWireText(doc),
              QByteArray(R"({"zeta":-5,"a\/b":[true,false,null,18446744073709551615],)"
                         R"("caf\u00E9":{},"empty":[]})"));
}

// Written value by value, with a buffer that has to grow many times, the text is the tree's.
TEST(WireWriter, ValueByValueGivesTheTreesText) {
    JSONWireWriter out(1);
    out.beginObject();
    out.key(std::string_view("rows"));
    out.beginArray();
    for (int i = 0; i < 50; ++i) {
        out.beginObject();
        out.key(std::string_view("caf\xC3\xA9/"));
        // The writer gets UTF-16 here while the tree below holds the same text as UTF-8; both must
        // end in the same escapes.
        out.string(QStringView(u"\U0001F600 \"q\""));
        out.key(std::string_view("n"));
        out.integer(-i);
        out.key(std::string_view("x"));
        out.number(i / 4.0);
        out.key(std::string_view("none"));
        out.null();
        out.endObject();
    }
    out.endArray();
    out.key(std::string_view("empty"));
    out.beginArray();
    out.endArray();
    out.key(std::string_view("flags"));
    out.value(ordered_json::array({true, false}));
    out.endObject();

    ordered_json rows = ordered_json::array();
    for (int i = 0; i < 50; ++i)
        rows.push_back({{"caf\xC3\xA9/", "\xF0\x9F\x98\x80 \"q\""},
                        {"n", -i},
                        {"x", i / 4.0},
                        {"none", nullptr}});
    // nlohmann makes an object of a brace list whose entries are all pairs led by a string, and an
    // array of any other, so {true, false} is an array.
    const ordered_json tree = {
        {"rows", rows}, {"empty", ordered_json::array()}, {"flags", {true, false}}};
    EXPECT_EQ(out.take(), JSONToWireText(tree));
}

TEST(WireWriter, RefusesValuesWithoutText) {
    EXPECT_THROW(JSONToWireText(ordered_json::binary({1, 2})), EConvertError);
    // Each pass wraps the array once more, ending 2001 levels deep, which must raise the
    // converter's error. The move spares a copy of the whole nest on each pass.
    ordered_json deep = ordered_json::array();
    for (int i = 0; i < 2000; ++i)
        deep = ordered_json::array({std::move(deep)});
    EXPECT_THROW(JSONToWireText(deep), EConvertError);
}

} // namespace
