#include "UploadData.h"
#include "UploadFigures.h"

#include <set>

using namespace UploadTest;

namespace {

class UploadBackfill : public UploadFixture {
protected:
    static void SetUpTestSuite() { openPointOfSale("upload backfill"); }

    void SetUp() override {
        UploadFixture::SetUp();
        pos->exec(ThirtyDaysOfSales);
    }
};

TEST_F(UploadBackfill, ThirtyDaysReachTheServiceAsComputedAndASecondCycleOnlyRepeatsTheLastDay) {
    ASSERT_TRUE(RunUploadCycle());

    const auto uploads = dashboard.uploads();
    std::set<std::string> days;
    for (const auto& [key, upload] : uploads) {
        days.insert(key.first);
        EXPECT_EQ(upload["uploadCount"], 1);
    }
    EXPECT_EQ(static_cast<int>(days.size()), SampleDays);
    EXPECT_EQ(logCount("Uploaded hourly sales data ("), SampleDays);
    EXPECT_EQ(logCount("Uploaded category sales data ("), SampleDays);
    const UploadFigures expected = expectedFigures(*pos);
    const int daysWithLabor = static_cast<int>(laborDays(expected).size());
    EXPECT_GT(daysWithLabor, SampleDays / 2);
    EXPECT_EQ(logCount("Uploaded labor costs data ("), daysWithLabor);
    EXPECT_EQ(logCount("No new labor cost data to upload for "), SampleDays + 1 - daysWithLabor);
    EXPECT_FALSE(expected.hourly.isEmpty());
    EXPECT_EQ(serviceFigures(uploads), expected);

    // The service's last day matches and lies before today: that day alone goes again, in
    // case the part after its hourly sales had not arrived; the figures stay as they were.
    logs.clear();
    ASSERT_TRUE(RunUploadCycle());
    const std::string yesterday = sqlDay(QDate::currentDate().addDays(-1)).toStdString();
    EXPECT_EQ(logCount("Uploaded hourly sales data ("), 1);
    EXPECT_EQ(logCount("Uploaded category sales data ("), 1);
    const auto again = dashboard.uploads();
    auto expectedCounts = uploadCounts(uploads);
    for (auto& [key, count] : expectedCounts) {
        if (key.starts_with(yesterday))
            count = 2;
    }
    EXPECT_EQ(uploadCounts(again), expectedCounts);
    EXPECT_EQ(serviceFigures(again), expected);
}

} // namespace
