#include "UploadEnvelope.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> memberNames(const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items())
        names.push_back(name);
    return names;
}

} // namespace

TEST(UploadEnvelope, MembersInOrderAndEmptyTextsLeftOut) {
    const TDateTime day = EncodeDate(2026, 3, 1);
    const nlohmann::ordered_json rows = nlohmann::ordered_json::array({{{"Order Hour", 11}}});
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
        const auto envelope =
            BuildUploadEnvelope(c.company, c.store, c.password, day, "orders", rows);
        EXPECT_EQ(memberNames(envelope), c.names);
        EXPECT_EQ(envelope["businessday"], "2026-03-01");
        EXPECT_EQ(envelope["orders"], rows);
    }
}

TEST(UploadEnvelope, ArrayAlwaysPresent) {
    const auto envelope =
        BuildUploadEnvelope("C1", "S1", "pw", EncodeDateTime(2026, 12, 9, 19, 0, 0, 0), "records",
                            nlohmann::ordered_json());
    EXPECT_EQ(envelope["records"], nlohmann::ordered_json::array());
    EXPECT_EQ(envelope["company"], "C1");
    EXPECT_EQ(envelope["password"], "pw");
    EXPECT_EQ(envelope["businessday"], "2026-12-09");
}
