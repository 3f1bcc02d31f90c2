#include "DataSet.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace {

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
    ds.first();
    int seen = 0;
    while (!ds.eof()) {
        ++seen;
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
    TBookmark mark = ds.getBookmark();
    ds.last();
    ASSERT_TRUE(ds.bookmarkValid(mark));
    ds.gotoBookmark(mark);
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 3);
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
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("Id").asInteger(), 1);
    EXPECT_THROW(ds.fieldByName("Id").setAsInteger(7), EDatabaseError);
    ds.close();
    EXPECT_FALSE(ds.hasCurrentRecord());
    EXPECT_THROW(ds.first(), EDatabaseError);
}

TEST(Currency, RoundsHalvesToEven) {
    // 1/32 and 3/32 scale to exact halves: 312.5 and 937.5 ten-thousandths.
    EXPECT_EQ(Currency::fromDouble(0.03125).units(), 312);
    EXPECT_EQ(Currency::fromDouble(0.09375).units(), 938);
    EXPECT_EQ(Currency::fromDouble(-0.03125).units(), -312);
    EXPECT_EQ(Currency::fromDouble(-3).format('.'), QStringLiteral("-3.00"));
    EXPECT_EQ(Currency::fromDouble(0.125).format('.'), QStringLiteral("0.125"));
    EXPECT_EQ(Currency::fromDouble(1234.5).format(','), QStringLiteral("1234,50"));
    EXPECT_EQ(Currency::fromDouble(2.0001).format('.'), QStringLiteral("2.0001"));
}
