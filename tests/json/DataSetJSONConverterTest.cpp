/*
 * Exercises the conversion of dataset records to JSON and of JSON back to records, along with the
 * date helpers and the rules on who deletes a source. On the way out, most expected texts are
 * checked twice: once through the value tree that AsJSONArray builds and once through the text
 * that WriteJSONArray streams, so the two paths cannot drift apart. On the way in, a parsed or
 * literal JSON value is handed to a converter and the dataset is then examined for values, record
 * count and state. Converters read the regional separators from shared format settings, so the
 * common fixture sets them before a test and puts them back afterwards.
 */
#include "CaseName.h"
#include "DataSetJSONConverter4D.h"
#include "FormatSettings.h"
#include "JSONWireWriter.h"

#include <cmath>
#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

// Every test runs under a full stop and a colon unless it sets other separators.
class Converter : public testing::Test {
protected:
    void SetUp() override { setFormatSettings({QLatin1Char('.'), QLatin1Char(':')}); }
    void TearDown() override { setFormatSettings(FSaved); }

    // Turns a missing value into a marker that is not valid JSON, so a test can tell "no value"
    // apart from null, [] or {}. direct() uses the same marker, which lets the results of both be
    // compared as plain strings.
    static std::string wire(const std::optional<TJSONValue>& value) {
        if (!value)
            return "<no value>";
        return JSONToWireText(*value).toStdString();
    }

    // The array written straight as wire text, which must be the text of the tree.
    static std::string direct(const IDataSetConverterPtr& converter) {
        JSONWireWriter out;
        // A false result means there was nothing to write, the counterpart of an empty optional
        // from AsJSONArray.
        if (!converter->WriteJSONArray(out))
            return "<no value>";
        return out.take().toStdString();
    }

private:
    // Initialised when the fixture is constructed, which GoogleTest does before it calls SetUp, so
    // it holds the settings from before the test. Moving the read into SetUp after
    // setFormatSettings would make TearDown restore the test's own separators.
    TFormatSettings FSaved = FormatSettings();
};

// Runs the callback between append and post, so it writes into the new record. Fields the callback
// leaves alone stay unset; passing an empty callback is how a row of nulls is made.
void appendRow(TDataSet& ds, const std::function<void()>& setFields) {
    ds.append();
    setFields();
    ds.post();
}

// The hourly-sales staging table the uploads convert.
void makeHourlyStaging(TDataSet& ds) {
    ds.setFieldDefs({{"Business Day", ftDate},
                     {"Order Hour", ftInteger},
                     {"Store Code", ftString, 10},
                     {"Order Count", ftInteger},
                     {"Net Sales", ftCurrency},
                     {"Void Count", ftInteger},
                     {"Discount Amount", ftCurrency}});
    ds.open();
}

// Varies just the columns the expected text depends on. A null QString as the store leaves that
// row without a store code.
void appendHourly(TDataSet& ds, int hour, const QString& store, int orders, double net) {
    appendRow(ds, [&] {
        ds.fieldByName("Business Day").setAsDateTime(EncodeDate(2015, 3, 7));
        ds.fieldByName("Order Hour").setAsInteger(hour);
        ds.fieldByName("Store Code").setAsString(store);
        ds.fieldByName("Order Count").setAsInteger(orders);
        ds.fieldByName("Net Sales").setAsFloat(net);
        ds.fieldByName("Void Count").setAsInteger(0);
        ds.fieldByName("Discount Amount").setAsFloat(0);
    });
}

TEST_F(Converter, HourlyStagingRowsHaveTheRecordFormat) {
    TDataSet ds;
    makeHourlyStaging(ds);
    appendHourly(ds, 14, QStringLiteral("S042"), 12, 345.6);
    // The null store makes the whole "Store Code" member disappear from the second object instead
    // of appearing as null or "". Currency values come out as quoted text padded to two decimals,
    // so 345.6 becomes "345.60" and 0 becomes "0.00", while the counts stay bare numbers.
    appendHourly(ds, 15, QString(), 3, 1234.5);
    const std::string expected =
        R"([{"Business Day":"2015-03-07","Order Hour":14,"Store Code":"S042",)"
        R"("Order Count":12,"Net Sales":"345.60","Void Count":0,"Discount Amount":"0.00"},)"
        R"({"Business Day":"2015-03-07","Order Hour":15,)"
        R"("Order Count":3,"Net Sales":"1234.50","Void Count":0,"Discount Amount":"0.00"}])";
    EXPECT_EQ(wire(CreateConverter()->DataSet()->Source(&ds)->AsJSONArray()), expected);
    EXPECT_EQ(direct(CreateConverter()->DataSet()->Source(&ds)), expected);
}

TEST_F(Converter, EachRecordWritesItsOwnDate) {
    TDataSet ds;
    ds.setFieldDefs({{"Business Day", ftDate}, {"Hour", ftInteger}});
    ds.open();
    int hour = 0;
    // The days repeat, change and then go back, so a date text wrongly carried over from an
    // earlier record would show. The last value is noon on 7 March: its added half day must not
    // alter the date written.
    for (const TDateTime day : {EncodeDate(2015, 3, 7), EncodeDate(2015, 3, 7),
                                EncodeDate(2015, 3, 8), EncodeDate(2015, 3, 7) + 0.5}) {
        appendRow(ds, [&] {
            ds.field(0).setAsDateTime(day);
            ds.field(1).setAsInteger(hour++);
        });
    }
    const std::string expected =
        R"([{"Business Day":"2015-03-07","Hour":0},{"Business Day":"2015-03-07","Hour":1},)"
        R"({"Business Day":"2015-03-08","Hour":2},{"Business Day":"2015-03-07","Hour":3}])";
    EXPECT_EQ(wire(CreateConverter()->DataSet()->Source(&ds)->AsJSONArray()), expected);
    EXPECT_EQ(direct(CreateConverter()->DataSet()->Source(&ds)), expected);
}

// One amount, the decimal separator in force and the text expected for the pair.
struct CurrencyCase {
    double amount;
    QChar separator;
    const char* text;
};

class CurrencyTexts : public Converter, public testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyTexts, FollowThePatternAndTheRegionalSeparator) {
    // Replaces the point set by SetUp before anything is converted; TearDown still restores the
    // saved settings.
    setFormatSettings({GetParam().separator, QLatin1Char(':')});
    TDataSet ds;
    ds.setFieldDefs({{"Amount", ftCurrency}});
    ds.open();
    appendRow(ds, [&] { ds.field(0).setAsFloat(GetParam().amount); });
    const std::optional<TJSONValue> record = CreateConverter()->DataSet(&ds)->AsJSONObject();
    ASSERT_TRUE(record);
    // Compares against a JSON string, so an amount written as a bare number would fail even if its
    // digits matched.
    EXPECT_EQ((*record)["Amount"], ordered_json(GetParam().text));
}

// The cases pin two to four decimals: 0 is padded to "0.00", 0.125 keeps three and 2.0001 keeps
// four. For the halves, 0.03125 is 312.5 ten-thousandths and goes down to the even 312, while
// 0.09375 is 937.5 and goes up to the even 938.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyTexts,
    testing::Values(CurrencyCase{0, '.', "0.00"}, CurrencyCase{1234.5, '.', "1234.50"},
                    CurrencyCase{0.125, '.', "0.125"}, CurrencyCase{-3, '.', "-3.00"},
                    CurrencyCase{2.0001, '.', "2.0001"}, CurrencyCase{1234.5, ',', "1234,50"},
                    CurrencyCase{-0.5, ',', "-0,50"},
                    // exact binary halves of a ten-thousandth round to even
                    CurrencyCase{0.03125, '.', "0.0312"}, CurrencyCase{0.09375, '.', "0.0938"}),
    namedBy([](const CurrencyCase& c) {
        // 1234.5 occurs with both separators, so the suffix is needed to keep the test names
        // unique, as GoogleTest requires.
        return caseName(c.amount) + (c.separator == u'.' ? "_point" : "_comma");
    }));

TEST_F(Converter, DatesTimesAndNullsPerType) {
    TDataSet ds;
    ds.setFieldDefs({{"Day", ftDate},
                     {"Moment", ftDateTime},
                     {"Clock", ftTime},
                     {"Stamp", ftTimeStamp},
                     {"Text", ftString},
                     {"Memo", ftMemo},
                     {"Small", ftSmallint},
                     {"Big", ftLargeint},
                     {"Real", ftFloat},
                     {"Single", ftSingle},
                     {"Bcd", ftFMTBcd},
                     {"Money", ftCurrency},
                     {"Short", ftShortint},
                     {"Wide", ftWideString}});
    ds.open();
    // The 750 milliseconds are there to be dropped: the expected texts end at second 09 and are
    // not rounded up to 10.
    const TDateTime moment = EncodeDateTime(2015, 3, 7, 14, 5, 9, 750);
    appendRow(ds, [&] {
        ds.fieldByName("Day").setAsDateTime(moment);
        ds.fieldByName("Moment").setAsDateTime(moment);
        ds.fieldByName("Clock").setAsDateTime(moment);
        ds.fieldByName("Stamp").setAsDateTime(moment);
        ds.fieldByName("Text").setAsString(QStringLiteral("x/y"));
        ds.fieldByName("Memo").setAsString(QString());
        ds.fieldByName("Small").setAsInteger(-7);
        // This is 2^53 + 1, which a double cannot hold. A detour through floating point would give
        // 9007199254740992 and fail the comparison.
        ds.fieldByName("Big").setAsLargeInt(9007199254740993LL);
        ds.fieldByName("Real").setAsFloat(12.5);
        ds.fieldByName("Single").setAsFloat(3);
        ds.fieldByName("Bcd").setAsFloat(0.1);
        ds.fieldByName("Money").setAsFloat(7);
        ds.fieldByName("Short").setAsInteger(5);
        ds.fieldByName("Wide").setAsString(QStringLiteral("\u00E9"));
    });
    // A row with nothing set shows how null is written for each type: text and memo members are
    // left out, dates, times, currency and FMTBcd become null, and the integer, float and single
    // fields become 0.
    appendRow(ds, [] {});
    auto converter = CreateConverter()->DataSet(&ds);
    ds.first();
    EXPECT_EQ(wire(converter->AsJSONObject()),
              R"({"Day":"2015-03-07","Moment":"2015-03-07 14:05:09","Clock":"14:05:09",)"
              R"("Stamp":"14:05:09","Text":"x\/y","Small":-7,"Big":9007199254740993,)"
              R"("Real":12.5,"Single":3,"Bcd":0.1,"Money":"7.00","Short":5,"Wide":"\u00E9"})");
    ds.next();
    EXPECT_EQ(wire(converter->AsJSONObject()),
              R"({"Day":null,"Moment":null,"Clock":null,"Stamp":null,"Small":0,"Big":0,)"
              R"("Real":0,"Single":0,"Bcd":null,"Money":null,"Short":0})");

    EXPECT_EQ(direct(converter), wire(converter->AsJSONArray()));

    // The same converter is used again after the change, so separators must be picked up at
    // conversion time and not stored when it was created.
    setFormatSettings({QLatin1Char(','), QLatin1Char('.')});
    EXPECT_EQ(direct(converter), wire(converter->AsJSONArray()));
    ds.first();
    const std::optional<TJSONValue> regional = converter->AsJSONObject();
    ASSERT_TRUE(regional);
    // The time separator reaches the plain time field, giving 14.05.09, but the date-time text
    // keeps its colons. Real is a JSON number, so the decimal comma does not touch it.
    EXPECT_EQ((*regional)["Clock"], "14.05.09");
    EXPECT_EQ((*regional)["Moment"], "2015-03-07 14:05:09");
    EXPECT_EQ((*regional)["Real"], 12.5);
}

TEST_F(Converter, EmptyClosedAndMissingSources) {
    TDataSet ds;
    ds.setFieldDefs({{"Name", ftString}});
    auto converter = CreateConverter()->DataSet(&ds);
    // A closed dataset and an open one without records both give no value; in particular the array
    // form does not give []. Having no dataset at all is an error instead, as the checks further
    // down show.
    EXPECT_FALSE(converter->AsJSONObject());
    EXPECT_FALSE(converter->AsJSONArray());
    ds.open();
    EXPECT_FALSE(converter->AsJSONObject());
    EXPECT_FALSE(converter->AsJSONArray());
    EXPECT_EQ(direct(converter), "<no value>");

    try {
        CreateConverter()->DataSet()->AsJSONArray();
        FAIL() << "no error without a source";
    } catch (const EDataSetJSONConverterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("DataSet Uninformed!"));
    }
    // An explicit null pointer counts as a missing source, and the exception comes when the
    // conversion is requested.
    EXPECT_THROW(CreateConverter()->DataSet(nullptr)->AsJSONObject(),
                 EDataSetJSONConverterException);
}

TEST_F(Converter, ArrayWalksEveryRecordAndKeepsTheCursor) {
    TDataSet ds;
    ds.setFieldDefs({{"N", ftInteger}});
    ds.open();
    for (int i = 1; i <= 5; ++i)
        appendRow(ds, [&] { ds.field(0).setAsInteger(i); });
    // From record 1, two steps forward put the cursor on record 3. AsJSONObject converts that
    // record alone, while the array forms start again from record 1 and must afterwards bring the
    // cursor back to 3.
    ds.first();
    ds.next();
    ds.next();
    auto converter = CreateConverter()->DataSet(&ds);
    EXPECT_EQ(wire(converter->AsJSONObject()), R"({"N":3})");
    EXPECT_EQ(wire(converter->AsJSONArray()), R"([{"N":1},{"N":2},{"N":3},{"N":4},{"N":5}])");
    EXPECT_EQ(ds.field(0).asInteger(), 3);
    EXPECT_EQ(direct(converter), R"([{"N":1},{"N":2},{"N":3},{"N":4},{"N":5}])");
    EXPECT_EQ(ds.field(0).asInteger(), 3);
}

class UnconvertedTypes : public Converter, public testing::WithParamInterface<TFieldType> {};

TEST_P(UnconvertedTypes, StopTheConversionAndRestoreTheCursor) {
    TDataSet ds;
    // The odd field is left null in all three rows, so the error has to come from its type and not
    // from a value.
    ds.setFieldDefs({{"N", ftInteger}, {"Odd Field", GetParam()}});
    ds.open();
    for (int i = 1; i <= 3; ++i)
        appendRow(ds, [&] { ds.field(0).setAsInteger(i); });
    ds.first();
    ds.next();
    auto converter = CreateConverter()->DataSet(&ds);
    // Form 0 converts the current record, form 1 builds the array tree and form 2 streams the
    // array. The array forms meet the odd field on record 1 already, so the check for 2 below
    // proves that the cursor is put back even when an exception cuts the walk short.
    for (const int form : {0, 1, 2}) {
        try {
            if (form == 0)
                converter->AsJSONObject();
            else if (form == 1)
                converter->AsJSONArray();
            else
                direct(converter);
            // ADD_FAILURE records the failure and carries on, so the cursor check and the
            // remaining forms still run; FAIL would leave the test here.
            ADD_FAILURE() << "no error for " << fieldTypeName(GetParam()).toStdString();
        } catch (const EDataSetJSONConverterException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cannot find type for field Odd Field"));
        }
        EXPECT_EQ(ds.field(0).asInteger(), 2);
    }
}

// Neighbouring types can differ: ftBCD and ftFixedChar are refused here, although ftFMTBcd and
// ftString are converted in the tests above.
INSTANTIATE_TEST_SUITE_P(Cases, UnconvertedTypes,
                         testing::Values(ftBoolean, ftAutoInc, ftWord, ftBCD, ftBlob, ftUnknown,
                                         ftGuid, ftFixedChar, ftExtended, ftLongWord),
                         namedBy([](TFieldType type) {
                             return fieldTypeName(type).toStdString();
                         }));

// Covers how the origin text of a dataset field decides whether its nested records become an
// array, an object or nothing. Plain starts without an origin, so its row "hidden" must not turn
// up in the output.
TEST_F(Converter, NestedKindsFromOrigin) {
    TDataSet ds;
    ds.setFieldDefs({{"Name", ftString},
                     {"Lines", ftDataSet, 0, {{"Item", ftString}, {"Qty", ftInteger}}},
                     {"Head", ftDataSet, 0, {{"Item", ftString}}},
                     {"Plain", ftDataSet, 0, {{"Item", ftString}}}});
    ds.fieldByName("Lines").setOrigin(QStringLiteral(" jsonarray "));
    ds.fieldByName("Head").setOrigin(QStringLiteral("JSONObject"));
    ds.open();
    for (const char* name : {"first", "second"}) {
        appendRow(ds, [&] {
            ds.fieldByName("Name").setAsString(QString::fromLatin1(name));
            TDataSet* lines = ds.fieldByName("Lines").nestedDataSet();
            // Nested rows are added while the parent record is still being inserted, which ties
            // them to that parent: each order of names below appears under its own record.
            appendRow(*lines, [&] {
                lines->field(0).setAsString(QString::fromLatin1(name) + "-a");
                lines->field(1).setAsInteger(1);
            });
            // Qty is left unset here, which is why the expected text shows "Qty":0 for the second
            // line.
            appendRow(*lines, [&] { lines->field(0).setAsString(QString::fromLatin1(name)); });
            TDataSet* plain = ds.fieldByName("Plain").nestedDataSet();
            appendRow(*plain, [&] { plain->field(0).setAsString(QStringLiteral("hidden")); });
        });
    }
    // After the loop the cursor stands on the second record, so this row belongs to "second". The
    // first record has an empty Head, and its member is left out of the expected text.
    TDataSet* head = ds.fieldByName("Head").nestedDataSet();
    appendRow(*head, [&] { head->field(0).setAsString(QStringLiteral("top")); });

    const std::string expected =
        R"([{"Name":"first","Lines":[{"Item":"first-a","Qty":1},{"Item":"first","Qty":0}]},)"
        R"({"Name":"second","Lines":[{"Item":"second-a","Qty":1},{"Item":"second","Qty":0}],)"
        R"("Head":{"Item":"top"}}])";
    EXPECT_EQ(wire(CreateConverter()->DataSet(&ds)->AsJSONArray()), expected);
    EXPECT_EQ(direct(CreateConverter()->DataSet(&ds)), expected);

    struct KindCase {
        const char* origin;
        int kind;
    };
    // The kinds are 2 for an array, 1 for an object and 0 for neither. Case and surrounding white
    // space, including tab and newline, do not matter, but a space inside the word does: "JSON
    // Array" gives 0.
    for (const KindCase& c :
         {KindCase{"", 0}, KindCase{" jsonarray ", 2}, KindCase{"JSONOBJECT", 1},
          KindCase{"unknown", 0}, KindCase{"JSON Array", 0}, KindCase{"\tJsonObject\n", 1}}) {
        ds.close();
        ds.fieldByName("Plain").setOrigin(QString::fromLatin1(c.origin));
        EXPECT_EQ(NestedJSONKind(ds.fieldByName("Plain")), c.kind) << c.origin;
    }
}

// A dataset that reports its destruction.
class WatchedDataSet : public TDataSet {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the dataset. The flag is
    // set on destruction and not cleared again, so a test that reuses it has to reset it first.
    explicit WatchedDataSet(bool& destroyed) : FDestroyed(destroyed) {}
    ~WatchedDataSet() override { FDestroyed = true; }

private:
    bool& FDestroyed;
};

TEST_F(Converter, OwnershipOfTheSourceDataSet) {
    bool firstGone = false;
    bool secondGone = false;
    // Declared after the flags, so it is destroyed before the flag it writes to. It lives until
    // the end of the test, and therefore cannot be what sets secondGone in the checks below.
    WatchedDataSet borrowed(secondGone);
    {
        auto converter = TDataSetConverter::Create();
        converter->Source(new WatchedDataSet(firstGone), true);
        EXPECT_TRUE(converter->OwnsDataSet());
        converter->Source(nullptr, false);
        EXPECT_TRUE(firstGone); // an owned source is destroyed when replaced
        // Source with one argument leaves the ownership flag as the last call set it, here false.
        // After an owning call the same line would hand this stack object to the converter to
        // delete.
        converter->Source(&borrowed);
        EXPECT_FALSE(converter->OwnsDataSet());
    }
    EXPECT_FALSE(secondGone);

    firstGone = false;
    std::weak_ptr<IDataSetConverter> watch;
    {
        IDataSetConverterPtr converter =
            CreateConverter()->DataSet(new WatchedDataSet(firstGone), true);
        watch = converter;
        auto* replacement = new WatchedDataSet(secondGone);
        // No flag is passed, yet the replacement is owned, because the true given to DataSet above
        // still applies. The old dataset goes at once and the new one goes with the converter.
        converter->Source(replacement);
        EXPECT_TRUE(std::static_pointer_cast<TDataSetConverter>(converter)->OwnsDataSet());
        EXPECT_TRUE(firstGone);
        EXPECT_FALSE(secondGone);
    }
    EXPECT_TRUE(secondGone);
    // An expired weak pointer shows that the chained calls left no extra shared reference, such as
    // a converter holding on to itself.
    EXPECT_TRUE(watch.expired());
}

TEST_F(Converter, DateFormatsAndParsers) {
    EXPECT_EQ(FormatJSONDate(EncodeDate(2015, 3, 7)), QStringLiteral("2015-03-07"));
    EXPECT_EQ(FormatJSONDate(EncodeDate(987, 12, 31)), QStringLiteral("0987-12-31"));
    // The time is cut and not rounded: 999 milliseconds past 05:59 still gives 04:05:59.
    EXPECT_EQ(FormatJSONDateTime(EncodeDateTime(2015, 3, 7, 4, 5, 59, 999)),
              QStringLiteral("2015-03-07 04:05:59"));
    // A number too large to be a date and a NaN must raise an error and not yield some text.
    EXPECT_THROW(FormatJSONDate(1e10), EConvertError);
    EXPECT_THROW(FormatJSONDateTime(std::nan("")), EConvertError);

    EXPECT_EQ(ParseJSONDate(QStringLiteral("2015-03-07")), EncodeDate(2015, 3, 7));
    // The parsers accept other separators than the formatters write, whatever the regional
    // settings: slashes in a date, and full stops in a time although the colon is in force.
    EXPECT_EQ(ParseJSONDate(QStringLiteral("2015/03/07")), EncodeDate(2015, 3, 7));
    EXPECT_EQ(ParseJSONTime(QStringLiteral("14.05.09")), EncodeTime(14, 5, 9, 0));
    // Either T or a space may divide date and time. The fraction and the Z are ignored, so the
    // result is 14:05:09 with no shift for a time zone.
    EXPECT_EQ(ParseJSONDateTime(QStringLiteral("2015-03-07T14:05:09.750Z")),
              EncodeDateTime(2015, 3, 7, 14, 5, 9, 0));
    // The rejected texts cover a month out of range, a day that February lacks, a letter among the
    // digits, a missing part, an empty text and a year of two digits.
    for (const char* bad : {"2015-13-07", "2015-02-30", "2015-0a-07", "2015-03", "", "15-3-7"})
        EXPECT_THROW(ParseJSONDate(QString::fromLatin1(bad)), EConvertError) << bad;
    for (const char* bad : {"25:00:00", "12:60:00", "12:00", "1 :00:00"})
        EXPECT_THROW(ParseJSONTime(QString::fromLatin1(bad)), EConvertError) << bad;
    EXPECT_THROW(ParseJSONDateTime(QStringLiteral("2015-03-07")), EConvertError);
}

// JSON to dataset

TEST_F(Converter, ObjectBecomesOneRecordByExactNames) {
    TDataSet ds;
    ds.setFieldDefs({{"Name", ftString}, {"Qty", ftInteger}, {"Note", ftString}});
    ds.open();
    // Names are matched with regard to case, so "note" does not fill Note. A member without a
    // matching field is skipped without an error, and the record is still posted.
    const ordered_json object = {{"Name", "Bolt"}, {"Qty", 3}, {"note", "ignored"}};
    CreateConverter()->JSON(&object)->ToDataSet(&ds);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.state(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds.fieldByName("Name").asString(), QStringLiteral("Bolt"));
    EXPECT_EQ(ds.fieldByName("Qty").asInteger(), 3);
    EXPECT_TRUE(ds.fieldByName("Note").isNull());
}

TEST_F(Converter, MemberValuesPerFieldType) {
    struct Case {
        TFieldType type;
        ordered_json value;
        QString expected; // the field's text afterwards; "<null>" for a null field
    };
    const TDateTime day = EncodeDate(2015, 3, 7);
    // Integer fields are lenient: text such as "42" and the whole number 42.0 are taken, while
    // fractions, words, null, true and out-of-range text become 0. Text fields write null and true
    // out as words, and an array gives a memo an empty text that is not null. Date and timestamp
    // fields are where a JSON null leaves the field null.
    const std::vector<Case> cases = {
        {ftInteger, "42", "42"},
        {ftInteger, 42, "42"},
        {ftInteger, 4.5, "0"},
        {ftInteger, 42.0, "42"},
        {ftInteger, "forty", "0"},
        {ftInteger, nullptr, "0"},
        {ftInteger, true, "0"},
        {ftInteger, "99999999999", "0"},
        {ftSmallint, "-12", "-12"},
        {ftLargeint, "9007199254740993", "9007199254740993"},
        {ftLargeint, ordered_json::object(), "0"},
        {ftString, nullptr, "null"},
        {ftString, true, "true"},
        {ftString, 12.5, "12.5"},
        {ftString, 123456789012345LL, "123456789012345"},
        {ftString, "A/B \u00E9", "A/B \u00E9"},
        {ftMemo, ordered_json::array({1}), ""},
        {ftFloat, 12.5, "12.5"},
        {ftFloat, 7, "7"},
        {ftCurrency, 2.0001, "2.0001"},
        {ftDate, "2015-03-07", QString::number(day)},
        {ftDate, "2015/03/07", QString::number(day)},
        {ftDate, nullptr, "<null>"},
        {ftDateTime, "2015-03-07 14:05:09",
         QString::number(EncodeDateTime(2015, 3, 7, 14, 5, 9, 0), 'g', 17)},
        {ftTime, "14.05.09", QString::number(EncodeTime(14, 5, 9, 0), 'g', 17)},
        {ftTimeStamp, nullptr, "<null>"},
    };
    for (const Case& c : cases) {
        TDataSet ds;
        ds.setFieldDefs({{"F", c.type}});
        ds.open();
        const ordered_json object = {{"F", c.value}};
        CreateConverter()->JSON(&object)->ToDataSet(&ds);
        // Text is formatted to match how the expected value was made: QString::number uses six
        // digits by default, which the date cases rely on, while values with a time use 17, enough
        // to tell any two doubles apart.
        const TField& f = ds.field(0);
        QString actual;
        if (f.isNull())
            actual = QStringLiteral("<null>");
        else if (c.type == ftDate || c.type == ftDateTime || c.type == ftTime)
            actual = QString::number(f.asDateTime(), 'g', c.type == ftDate ? 6 : 17);
        else if (c.type == ftFloat || c.type == ftCurrency)
            actual = QString::number(f.asFloat(), 'g', 15);
        else
            actual = f.asString();
        EXPECT_EQ(actual, c.expected)
            << fieldTypeName(c.type).toStdString() << " " << c.value.dump();
    }
}

TEST_F(Converter, NumberTextUsesTheRegionalSeparator) {
    setFormatSettings({QLatin1Char(','), QLatin1Char(':')});
    TDataSet ds;
    ds.setFieldDefs({{"Text", ftString}, {"Int", ftInteger}});
    ds.open();
    // A number stored in a text field takes the decimal comma, giving "1234,5". The fraction 2.5
    // still ends as 0 in an integer field.
    const ordered_json object = {{"Text", 1234.5}, {"Int", 2.5}};
    CreateConverter()->JSON(&object)->ToDataSet(&ds);
    EXPECT_EQ(ds.field(0).asString(), QStringLiteral("1234,5"));
    EXPECT_EQ(ds.field(1).asInteger(), 0);
}

TEST_F(Converter, BadValuesRaiseAndLeaveTheRecordOpen) {
    struct Case {
        TFieldType type;
        ordered_json value;
    };
    // Floating-point, currency and FMTBcd fields are strict where integer fields are lenient: even
    // numeric text or null raises an error instead of becoming 0.
    const std::vector<Case> invalidCasts = {{ftFloat, "12.5"},
                                            {ftCurrency, "2.00"},
                                            {ftSingle, nullptr},
                                            {ftFMTBcd, ordered_json::object()}};
    for (const Case& c : invalidCasts) {
        TDataSet ds;
        ds.setFieldDefs({{"Name", ftString}, {"F", c.type}});
        ds.open();
        const ordered_json object = {{"Name", "kept"}, {"F", c.value}};
        EXPECT_THROW(CreateConverter()->JSON(&object)->ToDataSet(&ds), EInvalidCast)
            << c.value.dump();
        // The failed record is neither posted nor cancelled. Name was assigned before F raised the
        // error, so its value is still there, and a caller that catches the exception must finish
        // or discard the insert.
        EXPECT_EQ(ds.state(), TDataSetState::dsInsert);
        EXPECT_EQ(ds.field(0).asString(), QStringLiteral("kept"));
        EXPECT_EQ(ds.recordCount(), 0);
    }
    // The number 20150307 is not taken as a date despite its digits, and a date-time field refuses
    // a text without a time.
    const std::vector<Case> badDates = {{ftDate, "2015-13-07"},
                                        {ftDate, 20150307},
                                        {ftTime, "25:00:00"},
                                        {ftDateTime, "2015-03-07"}};
    for (const Case& c : badDates) {
        TDataSet ds;
        ds.setFieldDefs({{"F", c.type}});
        ds.open();
        const ordered_json object = {{"F", c.value}};
        EXPECT_THROW(CreateConverter()->JSON(&object)->ToDataSet(&ds), EConvertError)
            << c.value.dump();
    }
}

TEST_F(Converter, UnconvertedTypeFailsOnlyWithAMember) {
    TDataSet ds;
    ds.setFieldDefs({{"Name", ftString}, {"Flag", ftBoolean}});
    ds.open();
    // Import looks at a field's type when the JSON has a member for it, so a Boolean column does
    // no harm while absent from the object. Export differs: there the type alone raises the error,
    // even for a null field.
    const ordered_json without = {{"Name", "a"}};
    CreateConverter()->JSON(&without)->ToDataSet(&ds);
    EXPECT_EQ(ds.recordCount(), 1);
    const ordered_json with = {{"Name", "b"}, {"Flag", true}};
    try {
        CreateConverter()->JSON(&with)->ToDataSet(&ds);
        FAIL() << "no error for a Boolean field";
    } catch (const EDataSetJSONConverterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot find type for field Flag"));
    }
}

TEST_F(Converter, ArraysFlattenAndStopAtTheFirstBadElement) {
    TDataSet ds;
    ds.setFieldDefs({{"N", ftInteger}});
    ds.open();
    // The inner array is unpacked into the same dataset and the empty one adds nothing, so four
    // elements give three records.
    const ordered_json rows = ordered_json::parse(R"([{"N":1},{"N":2},[{"N":3}],[]])");
    CreateConverter()->JSON(&rows)->ToDataSet(&ds);
    ASSERT_EQ(ds.recordCount(), 3);
    for (int n = 1; n <= 3; ++n, ds.next()) {
        if (n == 1)
            ds.first();
        EXPECT_EQ(ds.field(0).asInteger(), n);
    }

    // Import is not undone on failure: the record with 4 is already posted when the 5 raises the
    // error, and the 6 is not reached. That gives 3 + 1 = 4 records.
    const ordered_json bad = ordered_json::parse(R"([{"N":4},5,{"N":6}])");
    EXPECT_THROW(CreateConverter()->JSON(&bad)->ToDataSet(&ds), EInvalidCast);
    EXPECT_EQ(ds.recordCount(), 4);

    // Builds 5000 arrays inside one another. Such depth must end in the converter's own exception,
    // so nesting has a limit.
    std::string deepText(5000, '[');
    deepText += std::string(5000, ']');
    const ordered_json deep = ordered_json::parse(deepText);
    EXPECT_THROW(CreateConverter()->JSON(&deep)->ToDataSet(&ds), EDataSetJSONConverterException);
}

TEST_F(Converter, SourcesAndTheirErrors) {
    TDataSet ds;
    ds.setFieldDefs({{"N", ftInteger}});
    ds.open();
    const ordered_json object = {{"N", 1}};
    const ordered_json array = ordered_json::parse(R"([{"N":2},{"N":3}])");
    // The later source replaces the earlier one and is not added to it: one record from the
    // object, not three from both.
    CreateConverter()->JSON(&array)->Source(&object)->ToDataSet(&ds);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(0).asInteger(), 1);

    try {
        CreateConverter()->JSON()->ToDataSet(&ds);
        FAIL() << "no error without a source";
    } catch (const EDataSetJSONConverterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("JSON Value Uninformed!"));
    }
    const ordered_json number = 5;
    // The error comes from setting the source, before any ToDataSet call, because a bare number is
    // neither an object nor an array.
    EXPECT_THROW(CreateConverter()->JSON(&number), EInvalidCast);
    // A null target is accepted and nothing is converted, unlike a missing source, which raises an
    // error.
    CreateConverter()->JSON(&object)->ToDataSet(nullptr);
    EXPECT_EQ(ds.recordCount(), 1);

    // Owned sources are deleted with the converter (the sanitizer build checks for leaks).
    auto converter = CreateConverter()->JSON(new ordered_json(object), true);
    // As with datasets, ownership carries over to sources set without a flag. These must therefore
    // be heap copies, since the converter deletes them. Just the last one is converted, which
    // raises the count from 1 to 2.
    converter->Source(new ordered_json(array));
    converter->Source(new ordered_json(object));
    converter->ToDataSet(&ds);
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(Converter, NestedRecordsRoundTrip) {
    const auto makeOrders = [](TDataSet& ds) {
        ds.setFieldDefs({{"Order", ftInteger},
                         {"Lines", ftDataSet, 0, {{"Item", ftString}, {"Price", ftFloat}}},
                         {"Customer", ftDataSet, 0, {{"Name", ftString}}}});
        ds.fieldByName("Lines").setOrigin(QStringLiteral("JSONArray"));
        ds.fieldByName("Customer").setOrigin(QStringLiteral("JSONObject"));
        ds.open();
    };
    // The second order has no Customer, so its nested dataset stays empty and the member is left
    // out again on export. That, and the price written as 2 and not 2.0, is what lets the result
    // match the input character for character.
    const std::string text =
        R"([{"Order":1,"Lines":[{"Item":"a","Price":1.5},{"Item":"b","Price":2}],)"
        R"("Customer":{"Name":"Ann"}},{"Order":2,"Lines":[{"Item":"c","Price":0.25}]}])";
    TDataSet ds;
    makeOrders(ds);
    const ordered_json rows = ordered_json::parse(text);
    CreateConverter()->JSON(&rows)->ToDataSet(&ds);
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(wire(CreateConverter()->DataSet(&ds)->AsJSONArray()), text);

    TDataSet wrong;
    makeOrders(wrong);
    // With nlohmann's brace rules, a list of pairs that start with a string becomes an object, so
    // Lines holds {"Item":"x"}. A field whose origin asks for an array refuses it and does not
    // treat it as a single line.
    const ordered_json notAnArray = {{"Order", 3}, {"Lines", {{"Item", "x"}}}};
    EXPECT_THROW(CreateConverter()->JSON(&notAnArray)->ToDataSet(&wrong), EInvalidCast);
}

} // namespace
