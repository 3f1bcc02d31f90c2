/*
 * Tests the dataset that keeps records in memory, along with its fields and the currency type. The
 * common path is to give field definitions, open, append, set fields and post; definitions can't
 * change while the dataset is open, and fields can be written only during an insert or edit.
 * Conversion tests send single values through a dataset of one field, under separators that are
 * set before each test and restored after it because the settings are global. The remaining tests
 * follow the cursor and state through edits, deletes and searches, and check nested datasets that
 * belong to single records.
 */
#include "DataSet.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Leaves the dataset open and browsing, on the last record. Names fit the size of 5 up to row 9;
// row-10 would be cut to row-1. Amounts are 1.5 times the Id, so row 2 holds 3.00.
void fill(TDataSet& ds, int rows) {
    ds.setFieldDefs({{"Id", ftInteger}, {"Name", ftString, 5}, {"Amount", ftCurrency}});
    ds.open();
    for (int i = 1; i <= rows; ++i) {
        ds.append();
        ds.fieldByName("Id").setAsInteger(i);
        ds.fieldByName("Name").setAsString(QStringLiteral("row-%1").arg(i));
        ds.fieldByName("Amount").setAsFloat(i * 1.5);
        ds.post();
    }
}

} // namespace

TEST(DataSet, AppendWalkAndCutText) {
    TDataSet ds;
    fill(ds, 3);
    EXPECT_EQ(ds.recordCount(), 3);
    // Filling leaves the cursor on the last record, so the walk has to go back to the start.
    ds.first();
    int seen = 0;
    while (!ds.eof()) {
        ++seen;
        // The counter is also the expected Id, so a record skipped, repeated or out of order fails
        // here.
        EXPECT_EQ(ds.fieldByName("Id").asInteger(), seen);
        EXPECT_EQ(ds.fieldByName("Name").asString(), QStringLiteral("row-%1").arg(seen).left(5));
        ds.next();
    }
    EXPECT_EQ(seen, 3);
}

TEST(DataSet, BookmarkSurvivesWalkAndDiesWithItsRecord) {
    TDataSet ds;
    fill(ds, 5);
    ds.first();
    ds.next();
    ds.next();
    // Two moves from the first record put the bookmark on Id 3.
    TBookmark mark = ds.getBookmark();
    ds.last();
    ASSERT_TRUE(ds.bookmarkValid(mark));
    ds.gotoBookmark(mark);
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);
    // Deleting moves the cursor to the record that followed, Id 4. The bookmark doesn't pass to
    // that record, though it now stands in the same place.
    ds.remove();
    EXPECT_FALSE(ds.bookmarkValid(mark));
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 4);
    EXPECT_THROW(ds.gotoBookmark(mark), EDatabaseError);
}

TEST(DataSet, EditCancelAndClosedErrors) {
    TDataSet ds;
    fill(ds, 1);
    ds.edit();
    ds.fieldByName("Id").setAsInteger(42);
    // Cancel brings back the value from before the edit and returns to browsing, where the next
    // write to a field raises.
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 1);
    EXPECT_THROW(ds.fieldByName("Id").setAsInteger(7), EDatabaseError);
    ds.close();
    // A closed dataset still answers this question, whereas moving the cursor raises.
    EXPECT_FALSE(ds.hasCurrentRecord());
    EXPECT_THROW(ds.first(), EDatabaseError);
}

// A dataset given its own fields again, or those it had before, keeps the field objects;
// each time it is as if the fields were new: no records, no origin, the given structure.
TEST(DataSet, FieldsGivenAgainAreAsNew) {
    TDataSet ds;
    fill(ds, 2);
    TField* id = &ds.fieldByName("Id");
    // Sets something beyond the structure, so that an origin left over on a kept field object
    // would show.
    id->setOrigin(QStringLiteral("JSONObject"));
    ds.close();
    const std::vector<TFieldDef> first = ds.fieldDefs();
    // This and the next list differ only in the size of Name, 8 against 9, so a comparison by name
    // and type alone would take them for the same.
    const std::vector<TFieldDef> second{{"Day", ftDate}, {"Name", ftString, 8}};
    const std::vector<TFieldDef> third{{"Day", ftDate}, {"Name", ftString, 9}};
    // Needs the dataset closed with its definitions just given, and closes it again so that the
    // next ones are accepted. The posted record is left behind on purpose: the following round
    // must start with none.
    const auto expectFields = [&](const std::vector<TFieldDef>& defs) {
        ASSERT_EQ(ds.fieldCount(), static_cast<int>(defs.size()));
        for (int i = 0; i < ds.fieldCount(); ++i) {
            EXPECT_EQ(ds.field(i).name(), defs[static_cast<size_t>(i)].Name);
            EXPECT_EQ(ds.field(i).dataType(), defs[static_cast<size_t>(i)].DataType);
            EXPECT_EQ(ds.field(i).size(), defs[static_cast<size_t>(i)].Size);
            EXPECT_EQ(ds.field(i).index(), i);
            EXPECT_TRUE(ds.field(i).origin().isEmpty());
        }
        ds.open();
        EXPECT_EQ(ds.recordCount(), 0);
        ds.append();
        // Eleven characters are more than any size used here, so the stored text shows which size
        // is in force: 5 gives abcde, 8 gives abcdefgh.
        ds.field(1).setAsString(QStringLiteral("abcdefghijk"));
        ds.post();
        EXPECT_EQ(ds.field(1).asString(), QStringLiteral("abcdefghijk").left(ds.field(1).size()));
        ds.close();
    };
    // Covers the same fields given twice running, then a return to them after others were in use.
    for (const auto& defs : {first, first, second, first}) {
        ds.setFieldDefs(defs);
        expectFields(defs);
    }
    EXPECT_EQ(&ds.fieldByName("Id"), id) << "the first fields' objects are kept";
    // Goes back to earlier fields after more than one change; here the structure and contents are
    // checked, not the identity of the objects.
    for (const auto& defs : {second, third, second, first}) {
        ds.setFieldDefs(defs);
        expectFields(defs);
    }
    // Names that differ only in letter case count as duplicates. The refused call leaves the
    // dataset closed and able to open.
    EXPECT_THROW(ds.setFieldDefs({{"A", ftInteger}, {"a", ftString}}), EDatabaseError);
    ds.open();
    // While open, even definitions it has already accepted are refused.
    EXPECT_THROW(ds.setFieldDefs(first), EDatabaseError);
}

TEST(Currency, RoundsHalvesToEven) {
    // 1/32 and 3/32 scale to exact halves: 312.5 and 937.5 ten-thousandths.
    EXPECT_EQ(Currency::fromDouble(0.03125).units(), 312);
    // 937.5 goes up to 938 and 312.5 down to 312, because the even neighbour wins; rounding halves
    // upward would give 313 for the second.
    EXPECT_EQ(Currency::fromDouble(0.09375).units(), 938);
    EXPECT_EQ(Currency::fromDouble(-0.03125).units(), -312);
    // The text has at least two decimals and up to four, without further trailing zeros: -3.00,
    // 0.125, 2.0001. The separator comes from the argument, not from the regional settings.
    EXPECT_EQ(Currency::fromDouble(-3).format('.'), QStringLiteral("-3.00"));
    EXPECT_EQ(Currency::fromDouble(0.125).format('.'), QStringLiteral("0.125"));
    EXPECT_EQ(Currency::fromDouble(1234.5).format(','), QStringLiteral("1234,50"));
    EXPECT_EQ(Currency::fromDouble(2.0001).format('.'), QStringLiteral("2.0001"));
}

namespace {

// Runs under a full stop and a colon unless a test sets other separators.
class RegionalSettings : public testing::Test {
protected:
    void SetUp() override { setFormatSettings({QLatin1Char('.'), QLatin1Char(':')}); }
    // Runs after the test body, so it also undoes separators that the test set for itself.
    void TearDown() override { setFormatSettings(FSaved); }

private:
    // Read while the fixture is being constructed, before SetUp replaces the settings.
    TFormatSettings FSaved = FormatSettings();
};

using FieldConversion = RegionalSettings;

// One field of the given type holding what `set` wrote, in an appended record.
struct OneField {
    // The append is left pending, so the field can be written at once without a call to edit.
    explicit OneField(TFieldType type, int size = 0) {
        ds.setFieldDefs({{"F", type, size}});
        ds.open();
        ds.append();
    }
    // The dataset has a single field, so index 0 is the one under test.
    TField& f() { return ds.field(0); }
    TDataSet ds;
};

} // namespace

TEST_F(FieldConversion, WritersAndReadersPerType) {
    // Every reader returns text, which lets one table of cases compare integers, amounts, dates
    // and flags alike.
    struct Case {
        TFieldType type;
        std::function<void(TField&)> set;
        std::function<QString(const TField&)> read;
        QString expected;
    };
    const auto text = [](const TField& f) {
        return f.asString();
    };
    const auto integer = [](const TField& f) {
        return QString::number(f.asInteger());
    };
    const auto large = [](const TField& f) {
        return QString::number(f.asLargeInt());
    };
    // Fifteen significant digits print 0.1 as 0.1, without the tail of its binary form.
    const auto real = [](const TField& f) {
        return QString::number(f.asFloat(), 'g', 15);
    };
    const auto units = [](const TField& f) {
        return QString::number(f.asCurrency().units());
    };
    const auto date = [](const TField& f) {
        return QString::number(f.asDateTime(), 'g', 15);
    };
    // The parts are joined without padding, so five past two reads 14:5 and a stamp without a
    // fraction ends in .0.
    const auto stamp = [](const TField& f) {
        const TSQLTimeStamp s = f.asSQLTimeStamp();
        return QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
            .arg(s.Year)
            .arg(s.Month)
            .arg(s.Day)
            .arg(s.Hour)
            .arg(s.Minute)
            .arg(s.Second)
            .arg(s.Fractions);
    };
    // Has a date, a time and milliseconds, so that each type shows what it drops: a date field
    // loses the time, and a time field falls back to the base day 1899-12-30.
    const TDateTime moment = EncodeDateTime(2015, 3, 7, 14, 5, 9, 750);
    // Halves go to the even integer: 2.5 gives 2 and 3.5 gives 4, from a float or a currency field
    // alike. 9007199254740993 is 2 to the 53rd plus 1, which a double can't hold, so it comes back
    // intact only if no step passes through one. A cleared field reads as 0.
    const std::vector<Case> cases = {
        {ftInteger, [](TField& f) { f.setAsString(" 42 "); }, integer, "42"},
        {ftInteger, [](TField& f) { f.setAsFloat(2.5); }, integer, "2"},
        {ftInteger, [](TField& f) { f.setAsFloat(3.5); }, integer, "4"},
        {ftInteger, [](TField& f) { f.setAsString("$1F"); }, integer, "31"},
        {ftInteger, [](TField& f) { f.setAsInteger(-7); }, text, "-7"},
        {ftInteger, [](TField& f) { f.clear(); }, integer, "0"},
        {ftLargeint, [](TField& f) { f.setAsLargeInt(9007199254740993LL); }, large,
         "9007199254740993"},
        {ftString, [](TField& f) { f.setAsInteger(12); }, integer, "12"},
        {ftString, [](TField& f) { f.setAsFloat(0.5); }, text, "0.5"},
        {ftFloat, [](TField& f) { f.setAsString("1.25"); }, real, "1.25"},
        {ftFloat, [](TField& f) { f.setAsInteger(3); }, text, "3"},
        {ftFloat, [](TField& f) { f.setAsFloat(0.1); }, real, "0.1"},
        {ftFMTBcd, [](TField& f) { f.setAsFloat(12.34); },
         [](const TField& f) { return QString::number(f.asBCDAsDouble(), 'g', 15); }, "12.34"},
        {ftCurrency, [](TField& f) { f.setAsFloat(0.03125); }, units, "312"},
        {ftCurrency, [](TField& f) { f.setAsString("-1.5"); }, units, "-15000"},
        {ftCurrency, [](TField& f) { f.setAsInteger(2); }, real, "2"},
        {ftCurrency, [](TField& f) { f.setAsFloat(2.5); }, integer, "2"},
        {ftCurrency, [](TField& f) { f.clear(); }, units, "0"},
        {ftDate, [&](TField& f) { f.setAsDateTime(moment); }, date,
         QString::number(EncodeDate(2015, 3, 7))},
        {ftDate, [](TField& f) { f.setAsString("2015-03-07"); }, date,
         QString::number(EncodeDate(2015, 3, 7))},
        {ftTime, [&](TField& f) { f.setAsDateTime(moment); }, stamp, "1899-12-30 14:5:9.750"},
        {ftDateTime, [&](TField& f) { f.setAsDateTime(moment); }, stamp, "2015-3-7 14:5:9.750"},
        {ftTimeStamp, [](TField& f) { f.setAsString("2015-03-07 14:05:09"); }, stamp,
         "2015-3-7 14:5:9.0"},
        {ftBoolean, [](TField& f) { f.setAsString("Yes"); }, text, "True"},
        {ftBoolean, [](TField& f) { f.setAsInteger(0); }, text, "False"},
    };
    for (const Case& c : cases) {
        OneField one(c.type);
        c.set(one.f());
        EXPECT_EQ(c.read(one.f()), c.expected) << fieldTypeName(c.type).toStdString();
        // The value is read once from the pending record and once after posting; both must give
        // the same answer.
        one.ds.post();
        EXPECT_EQ(c.read(one.f()), c.expected) << fieldTypeName(c.type).toStdString();
    }
}

TEST_F(FieldConversion, BadValuesRaise) {
    struct Case {
        TFieldType type;
        std::function<void(TField&)> act;
    };
    // These values can't be turned into the field's type at all, which raises EConvertError.
    const std::vector<Case> convertErrors = {
        {ftInteger,
         [](TField& f) {
             f.setAsString("12x");
         }},
        {ftFloat,
         [](TField& f) {
             // The fixture's separator is a full stop, so the comma makes this text invalid.
             f.setAsString("1,5");
         }},
        {ftCurrency,
         [](TField& f) {
             f.setAsFloat(std::nan(""));
         }},
        {ftDate,
         [](TField& f) {
             // Far beyond the days a date can express.
             f.setAsDateTime(1e10);
         }},
        {ftDateTime,
         [](TField& f) {
             f.setAsFloat(-1e7);
         }},
        {ftInteger,
         [](TField& f) {
             f.setAsFloat(1e300);
         }},
        {ftString,
         [](TField& f) {
             f.setAsString("abc");
             // The text itself is stored without complaint; it is reading it as an integer that
             // raises.
             f.asInteger();
         }},
    };
    for (const Case& c : convertErrors) {
        OneField one(c.type);
        EXPECT_THROW(c.act(one.f()), EConvertError) << fieldTypeName(c.type).toStdString();
    }
    // These are proper integers that don't fit the field's type, and they raise EDatabaseError
    // instead.
    const std::vector<Case> rangeErrors = {
        {ftSmallint,
         [](TField& f) {
             // A signed 16-bit field ends at 32767.
             f.setAsInteger(40000);
         }},
        {ftShortint,
         [](TField& f) {
             // One below the least value of a signed 8-bit field.
             f.setAsInteger(-129);
         }},
        {ftInteger,
         [](TField& f) {
             // 2 to the 40th needs more than 32 bits.
             f.setAsLargeInt(1LL << 40);
         }},
        {ftWord,
         [](TField& f) {
             f.setAsInteger(-1);
         }},
    };
    for (const Case& c : rangeErrors) {
        OneField one(c.type);
        EXPECT_THROW(c.act(one.f()), EDatabaseError) << fieldTypeName(c.type).toStdString();
        // The refused value leaves nothing behind, not even a truncated one.
        EXPECT_TRUE(one.f().isNull());
    }
}

TEST_F(FieldConversion, TextFollowsTheRegionalDecimalSeparator) {
    // Replaces the fixture's separators for this test only; TearDown puts back the saved ones.
    setFormatSettings({QLatin1Char(','), QLatin1Char(':')});
    OneField money(ftCurrency);
    money.f().setAsString("1234,5");
    EXPECT_EQ(money.f().asCurrency().units(), 12345000);
    // The full stop isn't skipped as a thousands mark, which would have turned the text into
    // 12345.
    EXPECT_THROW(money.f().setAsString("1234.5"), EConvertError);
    OneField real(ftFloat);
    real.f().setAsFloat(0.25);
    EXPECT_EQ(real.f().asString(), QStringLiteral("0,25"));
}

TEST(DataSetStates, AppendEditPostCancelDelete) {
    TDataSet ds;
    EXPECT_EQ(ds.state(), TDataSetState::dsInactive);
    EXPECT_THROW(ds.append(), EDatabaseError);
    fill(ds, 2);
    EXPECT_EQ(ds.state(), TDataSetState::dsBrowse);
    // Record numbers count from 1, and filling ends on the last record.
    EXPECT_EQ(ds.recNo(), 2);

    ds.append();
    EXPECT_EQ(ds.state(), TDataSetState::dsInsert);
    // A record being inserted counts as current, but it has no bookmark before it is posted.
    EXPECT_TRUE(ds.hasCurrentRecord());
    EXPECT_FALSE(ds.getBookmark().isSet());
    ds.fieldByName("Id").setAsInteger(3);
    // Dropping the insert returns the cursor to the record it came from, Id 2.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 2);

    ds.first();
    ds.edit();
    EXPECT_EQ(ds.state(), TDataSetState::dsEdit);
    ds.fieldByName("Id").setAsInteger(10);
    ds.next(); // a move posts the edit
    EXPECT_EQ(ds.state(), TDataSetState::dsBrowse);
    ds.first();
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 10);

    ds.append();
    ds.fieldByName("Id").setAsInteger(4);
    ds.remove(); // deleting an inserted record drops it
    EXPECT_EQ(ds.recordCount(), 2);

    ds.last();
    // With no record after the deleted one, the cursor falls back to the one before, which holds
    // the edited Id 10.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 10);
    ds.remove();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_FALSE(ds.hasCurrentRecord());
    // Without records the cursor is at both ends at once. The dataset is still open, so the calls
    // below raise for want of a record, a pending change or a known field.
    EXPECT_TRUE(ds.eof() && ds.bof());
    EXPECT_THROW(ds.remove(), EDatabaseError);
    EXPECT_THROW(ds.edit(), EDatabaseError);
    EXPECT_THROW(ds.post(), EDatabaseError);
    EXPECT_THROW(ds.fieldByName("Missing"), EDatabaseError);
    // A single field can't be added while the dataset is open either.
    EXPECT_THROW(ds.addField({"Late", ftInteger}), EDatabaseError);
}

TEST(DataSetStates, LocateAndEmptyTable) {
    TDataSet ds;
    fill(ds, 4);
    EXPECT_TRUE(ds.locate({"Name"}, {QStringLiteral("row-3")}));
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);
    // Id 2 and row-3 both exist, but in different records. The failed search leaves the cursor on
    // Id 3.
    EXPECT_FALSE(ds.locate({"Id", "Name"}, {2, QStringLiteral("row-3")}));
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);
    // Removes the records without closing the dataset.
    ds.emptyTable();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.active());
}

// Each value given is compared as its own kind: a date, time or number as that value, a
// text exactly; a field name in any letter case.
TEST(DataSetStates, LocateComparesAsTheKindOfValueGiven) {
    TDataSet ds;
    ds.setFieldDefs({{"Id", ftInteger},
                     {"Day", ftDate},
                     {"At", ftTime},
                     {"Amount", ftCurrency},
                     {"Code", ftString},
                     {"Ratio", ftFloat},
                     {"Flag", ftBoolean},
                     {"Note", ftString}});
    ds.open();
    // Each call adds one posted record. A null note leaves the field unset, which differs from
    // storing an empty text.
    const auto add = [&](int id, QDate day, QTime at, double amount, const char* code, double ratio,
                         bool flag, const char* note) {
        ds.append();
        ds.fieldByName("Id").setAsInteger(id);
        ds.fieldByName("Day").setAsDateTime(fromQDate(day));
        ds.fieldByName("At").setAsDateTime(fromQTime(at));
        ds.fieldByName("Amount").setAsFloat(amount);
        ds.fieldByName("Code").setAsString(QString::fromLatin1(code));
        ds.fieldByName("Ratio").setAsFloat(ratio);
        ds.fieldByName("Flag").setAsBoolean(flag);
        if (note)
            ds.fieldByName("Note").setAsString(QString::fromLatin1(note));
        ds.post();
    };
    add(1, QDate(2026, 3, 1), QTime(12, 30), 12.5, "A7", 7, true, nullptr);
    add(2, QDate(2026, 3, 2), QTime(8, 0), 3, "7", 2, false, "x");

    // The two records differ in every field, so a hit names its record. The number 7 finds the
    // text 7 in record 2 but not A7, the text 2 finds the integer Id 2, and an empty variant finds
    // record 1, whose Note was never set.
    const struct {
        const char* field;
        QVariant wanted;
        int found; // 0 for none
    } cases[] = {
        {"Day", QDate(2026, 3, 2), 2},
        {"At", QTime(12, 30), 1},
        {"Amount", 3, 2},
        {"Amount", 12.5, 1},
        {"Code", 7, 2},
        {"Ratio", 7.0, 1},
        {"Ratio", 2, 2},
        {"Flag", false, 2},
        {"Note", QVariant(), 1},
        {"Code", "a7", 0},
        {"code", "A7", 1},
        {"Amount", 12.49, 0},
        {"Id", QStringLiteral("2"), 2},
        {"Day", QDate(2026, 3, 3), 0},
    };
    for (const auto& c : cases) {
        // Gives every case the same starting point, so a hit on record 2 must have moved the
        // cursor.
        ds.first();
        EXPECT_EQ(ds.locate({c.field}, {c.wanted}), c.found != 0) << c.field;
        if (c.found) {
            EXPECT_EQ(ds.fieldByName("Id").asInteger(), c.found) << c.field;
        }
    }
    // A value too large for currency raises; it isn't reported as merely not found.
    EXPECT_THROW(ds.locate({"Amount"}, {1e300}), EConvertError);
}

// One text field searched again and again finds what a search record by record finds: the
// first of equal texts, exactly as written, in the records as they are after every change.
TEST(DataSetStates, LocateByOneTextAgainAndAgainFollowsEveryChange) {
    TDataSet ds;
    ds.setFieldDefs({{"Id", ftInteger}, {"Code", ftString, 10}});
    ds.open();
    const auto add = [&](int id, const char* code) {
        ds.append();
        ds.fieldByName("Id").setAsInteger(id);
        if (code)
            ds.fieldByName("Code").setAsString(QString::fromLatin1(code));
        ds.post();
    };
    // Returns 0 when nothing matches, which can't be mistaken for a record because the Ids start
    // at 1.
    const auto idOf = [&](const char* code) {
        return ds.locate({"Code"}, {QString::fromLatin1(code)}) ? ds.fieldByName("Id").asInteger()
                                                                : 0;
    };
    add(1, "B");
    add(2, "A");
    add(3, "B");
    add(4, nullptr);
    // Nothing changes between the rounds, so a repeated search must give the first answer again.
    // The empty text finds nothing: the unset Code of record 4 isn't equal to it.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(idOf("B"), 1);
        EXPECT_EQ(idOf("A"), 2);
        EXPECT_EQ(idOf("b"), 0);
        EXPECT_EQ(idOf(""), 0);
    }
    ds.first();
    EXPECT_EQ(idOf("Z"), 0);
    EXPECT_EQ(ds.recNo(), 1) << "a search that finds nothing leaves the cursor";

    // Record 1 was the first match for B. After it becomes C, a search for B must go on to record
    // 3, and C must be found where B was.
    ASSERT_TRUE(ds.locate({"Id"}, {1}));
    ds.edit();
    ds.fieldByName("Code").setAsString(QStringLiteral("C"));
    ds.post();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(idOf("B"), 3);
        EXPECT_EQ(idOf("C"), 1);
    }
    ASSERT_TRUE(ds.locate({"Id"}, {3}));
    // The last B goes, so an answer remembered from the earlier searches would be wrong here.
    ds.remove();
    EXPECT_EQ(idOf("B"), 0);
    EXPECT_EQ(idOf("B"), 0);
    // The searches just before found nothing, and that result mustn't outlast the new record.
    add(5, "B");
    EXPECT_EQ(idOf("B"), 5);
    EXPECT_EQ(idOf("B"), 5);

    // Numbers searched by their text are compared through the field, every time.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(ds.locate({"Id"}, {QStringLiteral("2")}));
        EXPECT_EQ(ds.fieldByName("Code").asString(), QStringLiteral("A"));
    }
}

TEST(DataSetNested, EveryRecordHasItsOwnNestedDataSet) {
    TDataSet ds;
    ds.setFieldDefs({{"Order", ftInteger}, {"Lines", ftDataSet, 0, {{"Item", ftString}}}});
    EXPECT_EQ(ds.fieldDefs()[1].Children.size(), 1u);
    ds.open();
    // Taken once and used throughout: the field gives the nested dataset of whichever record is
    // current.
    TField& lines = ds.fieldByName("Lines");
    EXPECT_EQ(lines.nestedDataSet(), nullptr); // no current record
    EXPECT_EQ(ds.fieldByName("Order").nestedDataSet(), nullptr);

    for (int order = 1; order <= 2; ++order) {
        ds.append();
        ds.fieldByName("Order").setAsInteger(order);
        // Fetched again after each append, because the new record has its own nested dataset,
        // which starts empty.
        TDataSet* nested = lines.nestedDataSet();
        ASSERT_NE(nested, nullptr);
        EXPECT_TRUE(nested->isEmpty());
        // Order 1 gets one line and order 2 gets two, so the counts below tell whose lines are
        // shown.
        for (int item = 0; item < order; ++item) {
            nested->append();
            nested->field(0).setAsString(QStringLiteral("%1.%2").arg(order).arg(item));
            nested->post();
        }
        ds.post();
    }
    ds.append();
    lines.nestedDataSet()->append();
    lines.nestedDataSet()->post();
    ds.cancel(); // the cancelled record's nested rows go with it

    ds.first();
    EXPECT_EQ(std::as_const(lines).nestedDataSet()->recordCount(), 1);
    ds.next();
    EXPECT_EQ(lines.nestedDataSet()->recordCount(), 2);
    lines.nestedDataSet()->first();
    EXPECT_EQ(lines.nestedDataSet()->field(0).asString(), QStringLiteral("2.0"));
    // Deleting order 2 moves the cursor back to order 1, and the same field now shows that order's
    // single line.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(lines.nestedDataSet()->recordCount(), 1);
}
