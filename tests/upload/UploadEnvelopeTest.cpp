/*
 * Checks the JSON body that UploadEnvelopeText builds around a batch of rows. The helper envelope
 * passes the rows through a writer callback and parses the result back, and memberNames then lists
 * the members in the order they came. That works because ordered_json keeps insertion order, where
 * plain json would sort the names. Parsing undoes escaping, so the last test compares raw bytes
 * instead.
 */
#include "UploadEnvelope.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

std::vector<std::string> memberNames(const ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

// The envelope with these rows, read back.
ordered_json envelope(const QString& company, const QString& store, const QString& password,
                      TDateTime day, const char* arrayName,
                      const std::optional<ordered_json>& rows) {
    return ordered_json::parse(
        UploadEnvelopeText(company, store, password, day, arrayName, [&](JSONWireWriter& out) {
            // No rows means returning false with nothing written; the named member must then still
            // hold an empty array.
            if (!rows)
                return false;
            out.value(*rows);
            return true;
        }).toStdString());
}

} // namespace

TEST(UploadEnvelope, MembersInOrderAndEmptyTextsLeftOut) {
    const TDateTime day = EncodeDate(2026, 3, 1);
    // One object inside an array: [{"Order Hour":11}].
    const ordered_json rows = ordered_json::array({{{"Order Hour", 11}}});
    const struct {
        QString company, store, password;
        std::vector<std::string> names;
    } cases[] = {
        {"C1", "S1", "pw", {"company", "store", "password", "businessday", "orders"}},
        {"C1", "", "pw", {"company", "password", "businessday", "orders"}},
        {"C1", "S1", "", {"company", "store", "businessday", "orders"}},
        {"", "", "", {"businessday", "orders"}},
    };
    for (const auto& c : cases) {
        const ordered_json body = envelope(c.company, c.store, c.password, day, "orders", rows);
        EXPECT_EQ(memberNames(body), c.names);
        EXPECT_EQ(body["businessday"], "2026-03-01");
        EXPECT_EQ(body["orders"], rows);
    }
}

TEST(UploadEnvelope, ArrayAlwaysPresent) {
    // The 19:00 time of day must not reach the text: only 2026-12-09 is expected.
    const ordered_json body = envelope("C1", "S1", "pw", EncodeDateTime(2026, 12, 9, 19, 0, 0, 0),
                                       "records", std::nullopt);
    EXPECT_EQ(body["records"], ordered_json::array());
    EXPECT_EQ(body["company"], "C1");
    EXPECT_EQ(body["password"], "pw");
    EXPECT_EQ(body["businessday"], "2026-12-09");
}

// The text as the service receives it: compact, seven-bit, "/" escaped, also in the password.
TEST(UploadEnvelope, IsWireText) {
    EXPECT_EQ(UploadEnvelopeText("C/1", "S1", QString::fromUtf8("p\xC3\xA9 \"x\""),
                                 EncodeDate(2026, 3, 1), "orders",
                                 [](JSONWireWriter& out) {
                                     out.value(ordered_json::array({{{"Net Sales", "1.5"}}}));
                                     return true;
                                 }),
              QByteArray(R"({"company":"C\/1","store":"S1","password":"p\u00E9 \"x\"",)"
                         R"("businessday":"2026-03-01","orders":[{"Net Sales":"1.5"}]})"));
}
