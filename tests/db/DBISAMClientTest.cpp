/*
 * Runs the database client against a live PostgreSQL server: report queries, keyed tables, edits,
 * reconnecting and error messages. The suite shares one scratch database filled from FixtureSql,
 * while each test gets its own Remote, a session, database and query linked by name. Opening a
 * query or table is what makes the connection. Changes made through scratch or the superuser
 * helpers bypass the client under test, so they stand for another user of the same data. Tables
 * that a test creates stay for the rest of the suite.
 */
#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMQuery.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"
#include "PosServerTestSupport.h"
#include "WorkMeter.h"

#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace PosServerTest;

// A small known day, 1 March 2026, and a neighbour that must never leak into it.
const char* const FixtureSql = R"SQL(
INSERT INTO "Order" ("Business Day", "Time Promised", "Status", "Total Amount",
                     "Sales Tax Amount", "Delivery Charge Amount", "Tip Amount", "Total Discount")
VALUES ('2026-03-01', '11:15', 'Closed', 20.00, 1.50, 0, 2.00, 0),
       ('2026-03-01', '11:45', 'Closed', 30.00, 2.00, 3.50, 0, 1.25),
       ('2026-03-01', '12:10', 'Closed', 10.0001, 0, 0, 0, 0),
       ('2026-03-01', '12:20', 'Void', 15.00, 1.00, 0, 0, 0),
       ('2026-03-01', '15:05', 'Void', 8.00, 0, 0, 0, 0),
       ('2026-03-01', '02:30', 'Closed', 12.00, 1.00, 0, 0, 0.50),
       ('2026-03-01', '13:00', 'Open', 40.00, 0, 0, 0, 0),
       ('2026-03-02', '11:00', 'Closed', 99.00, 0, 0, 0, 0),
       ('2026-02-27', '11:00', 'Void', 5.00, 0, 0, 0, 0);
INSERT INTO "OrderItems" ("Order Number", "Business Day", "Category", "Amount")
VALUES (1, '2026-03-01', 'Drinks', 2.50), (1, '2026-03-01', 'Food', 10.00),
       (2, '2026-03-01', 'Drinks', 3.00), (3, '2026-03-01', 'Dessert', 4.25),
       (4, '2026-03-01', '', 1.00), (8, '2026-03-02', 'Food', 50.00);
INSERT INTO "Staff" ("Staff Code", "Pay Type", "Pay Rate", "Pay Type 2", "Pay Rate 2")
VALUES ('101', 'Hourly', 15.00, 'Hourly', 12.00), ('102', 'Salary', 40000, '', 0),
       ('103', 'hourly', 10.00, '', 0);
INSERT INTO "Hours" ("Business Day", "Staff Code", "Time In", "Time Out", "Minutes", "Position")
VALUES ('2026-03-01', '101', '14:10', '14:50', 40, 1),
       ('2026-03-01', '103', '08:00', '10:30', 150, 1),
       ('2026-03-01', '101', '22:30', NULL, NULL, 2),
       ('2026-03-02', '101', '09:00', '10:00', 60, 1);
)SQL";

QStringList lastDaySql(const QString& day) {
    return {"SELECT \"Business Day\", Count(*) As \"Total Count\", ",
            "SUM(\"Total Amount\" - (\"Sales Tax Amount\" + \"Delivery Charge Amount\" + "
            "\"Tip Amount\")) AS \"Net Sales\" FROM \"Order\"",
            "WHERE \"Business Day\" = '" + day + "'",
            "AND \"Status\" = 'Closed'",
            "GROUP BY \"Business Day\"",
            "ORDER BY \"Business Day\""};
}

// PostgreSQL has no TOP clause after ORDER BY, so this text works only if the client deals with it
// before the server parses the statement.
QStringList firstDaySql(const QString& from) {
    return {"SELECT \"Business Day\" FROM \"Order\"", "WHERE \"Business Day\" >= '" + from + "'",
            "AND \"Status\" = 'Closed'", "ORDER BY \"Business Day\"", "TOP 1"};
}

// Grouping is by the hour of the promised time, so 11:15 and 11:45 fall into the same row. Hours
// without a closed order produce no row at all.
QStringList hourlySql(const QString& day) {
    return {"SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS \"Order Hour\", ",
            "SUM(\"Total Amount\" - (\"Sales Tax Amount\" + \"Delivery Charge Amount\" + "
            "\"Tip Amount\")) AS \"Net Sales\", ",
            "SUM(\"Total Discount\") AS \"Discount Amount\", COUNT(*) AS \"Order Count\"",
            "FROM \"Order\"",
            "WHERE \"Business Day\" = '" + day + "' ",
            "AND (\"Status\" = 'Closed')",
            "GROUP BY \"Business Day\", \"Order Hour\"",
            "ORDER BY \"Business Day\", \"Order Hour\""};
}

// Voids are counted per hour in a query of their own, because the hourly sales query filters them
// out.
QStringList voidsSql(const QString& day) {
    return {"SELECT \"Business Day\", EXTRACT(HOUR FROM \"Time Promised\") AS \"Order Hour\", "
            "COUNT(*) AS \"Void Count\" ",
            "FROM \"Order\"",
            "WHERE (\"Business Day\" = '" + day + "') ",
            "AND (\"Status\" = 'Void')",
            "GROUP BY \"Business Day\", \"Order Hour\"",
            "ORDER BY \"Business Day\", \"Order Hour\""};
}

// Sums items by their own business day without joining the orders, so an order's status has no
// influence here.
QStringList categorySql(const QString& day) {
    return {"SELECT \"Business Day\", \"Category\", SUM(\"Amount\") AS \"Net Sales\" ",
            "FROM \"OrderItems\"", "WHERE \"Business Day\" = '" + day + "' ",
            "GROUP BY \"Business Day\", \"Category\"", "ORDER BY \"Business Day\", \"Category\""};
}

// Returns the shifts unsummed; a shift still running has null in both "Time Out" and "Minutes".
QStringList laborSql(const QString& day) {
    return {"SELECT \"Staff Code\", \"Time In\", \"Time Out\", \"Minutes\", \"Position\"",
            "FROM \"Hours\"", "WHERE \"Business Day\" = '" + day + "' ", "ORDER BY \"Time In\""};
}

// A remote session as the data service sets it up, its database "AppDatabase" on the
// fixture's database, and a query on it.
struct Remote {
    // Sets names and options but opens nothing, so a test can still change the port, password or
    // database before the first connection.
    explicit Remote(const QString& databaseName, const QString& sessionName = "RemoteSession") {
        session.setSessionName(sessionName);
        setUpRemoteSession(session);
        session.setRemotePing(true);
        // Kept connections are what the reconnecting tests rely on; one test turns this off to see
        // the opposite behaviour.
        session.setKeepConnections(true);
        database.setDatabaseName("AppDatabase");
        database.setRemoteDatabase(databaseName);
        database.setSessionName(sessionName);
        query.setSessionName(sessionName);
        query.setDatabaseName("AppDatabase");
    }

    // Replaces the statement and opens it. Tests call this repeatedly without closing the query in
    // between.
    void run(const QStringList& sql) {
        query.setSQL(sql);
        query.open();
    }

    // Declared from the outside in, so destruction runs the other way: the query goes before its
    // database and the database before its session.
    TDBISAMSession session;
    TDBISAMDatabase database;
    TDBISAMQuery query;
};

class Client : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = std::make_unique<ScratchDatabase>("pgclient fixture");
        scratch->exec(FixtureSql);
    }
    static void TearDownTestSuite() { scratch.reset(); }

    void run(const QStringList& sql) { remote.run(sql); }

    // Terminates the server processes serving this test's connections.
    static void dropConnections() {
        // The match is by login and the view covers the whole server, so connections of that login
        // to other databases are ended as well.
        superuserExec("postgres", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                  " WHERE usename = 'HVN User'");
    }

    static inline std::unique_ptr<ScratchDatabase> scratch;
    // Must stay ahead of the references below, which bind to its members.
    Remote remote{scratch->name()};
    TDBISAMSession& session = remote.session;
    TDBISAMDatabase& database = remote.database;
    TDBISAMQuery& query = remote.query;
};

TEST_F(Client, LastDayCheckCountsAndSumsTheClosedOrders) {
    run(lastDaySql("2026-03-01"));
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.fieldByName("Business Day").asDateTime(), EncodeDate(2026, 3, 1));
    // The closed orders of the day are those promised at 02:30, 11:15, 11:45 and 12:10. The open
    // order and the two voids do not count.
    EXPECT_EQ(query.fieldByName("Total Count").asInteger(), 4);
    EXPECT_EQ(query.fieldByName("Net Sales").dataType(), ftCurrency);
    // 16.50 + 24.50 + 10.0001 + 11.00 = 62.0001, which is 620001 units. The odd fourth decimal in
    // the fixture would expose rounding to cents.
    EXPECT_EQ(query.fieldByName("Net Sales").asCurrency().units(), 620001);

    // Because the query groups by day, a day without orders gives no row, not a row with a zero
    // count.
    run(lastDaySql("2026-02-28"));
    EXPECT_EQ(query.RecordCount(), 0);
}

TEST_F(Client, FirstDayQueryReturnsOnlyTheOldestClosedDay) {
    // The search starts before 27 February, but that day holds only a void order, so the first day
    // found is 1 March. Its four closed orders would give four rows without the limit.
    run(firstDaySql("2026-02-01"));
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(dateOf(query.fieldByName("Business Day").asDateTime()), QDate(2026, 3, 1));
    run(firstDaySql("2026-03-02"));
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(dateOf(query.fieldByName("Business Day").asDateTime()), QDate(2026, 3, 2));
    run(firstDaySql("2026-03-03"));
    EXPECT_EQ(query.RecordCount(), 0);
}

TEST_F(Client, HourlySalesAndVoidsGroupByTheClockHour) {
    struct Row {
        int Hour;
        int Count;
        qint64 Net;
        qint64 Discount;
    };
    // Hour 11 adds 16.50 and 24.50 to 41.00, or 410000 units, with a discount of 1.25, or 12500.
    // The rows are compared in sequence, so this also checks that the hours are sorted, with 2
    // before 11.
    const Row expected[] = {{2, 1, 110000, 5000}, {11, 2, 410000, 12500}, {12, 1, 100001, 0}};
    run(hourlySql("2026-03-01"));
    ASSERT_EQ(query.RecordCount(), 3);
    for (const Row& row : expected) {
        EXPECT_EQ(query.fieldByName("Order Hour").asInteger(), row.Hour);
        EXPECT_EQ(query.fieldByName("Order Count").asInteger(), row.Count);
        EXPECT_EQ(query.fieldByName("Net Sales").asCurrency().units(), row.Net);
        EXPECT_EQ(query.fieldByName("Discount Amount").asCurrency().units(), row.Discount);
        query.next();
    }

    run(voidsSql("2026-03-01"));
    ASSERT_EQ(query.RecordCount(), 2);
    // The voids promised at 12:20 and 15:05; the one on 27 February must stay out.
    EXPECT_EQ(query.fieldByName("Order Hour").asInteger(), 12);
    EXPECT_EQ(query.fieldByName("Void Count").asInteger(), 1);
    query.next();
    EXPECT_EQ(query.fieldByName("Order Hour").asInteger(), 15);
}

TEST_F(Client, CategorySalesSumEveryItemOfTheDayInNameOrder) {
    run(categorySql("2026-03-01"));
    // An empty category is a group of its own and sorts first. Drinks is 2.50 + 3.00 = 5.50, and
    // the 50.00 of Food on 2 March must not raise the 10.00 of this day.
    const std::pair<QString, qint64> expected[] = {
        {"", 10000}, {"Dessert", 42500}, {"Drinks", 55000}, {"Food", 100000}};
    ASSERT_EQ(query.RecordCount(), 4);
    for (const auto& [category, units] : expected) {
        EXPECT_EQ(query.fieldByName("Category").asString(), category);
        EXPECT_EQ(query.fieldByName("Net Sales").asCurrency().units(), units);
        query.next();
    }
}

TEST_F(Client, LaborHoursComeInClockInOrderWithOpenShiftsEmpty) {
    run(laborSql("2026-03-01"));
    ASSERT_EQ(query.RecordCount(), 3);
    // Staff 103 clocked in at 08:00 and comes first, although the fixture inserts that shift
    // second.
    EXPECT_EQ(query.fieldByName("Staff Code").asString(), "103");
    EXPECT_EQ(timeOf(query.fieldByName("Time In").asDateTime()), QTime(8, 0));
    EXPECT_EQ(timeOf(query.fieldByName("Time Out").asDateTime()), QTime(10, 30));
    // The last shift started at 22:30 and has not ended, so its end must read as null and not as
    // some zero time.
    query.last();
    EXPECT_TRUE(query.fieldByName("Time Out").isNull());
    EXPECT_EQ(query.fieldByName("Position").asInteger(), 2);
}

TEST_F(Client, StaffFoundByKeyOnTheNamedIndex) {
    TDBISAMTable staff;
    staff.setSessionName("RemoteSession");
    staff.setDatabaseName("AppDatabase");
    staff.setTableName("Staff");
    staff.setIndexName("BY CODE");
    staff.open();
    EXPECT_EQ(staff.RecordCount(), 3);
    // The key is matched against the fields of the index chosen above, here the staff code.
    ASSERT_TRUE(staff.FindKey({"101"}));
    EXPECT_EQ(staff.fieldByName("Pay Type 2").asString(), "Hourly");
    EXPECT_EQ(staff.fieldByName("Pay Rate 2").asFloat(), 12.0);
    EXPECT_FALSE(staff.FindKey({"999"}));
    EXPECT_EQ(staff.fieldByName("Staff Code").asString(), "101"); // cursor stays
    // Unlike FindKey, locate names its fields itself and here searches one that is not the staff
    // code.
    ASSERT_TRUE(staff.locate({"Pay Type"}, {"Salary"}));
    EXPECT_EQ(staff.fieldByName("Staff Code").asString(), "102");

    // Read-only for the uploader's login: the server refuses, the record stays.
    staff.edit();
    // The change is held in the dataset until post() sends it, so the refusal is expected there
    // and not on this line.
    staff.fieldByName("Pay Rate").setAsFloat(1.0);
    try {
        staff.post();
        FAIL() << "the uploader's login changed a staff record";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("permission denied")) << e.what();
    }
    // The refused value is still in the edit buffer; cancel() drops it and brings back the 40000
    // of staff member 102, on whom locate left the cursor.
    staff.cancel();
    EXPECT_EQ(staff.fieldByName("Pay Rate").asFloat(), 40000.0);
}

// The catalog is asked once per connection; a reconnect reads the index definitions anew.
TEST_F(Client, IndexDefinitionsAreReadOncePerConnection) {
    scratch->exec(R"SQL(
        CREATE TABLE "Rota" ("Code" text PRIMARY KEY, "Name" text);
        CREATE INDEX "BY NAME" ON "Rota" ("Name");
        GRANT SELECT ON "Rota" TO "HVN User";
        INSERT INTO "Rota" VALUES ('R1', 'Zoe'), ('R2', 'Ann');
    )SQL");
    TDBISAMTable rota;
    rota.setSessionName("RemoteSession");
    rota.setDatabaseName("AppDatabase");
    rota.setTableName("Rota");
    rota.setIndexName("BY NAME");
    // Counts the SQL statements that one opening costs. Closing comes before the first reading of
    // the meter, so it isn't included.
    const auto statementsToOpen = [&] {
        rota.close();
        const WorkTotals before = WorkMeter::totals();
        rota.open();
        return (WorkMeter::totals() - before).entries(WorkKind::SQL);
    };

    // Three statements on the first opening and one on the next, so two of the three are index
    // lookups that the connection does not repeat.
    EXPECT_EQ(statementsToOpen(), 3);
    // The index orders by name, which puts Ann, code R2, ahead of Zoe.
    EXPECT_EQ(rota.fieldByName("Code").asString(), "R2");
    EXPECT_EQ(statementsToOpen(), 1);
    ASSERT_TRUE(rota.FindKey({"Zoe"}));

    // The index keeps its name but now covers the code, so definitions remembered from the old
    // connection would give the wrong order and the wrong key field.
    scratch->exec(R"SQL(DROP INDEX "BY NAME"; CREATE INDEX "BY NAME" ON "Rota" ("Code");)SQL");
    dropConnections();
    // The broken statement and its retry, then the catalog and the table anew.
    EXPECT_EQ(statementsToOpen(), 5);
    EXPECT_EQ(rota.fieldByName("Code").asString(), "R1");
    // The same call that took a name before now takes a code, which proves that the new definition
    // is in use.
    ASSERT_TRUE(rota.FindKey({"R2"}));
    EXPECT_EQ(rota.fieldByName("Name").asString(), "Ann");
    EXPECT_EQ(statementsToOpen(), 1);
}

// Opened again, a table shows what the server holds then: what another connection changed
// meanwhile, and a record changed here and then back there is read anew too.
TEST_F(Client, ATableOpenedAgainShowsWhatTheServerHoldsNow) {
    scratch->exec(R"SQL(
        CREATE TABLE "Rates" ("Code" text PRIMARY KEY, "Rate" numeric(19,4));
        GRANT SELECT, UPDATE ON "Rates" TO "HVN User";
        INSERT INTO "Rates" VALUES ('A', 10), ('B', 20);
    )SQL");
    TDBISAMTable rates;
    rates.setSessionName("RemoteSession");
    rates.setDatabaseName("AppDatabase");
    rates.setTableName("Rates");
    // PostgreSQL gives an unnamed primary key the index name made of the table name and _pkey.
    rates.setIndexName("Rates_pkey");
    // Closes and reopens before each reading, so the value comes from a new opening and not from
    // the records already held. It leaves the cursor on A, which the edit below depends on.
    const auto rateOfA = [&] {
        rates.close();
        rates.open();
        // An ASSERT can't be used here, since it returns without a value and this lambda returns a
        // number.
        EXPECT_TRUE(rates.FindKey({"A"}));
        return rates.fieldByName("Rate").asFloat();
    };
    EXPECT_EQ(rateOfA(), 10.0);
    EXPECT_EQ(rateOfA(), 10.0);
    scratch->exec(R"SQL(UPDATE "Rates" SET "Rate" = 11 WHERE "Code" = 'A';)SQL");
    EXPECT_EQ(rateOfA(), 11.0);

    rates.edit();
    rates.fieldByName("Rate").setAsFloat(12);
    rates.post();
    // Puts the server back to the value read before the local edit. A client that treated the
    // answer as unchanged since that reading might go on showing its own 12.
    scratch->exec(R"SQL(UPDATE "Rates" SET "Rate" = 11 WHERE "Code" = 'A';)SQL");
    EXPECT_EQ(rateOfA(), 11.0);
    EXPECT_EQ(rates.RecordCount(), 2);
}

// A statement opened again reads an answer that differs from the last one only in a null
// become empty (and back), or in bytes of the same length.
TEST_F(Client, AStatementOpenedAgainSeesEveryChangedValue) {
    scratch->exec(R"SQL(
        CREATE TABLE "Notes" ("Id" integer PRIMARY KEY, "Text" text);
        GRANT SELECT ON "Notes" TO "HVN User";
        INSERT INTO "Notes" VALUES (1, NULL), (2, 'ab');
    )SQL");
    // Reads the whole table through a reopened query. Text is put in quotes so that an empty
    // value, '', can't be mistaken for null.
    const auto notes = [&] {
        query.close();
        run({R"(SELECT "Id", "Text" FROM "Notes" ORDER BY "Id")"});
        std::vector<std::string> seen;
        for (query.first(); !query.eof(); query.next()) {
            const TField& text = query.fieldByName("Text");
            seen.push_back(text.isNull() ? "null" : "'" + text.asString().toStdString() + "'");
        }
        return seen;
    };
    using Seen = std::vector<std::string>;
    EXPECT_EQ(notes(), (Seen{"null", "'ab'"}));
    // Read twice with nothing changed, so the next reading follows an identical answer.
    EXPECT_EQ(notes(), (Seen{"null", "'ab'"}));
    // Null and empty text both have length zero, so comparing lengths alone would miss this
    // change.
    scratch->exec(R"SQL(UPDATE "Notes" SET "Text" = '' WHERE "Id" = 1;)SQL");
    EXPECT_EQ(notes(), (Seen{"''", "'ab'"}));
    // Same length and same letters in another order: only a comparison of the bytes in sequence
    // can tell the two apart.
    scratch->exec(R"SQL(UPDATE "Notes" SET "Text" = 'ba' WHERE "Id" = 2;)SQL");
    EXPECT_EQ(notes(), (Seen{"''", "'ba'"}));
    scratch->exec(R"SQL(UPDATE "Notes" SET "Text" = NULL WHERE "Id" = 1;)SQL");
    EXPECT_EQ(notes(), (Seen{"null", "'ba'"}));
}

TEST_F(Client, AppendEditPostAndDeleteWriteThroughToTheServer) {
    // Has to be set before the first opening, because the login is used when the connection is
    // made.
    session.setRemoteUser("postgres"); // the table's owner may delete
    TDBISAMTable options;
    options.setSessionName("RemoteSession");
    options.setDatabaseName("AppDatabase");
    options.setTableName("ProgramOptions");
    options.open();
    options.append();
    // The quotes and the semicolon would break or change a statement built by plain joining, so
    // the key must reach the server as data.
    options.fieldByName("Property").setAsString("It's \"quoted\"; DROP TABLE x");
    options.fieldByName("Value").setAsString("one");
    options.post();
    ASSERT_TRUE(options.FindKey({"It's \"quoted\"; DROP TABLE x"}));
    options.edit();
    options.fieldByName("Value").setAsString("two");
    options.post();
    // The table holds a single row at this point, so the query needs no condition. It reads the
    // server's copy, not the dataset's.
    EXPECT_EQ(superuserValue(scratch->name(), "SELECT \"Value\" FROM \"ProgramOptions\""), "two");

    // A duplicate key is the server's error, and the dataset keeps what it had.
    options.append();
    options.fieldByName("Property").setAsString("It's \"quoted\"; DROP TABLE x");
    EXPECT_THROW(options.post(), EDBISAMEngineError);
    // The rejected record is still being added; without cancelling, it would remain pending in the
    // dataset.
    options.cancel();
    EXPECT_EQ(options.RecordCount(), 1);

    // Deleting acts on the current record, so the cursor is placed explicitly after the cancelled
    // append.
    options.first();
    options.remove();
    EXPECT_EQ(options.RecordCount(), 0);
    EXPECT_EQ(superuserValue(scratch->name(), "SELECT count(*) FROM \"ProgramOptions\""), "0");
}

TEST_F(Client, DisconnectingTheDatabaseClosesWhatIsOpenOnIt) {
    run(voidsSql("2026-03-01"));
    TDBISAMTable staff;
    staff.setSessionName("RemoteSession");
    staff.setDatabaseName("AppDatabase");
    staff.setTableName("Staff");
    staff.open();
    ASSERT_TRUE(database.Connected());
    // Both the query and the table depend on this database, and both must become inactive without
    // being closed one by one.
    database.Close();
    EXPECT_FALSE(query.active());
    EXPECT_FALSE(staff.active());
    session.setActive(false);
    run(voidsSql("2026-03-01")); // opening again connects the database and the session
    EXPECT_TRUE(database.Connected());
    EXPECT_TRUE(session.Active());
}

// Each case provokes one failure on a Remote of its own and names a piece of the message that must
// appear. Expecting a part and not the whole text leaves the client free to add context around the
// server's words.
TEST_F(Client, FailuresAreClearErrors) {
    struct Case {
        const char* Name;
        std::function<void(Remote&)> Act;
        QString Expected;
    };
    const Case cases[] = {
        {"server down",
         [](Remote& c) {
             // Nothing is expected to listen on port 1, so the connection is refused; the message
             // must name the address and port that were tried.
             c.session.setRemotePort(1);
             c.session.setActive(true);
         },
         "Cannot connect to the database server at 127.0.0.1:1"},
        {"wrong password",
         [](Remote& c) {
             c.session.setRemotePassword("not the password");
             c.session.setActive(true);
         },
         "password authentication failed"},
        {"missing database",
         [](Remote& c) {
             c.database.setRemoteDatabase("No Such Data");
             c.database.Open();
         },
         "\"No Such Data\" does not exist"},
        {"missing table", [](Remote& c) { c.run({"SELECT * FROM \"Nothing\""}); },
         "relation \"Nothing\" does not exist"},
        {"missing column", [](Remote& c) { c.run({"SELECT \"Colour\" FROM \"Order\""}); },
         "column \"Colour\" does not exist"},
        {"missing index",
         [](Remote& c) {
             TDBISAMTable staff;
             staff.setSessionName(c.session.SessionName());
             staff.setDatabaseName("AppDatabase");
             staff.setTableName("Staff");
             // An index of this name may exist on another table of the same database, so the
             // lookup has to be limited to "Staff".
             staff.setIndexName("BY NAME");
             staff.open();
         },
         "Index \"BY NAME\" does not exist for table \"Staff\""},
        {"missing remote table",
         [](Remote& c) {
             // The same missing table as in the query case, but opened by name. Here the message
             // speaks of a table and the client's database name, not of a relation.
             TDBISAMTable table;
             table.setSessionName(c.session.SessionName());
             table.setDatabaseName("AppDatabase");
             table.setTableName("Nothing");
             table.open();
         },
         "Table \"Nothing\" does not exist in database \"AppDatabase\""},
        {"no procedure right",
         [](Remote& c) {
             c.session.RemoteParams().CreateParam(ftString, "Code").setAsString("HVN");
             c.session.CallRemoteProcedure("UnRegApp");
         },
         "permission denied for function UnRegApp"},
    };
    for (const Case& test : cases) {
        // The fixture's own session is alive at the same time, so this one takes another name.
        // Building it anew also keeps a wrong port or password from reaching the next case.
        Remote fresh(scratch->name(), "FailingSession");
        try {
            test.Act(fresh);
            ADD_FAILURE() << test.Name << ": no error";
        } catch (const EDBISAMEngineError& e) {
            EXPECT_TRUE(e.message().contains(test.Expected)) << test.Name << ": " << e.what();
        }
    }
}

TEST_F(Client, UnregistrationIsRecordedByTheServerProcedure) {
    // This database is not the scratch one and nothing here empties it, so the test compares the
    // count before and after instead of expecting a fixed number.
    const QString before = superuserValue(
        "HVN System Data", "SELECT count(*) FROM \"AppUnregistrations\" WHERE \"Code\" = 'HVN'");
    TDBISAMSession unreg;
    // Uses a different login from the fixture's session, which is refused this procedure in the
    // failure cases above.
    setUpRemoteSession(unreg, "SUser");
    unreg.setRemoteEncryption(false);
    unreg.setSessionName("UnRegAppSession");
    unreg.setActive(true);
    // The parameter belongs to the session and must be there before the procedure is called.
    unreg.RemoteParams().CreateParam(ftString, "Code").setAsString("HVN");
    unreg.CallRemoteProcedure("UnRegApp");
    unreg.setActive(false);
    EXPECT_EQ(superuserValue("HVN System Data",
                             "SELECT count(*) FROM \"AppUnregistrations\" WHERE \"Code\" = 'HVN'")
                  .toInt(),
              before.toInt() + 1);
}

TEST_F(Client, ABrokenConnectionIsReopenedOnceForTheNextStatement) {
    // Makes sure that a connection exists, so there is something to break on the next line.
    run(voidsSql("2026-03-01"));
    dropConnections();
    // The caller sees no error: the statement finds its connection gone, connects again and is
    // repeated.
    run(voidsSql("2026-03-01"));
    EXPECT_EQ(query.RecordCount(), 2);

    // A restart drops the connection from the server's side for a second time, so recovery must
    // work more than once in a session.
    restartServer();
    run(hourlySql("2026-03-01"));
    EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(Client, WithoutKeptConnectionsADroppedQueryFailsAtOnceAndTheNextOneReconnects) {
    session.setKeepConnections(false);
    // Connects beforehand, so the connection is already up when the slow query starts.
    run(voidsSql("2026-03-01"));
    std::thread killer([] {
        // Gives the sleeping query half a second to start; ended any earlier, there would be
        // nothing to find. The pattern does not match this statement itself, which begins with a
        // different function.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        superuserExec("postgres", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                  " WHERE query LIKE 'SELECT pg_sleep(%'");
    });
    QElapsedTimer clock;
    clock.start();
    try {
        run({"SELECT pg_sleep(20)"});
        ADD_FAILURE() << "the dropped query succeeded";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("Query on database \"AppDatabase\" failed")) << e.what();
    }
    // Joined before the thread object goes out of scope, since destroying a joinable std::thread
    // ends the program.
    killer.join();
    // The query would sleep for 20 seconds, so finishing within 10 shows that it was neither
    // waited out nor silently run again.
    EXPECT_LT(clock.elapsed(), 10000);
    // The failure applies to that one query; the session stays usable and the next statement makes
    // a new connection.
    run(voidsSql("2026-03-01"));
    EXPECT_EQ(query.RecordCount(), 2);
}

} // namespace
