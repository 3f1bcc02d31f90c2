#include "DashboardAnswers.h"

#include "Exception.h"

#include <QLocale>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

nlohmann::ordered_json answer(const char* text) {
    return nlohmann::ordered_json::parse(text);
}

// Runs the test body with the process's time zone set, then restores it.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        const char* old = std::getenv("TZ");
        FHadZone = old != nullptr;
        if (old)
            FOld = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (FHadZone)
            setenv("TZ", FOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool FHadZone = false;
    std::string FOld;
};

} // namespace

TEST(DashboardAnswers, IntegerReadsOnlyIntegerText) {
    const struct {
        const char* json;
        int value;
    } cases[] = {
        {R"({"Total Count": 5})", 5},          {R"({"Total Count": -3})", -3},
        {R"({"Total Count": "5"})", 0},        {R"({"Total Count": 5.5})", 0},
        {R"({"Total Count": 4294967296})", 0}, {R"({"Total Count": null})", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSONMemberAsInteger(answer(c.json), "Total Count"), c.value) << c.json;
}

TEST(DashboardAnswers, FloatUsesRegionalDecimalSeparator) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": 345.6})"), "Net Sales"), 345.6);
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": 12})"), "Net Sales"), 12.0);
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": "345.6"})"), "Net Sales"), 0.0);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": 345.6})"), "Net Sales"), 0.0);
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": 12})"), "Net Sales"), 12.0);
    // The full stop is German's group separator; 1.234 must not read as 1234.
    EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(R"({"Net Sales": 1.234})"), "Net Sales"), 0.0);
    QLocale::setDefault(saved);
}

TEST(DashboardAnswers, DateTimeWithoutZoneIsUtcReadInLocalTime) {
    const LocalZone zone("EST5");
    const struct {
        const char* json;
        TDateTime value;
    } cases[] = {
        {R"({"Business Day": "2026-03-01"})", EncodeDateTime(2026, 2, 28, 19, 0, 0, 0)},
        {R"({"Business Day": "2026-03-01T12:00:00"})", EncodeDateTime(2026, 3, 1, 7, 0, 0, 0)},
        {R"({"Business Day": "2026-03-01T12:00:00Z"})", EncodeDateTime(2026, 3, 1, 7, 0, 0, 0)},
        {R"({"Business Day": "2026-03-01T12:00:00.250-05:00"})",
         EncodeDateTime(2026, 3, 1, 12, 0, 0, 250)},
        {R"({"Business Day": "2026-03-01T23:30:00+02:00"})",
         EncodeDateTime(2026, 3, 1, 16, 30, 0, 0)},
        {R"({"Business Day": ""})", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(JSONMemberAsDateTime(answer(c.json), "Business Day"), c.value) << c.json;
}

TEST(DashboardAnswers, BadTextsAndMissingMembersRaise) {
    EXPECT_THROW(JSONMemberAsDateTime(answer(R"({"Business Day": "1 March"})"), "Business Day"),
                 EConvertError);
    EXPECT_THROW(JSONMemberAsDateTime(answer(R"({"Business Day": "2026-02-30"})"), "Business Day"),
                 EConvertError);
    EXPECT_THROW(JSONMemberAsInteger(answer(R"({"Count": 1})"), "Total Count"), EConvertError);
    EXPECT_THROW(ParseAnswerObject("<html>busy</html>"), EConvertError);
    EXPECT_THROW(ParseAnswerObject("[1]"), EConvertError);
    EXPECT_EQ(ParseAnswerObject(R"({"a":1})")["a"], 1);
}

TEST(DashboardAnswers, CompanyNamesNeedBothNamesAsTexts) {
    const struct {
        const char* body;
        const char* company; // nullptr: no names
        const char* store;
    } cases[] = {
        {R"({"company": "Halvane Foods", "store": "Main \u00e9"})", "Halvane Foods",
         "Main \xC3\xA9"},
        {R"({"store": "Main", "company": ""})", "", "Main"},
        {R"({"company": "Halvane Foods"})", nullptr, nullptr},
        {R"({"company": "Halvane Foods", "store": 7})", nullptr, nullptr},
        {R"([{"company": "A", "store": "B"}])", nullptr, nullptr},
        {"<html>busy</html>", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<CompanyNames> names = ReadCompanyNames(QString::fromUtf8(c.body));
        ASSERT_EQ(names.has_value(), c.company != nullptr) << c.body;
        if (names) {
            EXPECT_EQ(names->company, QString::fromUtf8(c.company)) << c.body;
            EXPECT_EQ(names->store, QString::fromUtf8(c.store)) << c.body;
        }
    }
}
