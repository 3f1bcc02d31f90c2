#include "UploadData.h"
#include "UploadFigures.h"

#include <QCoreApplication>
#include <set>

using namespace UploadTest;

namespace {

class UploadBackfill : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pos = std::make_unique<PointOfSale>("upload backfill"); }
    static void TearDownTestSuite() { pos.reset(); }

    void SetUp() override {
        pos->clear();
        pos->exec(ThirtyDaysOfSales);
        dashboard.reset();
        Settings().write();
        DataService()->setOnAddLogItem([this](const QDateTime&, const QString& text, bool stop) {
            logs.push_back({text, stop});
        });
    }
    void TearDown() override { DataService()->setOnAddLogItem({}); }

    int logCount(const QString& prefix) const {
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](const LogLine& l) { return l.text.startsWith(prefix); }));
    }

    static inline std::unique_ptr<PointOfSale> pos;
    Dashboard dashboard;
    std::vector<LogLine> logs;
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

int main(int argc, char** argv) {
    TempUserDirs userDirs;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
