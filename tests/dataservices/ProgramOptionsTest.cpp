/*
 * Exercises options kept as text rows in the "ProgramOptions" table, read and written as booleans,
 * integers, amounts, date-times and strings. The tests share one scratch database, whose table is
 * emptied before each of them. A test normally calls given() to insert rows and open the table,
 * then works through options. What reached the server is checked with stored() and records(),
 * which query the database directly instead of going through the table under test.
 */
#include "ProgramOptions.h"

#include "DBISAMDatabase.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"
#include "Exception.h"
#include "LocalZone.h"
#include "PosServerTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace PosServerTest;

class ProgramOptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scratch = std::make_unique<ScratchDatabase>("programoptions"); }
    static void TearDownTestSuite() { scratch.reset(); }

    // Wires session, database and table together by their names and leaves the table closed, so a
    // test must call given() or open it before using options. The delete comes first because rows
    // of the previous test are still in the shared database.
    ProgramOptions() {
        scratch->exec("DELETE FROM \"ProgramOptions\"");
        session.setSessionName("RemoteSession");
        setUpRemoteSession(session);
        database.setDatabaseName("AppDatabase");
        database.setRemoteDatabase(scratch->name());
        database.setSessionName("RemoteSession");
        table.setSessionName("RemoteSession");
        table.setDatabaseName("AppDatabase");
        table.setTableName("ProgramOptions");
    }

    // Stores options behind the program's back, then opens the table.
    void given(const QString& valuesSql) {
        // With no values the INSERT would be incomplete SQL, so an empty string means "start with
        // an empty table".
        if (!valuesSql.isEmpty())
            scratch->exec("INSERT INTO \"ProgramOptions\" VALUES " + valuesSql);
        table.open();
    }

    // The property goes into the SQL literal as it is, so a name passed here must not contain a
    // single quote.
    static QString stored(const QString& property) {
        return superuserValue(scratch->name(),
                              "SELECT \"Value\" FROM \"ProgramOptions\" WHERE \"Property\" = '" +
                                  property + "'");
    }
    static int records() {
        return superuserValue(scratch->name(), "SELECT count(*) FROM \"ProgramOptions\"").toInt();
    }

    // Created once for the suite and released after its last test, so anything a test leaves in it
    // is seen by the next one unless the constructor removes it.
    static inline std::unique_ptr<ScratchDatabase> scratch;
    TDBISAMSession session;
    TDBISAMDatabase database;
    TDBISAMTable table;
    // Initialised from table, so it has to stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    TProgramOptions options{table};
};

// The default counts only when the property is missing. A stored value that is not t or T, even
// 'True' or an empty text, reads as false whichever default is passed, which is why each row is
// read with both.
TEST_F(ProgramOptions, BooleanIsTrueOnlyForTInEitherCase) {
    given("('lower', 't'), ('upper', 'T'), ('word', 'True'), ('yes', 'Y'), ('empty', '')");
    const std::pair<const char*, bool> cases[] = {
        {"lower", true}, {"upper", true}, {"word", false}, {"yes", false}, {"empty", false}};
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(options.GetAppOptionBoolean(name, false), expected) << name;
        EXPECT_EQ(options.GetAppOptionBoolean(name, true), expected) << name;
    }
    EXPECT_TRUE(options.GetAppOptionBoolean("missing", true));
    EXPECT_FALSE(options.GetAppOptionBoolean("missing", false));

    options.SetAppOptionBoolean("flag", true);
    EXPECT_TRUE(options.GetAppOptionBoolean("flag", false));
    // Reading accepts both cases, but writing settles on the capitals T and F.
    EXPECT_EQ(stored("flag"), "T");
    options.SetAppOptionBoolean("flag", false);
    EXPECT_FALSE(options.GetAppOptionBoolean("flag", true));
    EXPECT_EQ(stored("flag"), "F");
}

TEST_F(ProgramOptions, IntegersReadDecimalAndHexAndRefuseOtherText) {
    // Both hex prefixes are covered: $1F is 1 * 16 + 15 = 31 and 0x10 is 16. The value of 'huge'
    // is above 2147483647, the largest 32-bit integer, so it must raise an error and not wrap
    // round.
    given("('empty', ''), ('hex', '$1F'), ('cx', '0x10'), ('neg', '-42'), ('bad', 'abc'),"
          " ('huge', '99999999999')");
    // Empty text counts as zero, just like a missing property, while text that is no number is an
    // error.
    EXPECT_EQ(options.GetAppOptionInteger("empty"), 0);
    EXPECT_EQ(options.GetAppOptionInteger("missing"), 0);
    EXPECT_EQ(options.GetAppOptionInteger("hex"), 31);
    EXPECT_EQ(options.GetAppOptionInteger("cx"), 16);
    EXPECT_EQ(options.GetAppOptionInteger("neg"), -42);
    EXPECT_THROW(options.GetAppOptionInteger("bad"), EConvertError);
    EXPECT_THROW(options.GetAppOptionInteger("huge"), EConvertError);
    EXPECT_THROW(options.GetAppOptionCurrency("bad"), EConvertError);
    EXPECT_THROW(options.GetAppOptionDateTime("bad"), EConvertError);
    // The same row that the typed getters refuse is still readable as a string, so the error comes
    // from the conversion and not from finding the record.
    EXPECT_EQ(options.GetAppOptionString("bad"), "abc");

    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int before the minus sign is applied.
    options.SetAppOptionInteger("count", -2147483647 - 1);
    EXPECT_EQ(stored("count"), "-2147483648");
    EXPECT_EQ(options.GetAppOptionInteger("count"), -2147483647 - 1);
}

TEST_F(ProgramOptions, AmountsAndDateTimesRoundTrip) {
    given("");
    // A unit is a ten-thousandth, so this is 1234.5678 and all four decimals must survive being
    // stored as text.
    options.SetAppOptionCurrency("amount", Currency::fromUnits(12345678));
    EXPECT_EQ(options.GetAppOptionCurrency("amount"), Currency::fromUnits(12345678));
    EXPECT_EQ(options.GetAppOptionCurrency("missing"), Currency());

    const TDateTime midnight = EncodeDate(2026, 3, 1);
    options.SetAppOptionDateTime("day", midnight);
    EXPECT_EQ(stored("day"), TProgramOptions::dateTimeText(midnight));
    // A date-time at midnight is stored as the date alone; a colon would mean that a time part had
    // been written.
    EXPECT_FALSE(stored("day").contains(':'));
    EXPECT_EQ(options.GetAppOptionDateTime("day"), midnight);
    const TDateTime moment = EncodeDateTime(2026, 3, 1, 23, 59, 58, 0);
    options.SetAppOptionDateTime("moment", moment);
    EXPECT_EQ(options.GetAppOptionDateTime("moment"), moment);
    // A missing date-time reads as 0.0, not as an error, so a caller can't tell it from a stored
    // zero by the value alone.
    EXPECT_EQ(options.GetAppOptionDateTime("missing"), 0.0);
}

TEST_F(ProgramOptions, DateTimesInTheHoursOfADaylightSavingChangeRoundTrip) {
    const LocalZone zone("America/New_York");
    given("");
    // On 14 March 2027 New York clocks jump from 2:00 to 3:00, so 2:30 does not exist there; on 7
    // November 1:30 occurs twice. Converting through UTC or local time could shift either value by
    // an hour.
    const TDateTime skipped = EncodeDateTime(2027, 3, 14, 2, 30, 0, 0);
    const TDateTime repeated = EncodeDateTime(2027, 11, 7, 1, 30, 0, 0);
    for (const TDateTime moment : {skipped, repeated}) {
        options.SetAppOptionDateTime("change", moment);
        EXPECT_EQ(options.GetAppOptionDateTime("change"), moment) << stored("change").toStdString();
    }
}

TEST_F(ProgramOptions, OptionsThatAnotherClientChangesAreReadAndWrittenLive) {
    given("('changed', 'old'), ('deleted', 'T')");
    EXPECT_EQ(options.GetAppOptionString("changed"), "old");
    // Runs while the table is already open, so the checks below fail if options are answered from
    // records fetched at opening.
    scratch->exec("UPDATE \"ProgramOptions\" SET \"Value\" = 'new' WHERE \"Property\" = 'changed';"
                  "DELETE FROM \"ProgramOptions\" WHERE \"Property\" = 'deleted';"
                  "INSERT INTO \"ProgramOptions\" VALUES ('added', '7')");
    EXPECT_EQ(options.GetAppOptionString("changed"), "new");
    EXPECT_EQ(options.GetAppOptionInteger("added"), 7);
    EXPECT_FALSE(options.DoesPropertyExist("deleted"));

    // One write meets a record that was added after the table was opened, the other a record
    // deleted since. The first has to update and the second has to insert.
    options.SetAppOptionInteger("added", 8);
    options.SetAppOptionBoolean("deleted", false);
    EXPECT_EQ(stored("added"), "8");
    EXPECT_EQ(stored("deleted"), "F");
    // Two rows at the start, one deleted and one added, then "deleted" written back: three, with
    // no duplicate of "added".
    EXPECT_EQ(records(), 3);
}

TEST_F(ProgramOptions, TextIsCutToTheFieldsAndKeptAsOneRecordPerOption) {
    given("");
    const QString sixty = QString(60, QLatin1Char('v'));
    const QString longName = "A property name that is longer than thirty";
    // The 42-character name is cut to 30, "A property name that is longer", and the 60-character
    // value to 50. The second write must cut the name the same way before searching, or it would
    // miss the first record and try to add another.
    options.SetAppOptionString(longName, sixty);
    options.SetAppOptionString(longName, sixty + "x");
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(stored(longName.left(30)), sixty.left(50));
    EXPECT_EQ(options.GetAppOptionString(longName), sixty.left(50));
    EXPECT_TRUE(options.DoesPropertyExist(longName.left(30)));

    // The euro sign comes back as a question mark while the accented letter is kept, so characters
    // outside the supported set are replaced and not refused.
    options.SetAppOptionString("currency sign", QString::fromUtf8("5 \u20ac, caf\u00e9"));
    EXPECT_EQ(options.GetAppOptionString("currency sign"), QString::fromUtf8("5 ?, caf\u00e9"));
    EXPECT_FALSE(options.DoesPropertyExist("Currency Sign")); // the key's case counts
    EXPECT_EQ(records(), 2);
}

TEST_F(ProgramOptions, EveryOperationOnAClosedTableIsTheClosedDatasetError) {
    const std::function<void()> operations[] = {
        [&] { options.GetAppOptionBoolean("x", true); },
        [&] { options.SetAppOptionBoolean("x", true); },
        [&] { options.GetAppOptionString("x"); },
        [&] { options.SetAppOptionString("x", "y"); },
        [&] { options.GetAppOptionInteger("x"); },
        [&] { options.SetAppOptionInteger("x", 1); },
        [&] { options.GetAppOptionCurrency("x"); },
        [&] { options.SetAppOptionCurrency("x", Currency()); },
        [&] { options.GetAppOptionDateTime("x"); },
        [&] { options.SetAppOptionDateTime("x", 1.0); },
        [&] { options.DoesPropertyExist("x"); },
    };
    for (int round = 0; round < 2; ++round) { // never opened, then opened and closed
        for (const auto& operation : operations) {
            // The getters must fail here too, including the boolean one that was given a default;
            // returning the default would hide that the table is closed.
            try {
                operation();
                ADD_FAILURE() << "an operation ran on a closed table";
            } catch (const EDatabaseError& e) {
                EXPECT_TRUE(e.message().contains("closed dataset")) << e.what();
            }
        }
        table.open();
        table.close();
    }
    // Shows that none of the refused setters left a record behind.
    EXPECT_EQ(records(), 0);
}

} // namespace
