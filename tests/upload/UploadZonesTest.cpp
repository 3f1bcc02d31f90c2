#include "Clock.h"
#include "FormatSettings.h"
#include "UploadData.h"
#include "UploadFigures.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <clocale>
#include <set>

// The whole upload cycle in the time zone and locale of the process (TZ and LC_ALL, one CTest
// entry per shop's zone), against the real point-of-sale server and dashboard service: three
// business days around each daylight-saving change of the zone and around an ordinary day,
// uploaded by a first cycle, left alone by a second one, and only the last of them sent again
// the next morning.

using namespace UploadTest;

namespace {

struct ZoneScenario {
    std::string name;
    QDate changeDay; // the middle of the three days; "today" is the day after
};

void PrintTo(const ZoneScenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

std::string dayName(const QDate& day) {
    return day.toString(QStringLiteral("yyyy_MM_dd")).toStdString();
}

// The local days of the zone's daylight-saving changes in 2026, and one ordinary day.
std::vector<ZoneScenario> zoneScenarios() {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::vector<ZoneScenario> scenarios;
    const QDateTime from(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        const QDate day = change.atUtc.toTimeZone(zone).date();
        scenarios.push_back(
            {(change.offsetFromUtc > before ? "ClocksGoForward_" : "ClocksGoBack_") + dayName(day),
             day});
    }
    scenarios.push_back({"OrdinaryDays_" + dayName(QDate(2026, 6, 15)), QDate(2026, 6, 15)});
    return scenarios;
}

// The moment the cycles run at: the afternoon of the day after the change.
QDateTime runMoment(const ZoneScenario& scenario) {
    return QDateTime(scenario.changeDay.addDays(1), QTime(15, 20, 30));
}

QString staff(const char* code, const char* payType, const char* rate, const char* payType2 = "",
              const char* rate2 = "0", const char* payType3 = "", const char* rate3 = "0") {
    return QStringLiteral("INSERT INTO \"Staff\" (\"Staff Code\", \"Pay Type\", \"Pay Rate\", "
                          "\"Pay Type 2\", \"Pay Rate 2\", \"Pay Type 3\", \"Pay Rate 3\") VALUES "
                          "('%1', '%2', %3, '%4', %5, '%6', %7);\n")
        .arg(QString::fromUtf8(code), payType, rate, payType2, rate2, payType3, rate3);
}

QString shift(const QDate& day, const char* code, const char* in, const char* out, int position) {
    const QString timeOut = out ? QStringLiteral("'%1'").arg(out) : QStringLiteral("NULL");
    return QStringLiteral("INSERT INTO \"Hours\" (\"Business Day\", \"Staff Code\", \"Time In\", "
                          "\"Time Out\", \"Position\") VALUES ('%1', '%2', '%3', %4, %5);\n")
        .arg(sqlDay(day), QString::fromUtf8(code), in, timeOut)
        .arg(position);
}

// A day of a small shop whose clock hours include those a daylight-saving change skips or
// repeats (01:00 to 03:00): orders after midnight, items in categories with non-ASCII names,
// shifts of staff with non-ASCII codes across the start hour, across midnight, through the
// night hours and one still clocked in.
QString shopDay(const QDate& day, int variant) {
    const QByteArray extra = QByteArray::number(variant * 0.37, 'f', 2);
    QString sql;
    sql += order(day, "00:15", "Closed", "23.45", "1.88");
    sql += order(day, "01:30", "Closed", "18.20", "1.46", "2.00", "0", "1.50");
    sql += order(day, "02:30", "Closed", "31.05", "2.48", "0", "3.50");
    sql += order(day, "02:45", "Void", "12.00");
    sql += order(day, "03:45", "Closed", "9.99", "0.80");
    sql += order(day, "04:00", "Closed", "15.00");
    sql += order(day, "11:20", "Closed", "44.44", "3.56", "4.44", "0", "2.22");
    sql += order(day, "12:05", "Open", "20.00");
    sql += order(day, "19:59", "Closed", QByteArray("27.31 + " + extra).constData(), "2.18");
    sql += order(day, "23:59", "Closed", "8.75");
    for (const auto& [category, amount] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Getränke", "12.3456"},
                                                                    {"Café crème", "7.10"},
                                                                    {"Süßes", "4.05"},
                                                                    {"日本酒", "19.99"},
                                                                    {"Food/Bar", "3.33"},
                                                                    {"", "1.00"}})
        sql += item(day, category, QByteArray(QByteArray(amount) + " + " + extra).constData());
    sql += shift(day, "MÜLLER", "03:00", "05:00", 1);
    sql += shift(day, "Zoë", "22:30", "01:15", 2);
    sql += shift(day, "José", "01:30", "03:30", 3);
    sql += shift(day, "Zoë", "17:20", "18:00", 2);
    sql += shift(day, "MÜLLER", "14:10", "14:50", 7);
    sql += shift(day, "nobody", "10:00", "12:00", 1);
    sql += variant == 0 ? shift(day, "ÅSA", "16:00", nullptr, 0)
                        : shift(day, "ÅSA", "09:10", nullptr, 0);
    return sql;
}

QString shopStaff() {
    return staff("MÜLLER", "Hourly", "12.00") + staff("Zoë", "Salary", "900", "Hourly", "13.50") +
           staff("José", "hourly", "99", "", "0", "Hourly", "15.25") +
           staff("ÅSA", "Hourly", "11.11");
}

// The figures with the lines of one day ("yyyy-mm-dd") taken from other figures.
UploadFigures withDayFrom(const UploadFigures& figures, const QString& day,
                          const UploadFigures& source) {
    const auto merge = [&](const QStringList& lines, const QStringList& sourceLines) {
        QStringList merged;
        for (const QString& line : lines)
            if (!line.startsWith(day + '|'))
                merged << line;
        for (const QString& line : sourceLines)
            if (line.startsWith(day + '|'))
                merged << line;
        return sortedLines(merged);
    };
    return {merge(figures.hourly, source.hourly), merge(figures.categories, source.categories),
            merge(figures.labor, source.labor)};
}

// A clock that stands still at one local moment.
struct FixedClock : IClock {
    QDateTime moment;
    QDateTime now() const override { return moment; }
};

class UploadZones : public ::testing::TestWithParam<ZoneScenario> {
protected:
    static void SetUpTestSuite() { pos = std::make_unique<PointOfSale>("upload zones"); }
    static void TearDownTestSuite() { pos.reset(); }

    void SetUp() override {
        pos->clear();
        dashboard.reset();
        Settings().write();
        DataService()->setOnAddLogItem([this](const QDateTime&, const QString& text, bool stop) {
            logs.push_back({text, stop});
        });
        clock.moment = runMoment(GetParam());
        Clock::setSource(&clock);
    }
    void TearDown() override {
        Clock::setSource(nullptr);
        DataService()->setOnAddLogItem({});
    }

    int logCount(const QString& prefix) const {
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](const LogLine& l) { return l.text.startsWith(prefix); }));
    }

    static inline std::unique_ptr<PointOfSale> pos;
    Dashboard dashboard;
    std::vector<LogLine> logs;
    FixedClock clock;
};

TEST(UploadZoneEnvironment, RunsInTheZoneAndLocaleItWasGiven) {
    const QByteArray zone = qgetenv("TZ");
    const QByteArray locale = qgetenv("LC_ALL");
    ASSERT_FALSE(zone.isEmpty());
    ASSERT_FALSE(locale.isEmpty());
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zone);
    // The C library's locale too (QCoreApplication set it from the environment): a locale that is
    // not installed would leave the process in "C" and test less than it claims.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), locale.constData())
        << "install the locale first (scripts/test does, as root)";
    const QChar separator = FormatSettings().DecimalSeparator;
    EXPECT_EQ(separator, locale.startsWith("de_") ? QLatin1Char(',') : QLatin1Char('.'));
}

TEST_P(UploadZones, ThreeDaysArriveAsComputedAndLaterCyclesSendOnlyWhatChanged) {
    const QDate today = runMoment(GetParam()).date();
    const QDate days[] = {today.addDays(-2), today.addDays(-1), today};
    QString sql = shopStaff();
    for (int i = 0; i < 3; ++i)
        sql += shopDay(days[i], i);
    pos->exec(sql);

    const UploadFigures expected = expectedFigures(*pos, runMoment(GetParam()).time());
    // The data hold what this test is about: hours after midnight, the shift across the start
    // hour (work hours 27 and 4), the open shift counted to the clock (20 minutes at 11.11 in
    // hour 15), the non-ASCII category.
    const QString middle = sqlDay(days[1]);
    for (const QString& line : {middle + "|24|1|215700|0|0", middle + "|26|1|250700|1|0"})
        EXPECT_TRUE(expected.hourly.contains(line)) << line.toStdString();
    for (const QString& line : {middle + "|4|120000", middle + "|15|37033"})
        EXPECT_TRUE(expected.labor.contains(line)) << line.toStdString();
    EXPECT_TRUE(expected.labor.filter(middle + "|27|").size() == 1);
    EXPECT_TRUE(expected.categories.contains(middle + QString::fromUtf8("|Getränke|127156")));

    ASSERT_TRUE(RunUploadCycle());
    const auto uploads = dashboard.uploads();
    std::set<std::string> uploadedDays;
    for (const auto& [key, upload] : uploads) {
        uploadedDays.insert(key.first);
        EXPECT_EQ(upload["uploadCount"], 1) << key.first << ' ' << key.second;
    }
    EXPECT_EQ(uploadedDays,
              (std::set<std::string>{sqlDay(days[0]).toStdString(), middle.toStdString(),
                                     sqlDay(today).toStdString()}));
    EXPECT_EQ(uploads.size(), 9u);
    EXPECT_EQ(serviceFigures(uploads), expected);
    for (const LogLine& line : logs)
        EXPECT_FALSE(line.stop) << line.text.toStdString();

    logs.clear();
    ASSERT_TRUE(RunUploadCycle());
    EXPECT_EQ(logCount("No new data to upload"), 1);
    EXPECT_EQ(logCount("Uploaded "), 0);
    EXPECT_EQ(uploadCounts(dashboard.uploads()), uploadCounts(uploads));

    // The next morning the service's last day matches but lies in the past: it alone goes
    // again, its shift still clocked in now counted up to the new time of day; the new day
    // has nothing to send.
    logs.clear();
    clock.moment = QDateTime(today.addDays(1), QTime(10, 0));
    ASSERT_TRUE(RunUploadCycle());
    EXPECT_EQ(logCount("Uploaded hourly sales data ("), 1);
    EXPECT_EQ(logCount("No new hourly sales data to upload for " + logDay(today.addDays(1))), 1);
    const std::string todayKey = sqlDay(today).toStdString();
    auto expectedCounts = uploadCounts(uploads);
    for (auto& [key, count] : expectedCounts) {
        if (key.starts_with(todayKey))
            count = 2;
    }
    const auto again = dashboard.uploads();
    EXPECT_EQ(uploadCounts(again), expectedCounts);
    EXPECT_EQ(serviceFigures(again),
              withDayFrom(expected, sqlDay(today), expectedFigures(*pos, QTime(10, 0))));
}

INSTANTIATE_TEST_SUITE_P(Zone, UploadZones, ::testing::ValuesIn(zoneScenarios()),
                         [](const ::testing::TestParamInfo<ZoneScenario>& info) {
                             return info.param.name;
                         });

} // namespace

int main(int argc, char** argv) {
    TempUserDirs userDirs;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
