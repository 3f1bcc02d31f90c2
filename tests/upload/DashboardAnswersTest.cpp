/*
 * Checks how members of a dashboard answer are turned into numbers, moments and names. The tests
 * parse short JSON texts and hand them to the readers, mostly from tables of input and expected
 * value. Two of them also change the process's surroundings, the default locale and the time zone,
 * to show that numbers do not depend on the former and how moments follow the latter. The rule to
 * keep is that a member of the wrong type reads as 0 while a missing member raises.
 */
#include "DashboardAnswers.h"

#include "Exception.h"
#include "LocalZone.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

nlohmann::ordered_json answer(const char* text) {
    return nlohmann::ordered_json::parse(text);
}

} // namespace

// Nothing is rounded or converted: 5.5 and the text "5" both read as 0, and so does 4294967296,
// which is 2 to the power of 32 and does not fit an int.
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

// A JSON number has a full stop in every locale, also in one where the full stop groups
// thousands.
TEST(DashboardAnswers, FloatReadsTheJSONNumberInEveryLocale) {
    // A default-constructed QLocale takes the current default, which is put back at the end, as
    // setDefault acts on the whole process.
    const QLocale saved;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        // The row with 1.234 is the telling one: read by German rules the full stop would group
        // thousands and give 1234.
        const struct {
            const char* json;
            double value;
        } cases[] = {
            {R"({"Net Sales": 345.6})", 345.6}, {R"({"Net Sales": 4.0})", 4.0},
            {R"({"Net Sales": 12})", 12.0},     {R"({"Net Sales": 1.234})", 1.234},
            {R"({"Net Sales": "345.6"})", 0.0}, {R"({"Net Sales": null})", 0.0},
        };
        for (const auto& c : cases)
            EXPECT_DOUBLE_EQ(JSONMemberAsFloat(answer(c.json), "Net Sales"), c.value)
                << c.json << " in " << locale.name().toStdString();
    }
    QLocale::setDefault(saved);
}

// A date alone is the calendar day wherever the computer is; a time without a zone is UTC,
// and every moment is given in local time.
TEST(DashboardAnswers, DateAloneIsThatDayAndMomentsAreReadInLocalTime) {
    // EST5 is five hours behind UTC, so noon UTC gives 07:00, and 23:30+02:00 is 21:30 UTC and
    // gives 16:30. Auckland is 13 hours ahead in March, so noon UTC falls on the next day at
    // 01:00. The date-only rows for New York and Auckland are days on which the clocks change
    // there, where a detour through UTC could slip to a neighbouring day. An empty text gives 0.
    const struct {
        const char* zone;
        const char* json;
        TDateTime value;
    } cases[] = {
        {"EST5", R"({"Business Day": "2026-03-01"})", EncodeDate(2026, 3, 1)},
        {"America/New_York", R"({"Business Day": "2026-03-08"})", EncodeDate(2026, 3, 8)},
        {"Pacific/Auckland", R"({"Business Day": "2026-04-05"})", EncodeDate(2026, 4, 5)},
        {"Asia/Kolkata", R"({"Business Day": "2026-03-01Z"})", EncodeDate(2026, 3, 1)},
        {"EST5", R"({"Business Day": "2026-03-01T12:00:00"})",
         EncodeDateTime(2026, 3, 1, 7, 0, 0, 0)},
        {"EST5", R"({"Business Day": "2026-03-01T12:00:00Z"})",
         EncodeDateTime(2026, 3, 1, 7, 0, 0, 0)},
        {"EST5", R"({"Business Day": "2026-03-01T12:00:00.250-05:00"})",
         EncodeDateTime(2026, 3, 1, 12, 0, 0, 250)},
        {"EST5", R"({"Business Day": "2026-03-01T23:30:00+02:00"})",
         EncodeDateTime(2026, 3, 1, 16, 30, 0, 0)},
        {"Pacific/Auckland", R"({"Business Day": "2026-03-01T12:00:00Z"})",
         EncodeDateTime(2026, 3, 2, 1, 0, 0, 0)},
        {"Asia/Kolkata", R"({"Business Day": "2026-03-01T00:00:00+00:00"})",
         EncodeDateTime(2026, 3, 1, 5, 30, 0, 0)},
        {"EST5", R"({"Business Day": ""})", 0},
    };
    for (const auto& c : cases) {
        // A named object, so the zone holds until the end of this pass; a temporary would be gone
        // before the member is read.
        const LocalZone zone(c.zone);
        EXPECT_DOUBLE_EQ(JSONMemberAsDateTime(answer(c.json), "Business Day"), c.value)
            << c.json << " in " << c.zone;
    }
}

// The bad dates are of two kinds, a text in another format and a well-formed day that does not
// exist. ParseAnswerObject also refuses valid JSON that is not an object, such as an array.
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
        // An empty text is a name too: the row with "company": "" must give names, so nullptr is
        // what marks a refusal.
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
        // Ends the test on a mismatch, so the comparisons below run just for rows that have both
        // expected texts.
        ASSERT_EQ(names.has_value(), c.company != nullptr) << c.body;
        if (names) {
            EXPECT_EQ(names->company, QString::fromUtf8(c.company)) << c.body;
            EXPECT_EQ(names->store, QString::fromUtf8(c.store)) << c.body;
        }
    }
}
