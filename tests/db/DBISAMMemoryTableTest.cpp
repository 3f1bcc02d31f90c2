/*
 * Tests tables held in memory, which components reach by session, database and table name. The
 * fixture sets up one session and points two components at the same table name, so that a table
 * created or filled through one can be examined through the other. The usual path is to give field
 * definitions, create the table, open it, append and post rows, then close it before deleting it.
 * The later tests check how names are matched, that another session has its own tables, and which
 * errors arise when a session or database can't be found.
 */
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"

#include <gtest/gtest.h>

namespace {

// Store Code holds ten characters, fewer than the text appendRow writes, so the cut can be
// checked.
const std::vector<TFieldDef> StagingFields = {
    {"Business Day", ftDate, 0},   {"Order Hour", ftInteger, 0}, {"Store Code", ftString, 10},
    {"Order Count", ftInteger, 0}, {"Net Sales", ftCurrency, 0},
};

class MemoryTable : public ::testing::Test {
protected:
    MemoryTable() {
        session.setSessionName("MemorySession");
        for (TDBISAMTable* table : {&first, &second}) {
            table->setSessionName("memorysession"); // names are found without letter case
            table->setDatabaseName("Memory");
            table->setTableName("OrderUpload");
        }
    }

    // The table must already be open. Posting leaves the component on the new row, so a caller can
    // read the stored values at once. netUnits counts ten-thousandths: 410000 stands for 41.00 and
    // 100001 for 10.0001.
    void appendRow(TDBISAMTable& table, int hour, int count, qint64 netUnits) {
        table.append();
        table.fieldByName("Business Day").setAsDateTime(EncodeDate(2026, 3, 1));
        table.fieldByName("Order Hour").setAsInteger(hour);
        table.fieldByName("Store Code").setAsString("STORE-CODE-LONG");
        table.fieldByName("Order Count").setAsInteger(count);
        table.fieldByName("Net Sales").setAsCurrency(Currency::fromUnits(netUnits));
        table.post();
    }

    // Declared before the tables, so it is constructed first and destroyed after them; the
    // components look it up by name.
    TDBISAMSession session;
    TDBISAMTable first;
    TDBISAMTable second;
};

TEST_F(MemoryTable, CreateFillLocateEditAndDeleteLikeAStagingTable) {
    EXPECT_FALSE(first.Exists());
    first.setFieldDefs(StagingFields);
    first.CreateTable();
    // The second component was given no field definitions and isn't open: existence depends on the
    // names alone.
    EXPECT_TRUE(second.Exists());
    // Creating a table that exists raises instead of replacing it.
    EXPECT_THROW(first.CreateTable(), EDBISAMEngineError);

    first.open();
    appendRow(first, 11, 2, 410000);
    appendRow(first, 12, 1, 100001);
    EXPECT_EQ(first.fieldByName("Store Code").asString(), "STORE-CODE");

    // Field names and values are paired by position. The match is the row for hour 12, whose order
    // count is 1.
    ASSERT_TRUE(first.locate({"Business Day", "Order Hour"}, {QDate(2026, 3, 1), 12}));
    EXPECT_EQ(first.fieldByName("Order Count").asInteger(), 1);
    first.edit();
    first.fieldByName("Order Count").setAsInteger(5);
    first.post();
    // Every listed field must match: hour 12 exists, but under March 1.
    EXPECT_FALSE(first.locate({"Business Day", "Order Hour"}, {QDate(2026, 3, 2), 12}));

    // Another component on the same table of the same session sees the rows.
    second.open();
    // This component got no definitions of its own, so the fields it reads below come from the
    // table.
    ASSERT_EQ(second.RecordCount(), 2);
    ASSERT_TRUE(second.locate({"Order Hour"}, {12}));
    EXPECT_EQ(second.fieldByName("Order Count").asInteger(), 5);
    EXPECT_EQ(second.fieldByName("Net Sales").asCurrency().units(), 100001);
    // Takes away the row for hour 12, which is why one row is left when the first component
    // reopens.
    second.remove();
    second.close();

    EXPECT_THROW(first.DeleteTable(), EDBISAMEngineError); // still open
    first.close();
    first.open();
    EXPECT_EQ(first.RecordCount(), 1);
    first.close();
    first.DeleteTable();
    EXPECT_FALSE(first.Exists());
    // Opening doesn't create a table that isn't there.
    EXPECT_THROW(first.open(), EDBISAMEngineError);
}

// Components open on one table work on the same rows: a post or delete through one is seen
// through the other at once, and an edit lands on its own record even after another
// component removed rows before it.
TEST_F(MemoryTable, OpenComponentsShareTheRowsAsTheyChange) {
    first.setFieldDefs(StagingFields);
    first.CreateTable();
    first.open();
    second.open();
    for (int hour = 10; hour < 13; ++hour)
        appendRow(first, hour, 1, 0);
    EXPECT_EQ(second.RecordCount(), 3);

    // The edit of the third row stays pending while the other component deletes the first. The
    // third row then becomes the second, so a post that went by position would miss its record.
    ASSERT_TRUE(second.locate({"Order Hour"}, {12}));
    second.edit();
    second.fieldByName("Order Count").setAsInteger(7);
    ASSERT_TRUE(first.locate({"Order Hour"}, {10}));
    first.remove();
    second.post();
    ASSERT_TRUE(first.locate({"Order Hour"}, {12}));
    EXPECT_EQ(first.fieldByName("Order Count").asInteger(), 7);
    EXPECT_EQ(first.RecordCount(), 2);

    // Both components stand on the row for hour 12. Once the first deletes it, the pending edit
    // has no record to go to and post raises; cancel ends the edit, leaving only hour 11.
    second.edit();
    first.remove();
    EXPECT_THROW(second.post(), EDatabaseError);
    second.cancel();
    EXPECT_EQ(second.RecordCount(), 1);

    // Closing a component leaves the rows to the table.
    second.close();
    // Giving definitions again to a component on an existing table doesn't empty the table: the
    // row for hour 11 is still there.
    second.setFieldDefs(StagingFields);
    second.open();
    ASSERT_EQ(second.RecordCount(), 1);
    EXPECT_EQ(second.fieldByName("Order Hour").asInteger(), 11);
}

TEST_F(MemoryTable, TableNamesAreFoundWithoutLetterCase) {
    // The pair with umlauts shows that letters outside ASCII are matched without case too, while a
    // space or an additional letter makes another name.
    const struct {
        QString created, opened;
        bool same;
    } cases[] = {
        {"OrderUpload", "orderupload", true},
        {"OrderUpload", "ORDERUPLOAD", true},
        {"order_upload2", "Order_Upload2", true},
        {QString::fromUtf8("Umsätze"), QString::fromUtf8("UMSÄTZE"), true},
        {"OrderUpload", "OrderUploads", false},
        {"OrderUpload", "Order Upload", false},
    };
    // Several cases create the same name in the fixture's session, so each must delete its table
    // or the next CreateTable would raise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        TDBISAMTable created;
        created.setSessionName("MemorySession");
        created.setDatabaseName("Memory");
        created.setTableName(c.created);
        created.setFieldDefs(StagingFields);
        created.CreateTable();
        TDBISAMTable opened;
        opened.setSessionName("MemorySession");
        opened.setDatabaseName("Memory");
        opened.setTableName(c.opened);
        EXPECT_EQ(opened.Exists(), c.same);
        if (c.same) {
            opened.open();
            // Appending under one spelling and counting under the other proves that both reach one
            // table.
            appendRow(opened, 9, 1, 0);
            created.open();
            EXPECT_EQ(created.RecordCount(), 1);
            // Both components must close first, because a table that is open can't be deleted.
            opened.close();
            created.close();
            // Deleted by the other spelling: the first is gone too.
            opened.DeleteTable();
        } else {
            created.DeleteTable();
        }
        EXPECT_FALSE(created.Exists());
    }
}

TEST_F(MemoryTable, TablesBelongToTheirSession) {
    first.setFieldDefs(StagingFields);
    first.CreateTable();
    // Same database and table names as the fixture's, so only the session name tells the two
    // tables apart.
    TDBISAMSession other;
    other.setSessionName("OtherSession");
    TDBISAMTable elsewhere;
    elsewhere.setSessionName("OtherSession");
    elsewhere.setDatabaseName("Memory");
    elsewhere.setTableName("OrderUpload");
    EXPECT_FALSE(elsewhere.Exists());
}

TEST_F(MemoryTable, UnknownSessionOrRemoteDatabaseOnALocalSessionIsAClearError) {
    TDBISAMTable lost;
    lost.setSessionName("NoSuchSession");
    lost.setDatabaseName("Memory");
    lost.setTableName("OrderUpload");
    // Caught by hand so that the message can be checked for the name that wasn't found.
    try {
        lost.open();
        FAIL() << "opened without a session";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("NoSuchSession")) << e.what();
    }
    // The session is known this time, so the error must name the database.
    first.setDatabaseName("AppDatabase");
    try {
        first.open();
        FAIL() << "opened without a database";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("AppDatabase")) << e.what();
    }
}

} // namespace
