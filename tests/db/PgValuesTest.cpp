/*
 * Tests the conversion between PostgreSQL's text values and the values that dataset fields hold.
 * Reading is steered by the column's type OID: numerics become qint64 currency units, integers
 * qint64, dates and times doubles, and character data QString. Writing a parameter is steered by
 * the field type instead. Further tests cover the field definition chosen for a column, the
 * rewriting of a trailing TOP as LIMIT, and the quoting of identifiers.
 */
#include "PgValues.h"

#include "DBISAMError.h"
#include "DataSet.h"
#include "LocalZone.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Type OIDs as the server reports them.
constexpr unsigned Int8 = 20, Numeric = 1700, Date = 1082, Time = 1083, Timestamp = 1114,
                   Varchar = 1043, Bool = 16;

TEST(PgValues, NumericBecomesExactCurrencyRoundingHalvesToEven) {
    // Units are ten-thousandths. 1.00005 is 10000.5 units and goes to the even 10000, 1.00015 is
    // 10001.5 and goes to 10002. Digits further right still count: 0.00025000 is exactly 2.5 and
    // gives 2, but 0.000250001 lies above the half and gives 3.
    const std::pair<const char*, qint64> cases[] = {
        {"62.0001", 620001},  {"-0.5", -5000},    {"11", 110000},
        {"1.00005", 10000},   {"1.00015", 10002}, {"1.000051", 10001},
        {"-2.00035", -20004}, {"0.0000", 0},      {"123456789.1234", 1234567891234},
        {".5", 5000},         {"5.", 50000},      {"+1.25", 12500},
        {"0.00025000", 2},    {"0.000250001", 3}, {"99999999999999.99999", 1000000000000000000},
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(std::get<qint64>(PgValues::fromText(text, Numeric)), units) << text;
    // Exponents and surrounding blanks aren't accepted. Fifteen digits before the point are
    // refused, while fourteen are read above.
    for (const char* text :
         {"NaN", "", ".", "-", "1.2.3", "--1", "1e5", " 1", "123456789012345", "1.0x", "\xd9\xa1"})
        EXPECT_THROW(PgValues::fromText(text, Numeric), EConvertError) << text;
}

TEST(PgValues, IntegersReadWholeToTheEndsOfTheirRange) {
    // The least value is one further from zero than the greatest, so its digits can't be read as a
    // positive qint64 and then negated.
    const std::pair<const char*, qint64> cases[] = {
        {"0", 0},
        {"-7", -7},
        {"123456789", 123456789},
        {"999999999999999999", 999999999999999999},
        {"-999999999999999999", -999999999999999999},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"+5", 5},
        {"007", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(std::get<qint64>(PgValues::fromText(text, Int8)), value) << text;
    // One past the greatest value raises and doesn't wrap round to a negative number.
    for (const char* text : {"", "-", "1.5", "12a", "9223372036854775808", "--1", "1-"})
        EXPECT_THROW(PgValues::fromText(text, Int8), EConvertError) << text;
}

TEST(PgValues, TextsKeepEveryCharacter) {
    // The literal is split before the 5 because a hexadecimal escape would otherwise take that
    // digit as its own. The texts hold characters of one to four bytes, and an empty text stays a
    // text.
    for (const char* utf8 : {"S042", "",
                             "Caf\xC3\xA9 \xE2\x82\xAC"
                             "5",
                             "a\xF0\x9F\x98\x80z", "\x7F~"})
        EXPECT_EQ(std::get<QString>(PgValues::fromText(utf8, Varchar)), QString::fromUtf8(utf8))
            << utf8;
}

TEST(PgValues, TypesMapToTheDataSetsFieldTypes) {
    EXPECT_EQ(PgValues::fieldDef("n", Numeric, -1).DataType, ftCurrency);
    EXPECT_EQ(PgValues::fieldDef("c", Int8, -1).DataType, ftLargeint);
    EXPECT_EQ(PgValues::fieldDef("d", Date, -1).DataType, ftDate);
    EXPECT_EQ(PgValues::fieldDef("t", Time, -1).DataType, ftTime);
    EXPECT_EQ(PgValues::fieldDef("b", Bool, -1).DataType, ftBoolean);
    // The server's modifier for varchar is the declared length plus 4, so 54 means 50 characters;
    // -1 above means no modifier.
    const TFieldDef text = PgValues::fieldDef("Value", Varchar, 50 + 4);
    EXPECT_EQ(text.DataType, ftString);
    EXPECT_EQ(text.Size, 50);
}

TEST(PgValues, DatesAndTimesRoundTripThroughTheTextForms) {
    const double day = std::get<double>(PgValues::fromText("2026-03-01", Date));
    EXPECT_EQ(day, EncodeDate(2026, 3, 1));
    EXPECT_EQ(*PgValues::toParam(day, ftDate), "2026-03-01");
    // The fraction .25 is 250 milliseconds, and it is written back with three digits.
    const double time = std::get<double>(PgValues::fromText("14:05:30.25", Time));
    EXPECT_EQ(timeOf(time), QTime(14, 5, 30, 250));
    EXPECT_EQ(*PgValues::toParam(time, ftTime), "14:05:30.250");
    const double stamp = std::get<double>(PgValues::fromText("2026-03-01 23:59:59", Timestamp));
    EXPECT_EQ(toQDateTime(stamp), QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    // Currency is passed as units: -12345 becomes -1.2345.
    EXPECT_EQ(*PgValues::toParam(Currency::fromUnits(-12345).units(), ftCurrency), "-1.2345");
    // An empty value gives no text at all, which is distinct from an empty string.
    EXPECT_FALSE(PgValues::toParam(FieldValue{}, ftString).has_value());
}

// Clock times that a daylight-saving change skips or repeats pass through as written: from
// the server's text, as a field's text and back to the server.
TEST(PgValues, TimestampsInTheHoursOfADaylightSavingChangeKeepTheirClockTime) {
    // In this zone the first time below is skipped by the change in March and the second occurs
    // twice in November. A conversion by way of local time could shift either of them.
    const LocalZone zone("America/New_York");
    for (const char* text : {"2027-03-14 02:30:00", "2027-11-07 01:30:00"}) {
        const double stamp = std::get<double>(PgValues::fromText(text, Timestamp));
        // Timestamps are written with milliseconds even when these are zero.
        EXPECT_EQ(*PgValues::toParam(stamp, ftDateTime), QByteArray(text) + ".000") << text;

        TDataSet ds;
        ds.setFieldDefs({{"Stamp", ftDateTime}});
        ds.open();
        ds.append();
        ds.fieldByName("Stamp").setAsString(QString::fromLatin1(text));
        EXPECT_EQ(ds.fieldByName("Stamp").asDateTime(), stamp) << text;
        ds.post();
    }
}

TEST(PgValues, OnlyATrailingTopBecomesLimit) {
    // Only the TOP clause changes; the line breaks before it are kept.
    EXPECT_EQ(PgValues::translateSql("SELECT a FROM t\r\nORDER BY a\r\nTOP 1"),
              "SELECT a FROM t\r\nORDER BY a\r\nLIMIT 1");
    EXPECT_EQ(PgValues::translateSql("SELECT a FROM t ORDER BY a top 25 "),
              "SELECT a FROM t ORDER BY a LIMIT 25");
    // Inside a quoted name TOP isn't a keyword, and in STOP below it is just part of a word.
    EXPECT_EQ(PgValues::translateSql("SELECT \"TOP 1\" FROM t"), "SELECT \"TOP 1\" FROM t");
    EXPECT_EQ(PgValues::translateSql("SELECT STOP 1"), "SELECT STOP 1");
    // A semicolon after TOP goes with the rewrite, whereas a statement without TOP keeps its own.
    EXPECT_EQ(PgValues::translateSql("SELECT a FROM t TOP\t3 ;\r\n"), "SELECT a FROM t LIMIT 3");
    EXPECT_EQ(PgValues::translateSql("SELECT 1 ;"), "SELECT 1 ;");
    // The count must be digits alone, so this text passes through unchanged.
    EXPECT_EQ(PgValues::translateSql("SELECT a FROM t TOP 3x"), "SELECT a FROM t TOP 3x");
}

TEST(PgValues, IdentifiersAreQuotedWithQuotesDoubled) {
    EXPECT_EQ(PgValues::quoteIdentifier("Order"), "\"Order\"");
    // The doubled quote keeps everything after it inside the one identifier.
    EXPECT_EQ(PgValues::quoteIdentifier("a\"; DROP TABLE x; --"), "\"a\"\"; DROP TABLE x; --\"");
}

} // namespace
