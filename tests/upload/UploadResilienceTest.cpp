#include "DBISAMError.h"
#include "UploadData.h"
#include "UploadFigures.h"

#include <QTimer>
#include <functional>

using namespace UploadTest;

namespace {

// Thirty days to backfill while the dashboard service or the point-of-sale server fails
// under the cycle. Whatever the failure, the cycles after it must leave the service with
// exactly the figures that SQL computes from the point-of-sale data, each day and resource
// sent no more often than the failures explain.
class UploadResilience : public UploadFixture {
protected:
    static void SetUpTestSuite() { openPointOfSale("upload resilience"); }

    void SetUp() override {
        UploadFixture::SetUp();
        pos->exec(ThirtyDaysOfSales);
    }

    static QDate sampleDay(int number) { return QDate::currentDate().addDays(number - 31); }

    // Runs `action` once, when the log line `prefix` ... "for <day>" arrives.
    void atLogLine(const QString& prefix, const QDate& day, std::function<void()> action) {
        onLog = [=, done = false](const QString& text) mutable {
            if (!done && text.startsWith(prefix) && text.endsWith(" for " + logDay(day))) {
                done = true;
                action();
            }
        };
    }

    // Every day and resource sent once, except the `resent` ones ("yyyy-mm-dd|resource"),
    // which the failures made the uploader send twice; and the figures as SQL computes them.
    void expectTheServiceHoldsThePointOfSaleFigures(const std::set<std::string>& resent) {
        const auto uploads = dashboard.uploads();
        const UploadFigures expected = expectedFigures(*pos);
        std::map<std::string, int> expectedCounts;
        for (int number = 1; number <= SampleDays; ++number) {
            const QString day = sqlDay(sampleDay(number));
            for (const char* resource : {"hourlysales", "categorysales", "laborcosts"}) {
                if (std::string(resource) == "laborcosts" && !laborDays(expected).count(day))
                    continue;
                const std::string key = day.toStdString() + '|' + resource;
                expectedCounts[key] = resent.count(key) ? 2 : 1;
            }
        }
        EXPECT_EQ(uploadCounts(uploads), expectedCounts);
        EXPECT_EQ(serviceFigures(uploads), expected);
    }

    static std::string key(const QDate& day, const char* resource) {
        return sqlDay(day).toStdString() + '|' + resource;
    }
};

TEST_F(UploadResilience, AServerErrorAndAStalledAnswerMidBackfillLoseAndDoubleNothing) {
    const QDate errorDay = sampleDay(10);
    atLogLine("Uploaded hourly sales data (", errorDay, [this] {
        dashboard.fault({{"path", "api/upload/categorysales"},
                         {"status", 500},
                         {"contentType", "text/html"},
                         {"body", "<html>Internal Server Error</html>"}});
    });
    EXPECT_FALSE(RunUploadCycle());
    // The log holds the text of the error page.
    EXPECT_TRUE(hasLog("Internal Server Error", true));
    auto uploads = dashboard.uploads();
    EXPECT_TRUE(uploads.count({sqlDay(errorDay).toStdString(), "hourlysales"}));
    EXPECT_FALSE(uploads.count({sqlDay(errorDay).toStdString(), "categorysales"}));
    EXPECT_FALSE(uploads.count({sqlDay(errorDay.addDays(1)).toStdString(), "hourlysales"}));

    // The next cycle stalls on a labor upload ten days on: the service never answers, the
    // client gives up after its time-out (shortened here) and the error ends the cycle.
    const std::set<QString> withLabor = laborDays(expectedFigures(*pos));
    const auto stallAt = withLabor.lower_bound(sqlDay(sampleDay(20)));
    ASSERT_NE(stallAt, withLabor.end());
    const QDate stallDay = QDate::fromString(*stallAt, Qt::ISODate);
    atLogLine("Uploaded category sales data (", stallDay, [this] {
        dashboard.fault({{"path", "api/upload/laborcosts"}, {"stall", true}});
    });
    QTimer::singleShot(0, [] { formUploadData->RESTClient.setTimeoutMs(1500); });
    EXPECT_THROW(RunUploadCycle(), ERestTransportError);
    EXPECT_EQ(formUploadData, nullptr);
    uploads = dashboard.uploads();
    EXPECT_TRUE(uploads.count({sqlDay(errorDay).toStdString(), "categorysales"}));
    EXPECT_FALSE(uploads.count({sqlDay(stallDay).toStdString(), "laborcosts"}));

    onLog = nullptr;
    EXPECT_TRUE(RunUploadCycle());
    // Each failed cycle's last day with hourly sales goes again at the next one.
    expectTheServiceHoldsThePointOfSaleFigures({key(errorDay, "hourlysales"),
                                                key(stallDay, "hourlysales"),
                                                key(stallDay, "categorysales")});
}

TEST_F(UploadResilience, ADatabaseServerGoneMidCycleOrBetweenCyclesLosesAndDoublesNothing) {
    // Whatever happens below, the server runs again for the tests after this one.
    struct ServerBack {
        ~ServerBack() { PosServerTest::restartServer(); }
    } serverBack;

    // The server goes down after a day's category sales: that day's labor query fails and
    // its error ends the cycle.
    const QDate downDay = sampleDay(10);
    atLogLine("Uploaded category sales data (", downDay, [] { PosServerTest::stopServer(); });
    EXPECT_THROW(RunUploadCycle(), EDBISAMEngineError);
    EXPECT_EQ(formUploadData, nullptr);

    // A cycle while it is down cannot compare the service's last day with the data.
    logs.clear();
    onLog = nullptr;
    EXPECT_FALSE(RunUploadCycle());
    EXPECT_TRUE(hasLog("There was an error connecting to the server.", false));
    // The next line gives the cause: the database server cannot be reached.
    ASSERT_GE(logs.size(), 2u);
    EXPECT_EQ(logs[0].text, "There was an error connecting to the server.");
    EXPECT_TRUE(logs[1].text.startsWith("Cause: ")) << logs[1].text.toStdString();
    EXPECT_TRUE(logs[1].text.contains("database server")) << logs[1].text.toStdString();

    // Back between cycles; then killed and restarted in the middle of one, which goes on
    // over a fresh connection.
    PosServerTest::restartServer();
    atLogLine("Uploaded hourly sales data (", sampleDay(20),
              [] { PosServerTest::restartServer(); });
    EXPECT_TRUE(RunUploadCycle());

    expectTheServiceHoldsThePointOfSaleFigures(
        {key(downDay, "hourlysales"), key(downDay, "categorysales")});
}

} // namespace
