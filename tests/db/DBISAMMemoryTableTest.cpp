#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"

#include <gtest/gtest.h>

namespace {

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

    void appendRow(TDBISAMTable& table, int hour, int count, qint64 netUnits) {
        table.append();
        table.fieldByName("Business Day").setAsDateTime(EncodeDate(2026, 3, 1));
        table.fieldByName("Order Hour").setAsInteger(hour);
        table.fieldByName("Store Code").setAsString("STORE-CODE-LONG");
        table.fieldByName("Order Count").setAsInteger(count);
        table.fieldByName("Net Sales").setAsCurrency(Currency::fromUnits(netUnits));
        table.post();
    }

    TDBISAMSession session;
    TDBISAMTable first;
    TDBISAMTable second;
};

TEST_F(MemoryTable, CreateFillLocateEditAndDeleteLikeAStagingTable) {
    EXPECT_FALSE(first.Exists());
    first.setFieldDefs(StagingFields);
    first.CreateTable();
    EXPECT_TRUE(second.Exists());
    EXPECT_THROW(first.CreateTable(), EDBISAMEngineError);

    first.open();
    appendRow(first, 11, 2, 410000);
    appendRow(first, 12, 1, 100001);
    EXPECT_EQ(first.fieldByName("Store Code").asString(), "STORE-CODE");

    ASSERT_TRUE(first.locate({"Business Day", "Order Hour"}, {QDate(2026, 3, 1), 12}));
    EXPECT_EQ(first.fieldByName("Order Count").asInteger(), 1);
    first.edit();
    first.fieldByName("Order Count").setAsInteger(5);
    first.post();
    EXPECT_FALSE(first.locate({"Business Day", "Order Hour"}, {QDate(2026, 3, 2), 12}));

    // Another component on the same table of the same session sees the rows.
    second.open();
    ASSERT_EQ(second.RecordCount(), 2);
    ASSERT_TRUE(second.locate({"Order Hour"}, {12}));
    EXPECT_EQ(second.fieldByName("Order Count").asInteger(), 5);
    EXPECT_EQ(second.fieldByName("Net Sales").asCurrency().units(), 100001);
    second.remove();
    second.close();

    EXPECT_THROW(first.DeleteTable(), EDBISAMEngineError); // still open
    first.close();
    first.open();
    EXPECT_EQ(first.RecordCount(), 1);
    first.close();
    first.DeleteTable();
    EXPECT_FALSE(first.Exists());
    EXPECT_THROW(first.open(), EDBISAMEngineError);
}

TEST_F(MemoryTable, TablesBelongToTheirSession) {
    first.setFieldDefs(StagingFields);
    first.CreateTable();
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
    try {
        lost.open();
        FAIL() << "opened without a session";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("NoSuchSession")) << e.what();
    }
    first.setDatabaseName("AppDatabase");
    try {
        first.open();
        FAIL() << "opened without a database";
    } catch (const EDBISAMEngineError& e) {
        EXPECT_TRUE(e.message().contains("AppDatabase")) << e.what();
    }
}

} // namespace
