#include "UploadData.h"

#include "ConnectProxy.h"
#include "DBISAMError.h"
#include "UploadTestSupport.h"

#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <tuple>

using namespace UploadTest;

namespace {

const QDate Today = QDate::currentDate();

class UploadData : public UploadFixture {
protected:
    static void SetUpTestSuite() { openPointOfSale("upload data"); }

    bool stagingTableExists() const {
        return pos->session().memoryTable(QStringLiteral("OrderUpload")) != nullptr;
    }

    // A worker set up as a cycle sets it up, for one upload at a time.
    std::unique_ptr<TformUploadData> worker() {
        auto w = std::make_unique<TformUploadData>();
        DataService()->LoadLocalSettings();
        w->RESTClient.setBaseUrl(DataService()->ServerURL());
        w->RESTClient.setCAFile(DataService()->CAFile());
        return w;
    }
};

TEST_F(UploadData, HourlySalesMergeVoidsIntoTheHoursOfTheBusinessDay) {
    const QDate day(2026, 3, 1);
    pos->exec(order(day, "11:05", "Closed", "21.65", "1.65", "2.00") +
              order(day, "11:40", "Closed", "10.00", "0", "0", "1.50", "0.50") +
              order(day, "12:10", "Closed", "5.0001") + order(day, "12:20", "Void", "9.99") +
              order(day, "15:00", "Void", "3.00") + order(day, "02:30", "Closed", "7.00") +
              order(day, "02:10", "Void", "1.00") + order(day, "13:00", "Open", "4.00") +
              order(day.addDays(1), "11:00", "Closed", "99.00"));

    EXPECT_TRUE(worker()->UploadHourlySales(fromQDate(day)));

    EXPECT_TRUE(hasLog("Uploaded hourly sales data (4) for 3-1-2026"));
    EXPECT_FALSE(stagingTableExists());
    const auto uploads = dashboard.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const Json rows = uploads.at({"2026-03-01", "hourlysales"})["rows"];
    const Json expected = Json::parse(R"([
      {"Business Day":"2026-03-01","Order Hour":26,"Store Code":"S001","Order Count":1,
       "Net Sales":"7.00","Void Count":1,"Discount Amount":"0.00"},
      {"Business Day":"2026-03-01","Order Hour":11,"Store Code":"S001","Order Count":2,
       "Net Sales":"28.00","Void Count":0,"Discount Amount":"2.00"},
      {"Business Day":"2026-03-01","Order Hour":12,"Store Code":"S001","Order Count":1,
       "Net Sales":"5.0001","Void Count":1,"Discount Amount":"0.00"},
      {"Business Day":"2026-03-01","Order Hour":15,"Store Code":"S001","Order Count":0,
       "Net Sales":"0.00","Void Count":1,"Discount Amount":"0.00"}])");
    EXPECT_EQ(rows, expected) << rows.dump();
}

TEST_F(UploadData, CategorySalesAreSummedInCategoryOrder) {
    const QDate day(2026, 3, 1);
    pos->exec(item(day, "Food", "12.50") + item(day, "Drinks", "2.25") + item(day, "Food", "7.50") +
              item(day, "Dessert", "4.1234") + item(day, "", "1.00") +
              item(day.addDays(-1), "Food", "50.00"));

    EXPECT_TRUE(worker()->UploadCategorySales(fromQDate(day)));

    EXPECT_TRUE(hasLog("Uploaded category sales data (4) for 3-1-2026"));
    const Json rows = dashboard.uploads().at({"2026-03-01", "categorysales"})["rows"];
    const Json expected = Json::parse(R"([
      {"Business Day":"2026-03-01","Net Sales":"1.00"},
      {"Business Day":"2026-03-01","Category":"Dessert","Net Sales":"4.1234"},
      {"Business Day":"2026-03-01","Category":"Drinks","Net Sales":"2.25"},
      {"Business Day":"2026-03-01","Category":"Food","Net Sales":"20.00"}])");
    EXPECT_EQ(rows, expected) << rows.dump();
}

TEST_F(UploadData, LaborCostsFollowPositionsPayTypesAndWorkHours) {
    const QDate day(2026, 3, 1);
    pos->exec(R"(INSERT INTO "Staff" ("Staff Code", "Pay Type", "Pay Rate", "Pay Type 2",
                 "Pay Rate 2", "Pay Type 3", "Pay Rate 3") VALUES
                 ('COOK', 'Salary', 50000, 'Hourly', 12.00, '', 0),
                 ('WAIT', 'Hourly', 10.00, '', 0, 'Hourly', 20.00),
                 ('LOWER', 'hourly', 30.00, '', 0, '', 0);)");
    pos->exec(QStringLiteral(
                  R"(INSERT INTO "Hours" ("Business Day", "Staff Code", "Time In", "Time Out",
                     "Minutes", "Position") VALUES
                     ('%1', 'COOK', '22:30', '01:15', 165, 2),
                     ('%1', 'COOK', '09:45', '12:00', 135, 2),
                     ('%1', 'COOK', '13:00', '14:00', 60, 1),
                     ('%1', 'WAIT', '14:10', '14:50', 40, 7),
                     ('%1', 'WAIT', '08:00', '10:30', 150, 3),
                     ('%1', 'WAIT', '01:00', '01:30', 30, 0),
                     ('%1', 'LOWER', '10:00', '11:00', 60, 1),
                     ('%1', 'NOBODY', '10:00', '11:00', 60, 1),
                     ('%2', 'WAIT', '10:00', '11:00', 60, 1);)")
                  .arg(sqlDay(day), sqlDay(day.addDays(1))));

    EXPECT_TRUE(worker()->UploadLaborCosts(fromQDate(day)));

    EXPECT_TRUE(hasLog("Uploaded labor costs data (6) for 3-1-2026"));
    EXPECT_FALSE(stagingTableExists());
    const Json rows = dashboard.uploads().at({"2026-03-01", "laborcosts"})["rows"];
    const auto row = [](int hour, const char* amount) {
        return Json{{"Business Day", "2026-03-01"},
                    {"Work Hour", hour},
                    {"Store Code", "S001"},
                    {"Amount", amount}};
    };
    const Json expected = {row(8, "20.00"),  row(9, "23.00"),   row(10, "22.00"),
                           row(11, "12.00"), row(14, "6.6667"), row(25, "5.00")};
    EXPECT_EQ(rows, expected) << rows.dump();
}

TEST_F(UploadData, AnEmptyDaySendsNothingAndSucceeds) {
    const TDateTime day = EncodeDate(2026, 3, 1);
    auto w = worker();
    EXPECT_TRUE(w->UploadHourlySales(day));
    EXPECT_TRUE(w->UploadCategorySales(day));
    EXPECT_TRUE(w->UploadLaborCosts(day));
    EXPECT_EQ(logTexts(), QStringList({"No new hourly sales data to upload for 3-1-2026",
                                       "No new category sales to upload for 3-1-2026",
                                       "No new labor cost data to upload for 3-1-2026"}));
    EXPECT_TRUE(dashboard.uploads().empty());
    EXPECT_FALSE(stagingTableExists());
}

TEST_F(UploadData, ARefusedUploadIsLoggedAsAnErrorAndLeavesNoStagingTable) {
    const QDate day(2026, 3, 1);
    pos->exec(order(day, "11:00", "Closed", "10.00"));
    dashboard.fault({{"path", "api/upload/hourlysales"}, {"status", 400}, {"body", "Bad rows"}});
    auto w = worker();
    QStringList refusals;
    QObject::connect(
        w.get(), &TformUploadData::uploadRefused,
        [&](const QString& text, const QString& details) { refusals << text << details; });

    EXPECT_FALSE(w->UploadHourlySales(fromQDate(day)));

    const QString cause = "The dashboard service did not accept the figures as they were sent.";
    EXPECT_EQ(logTexts(), QStringList({"The dashboard service refused the hourly sales upload "
                                       "for 3-1-2026 (HTTP status 400).",
                                       "Cause: " + cause, "Bad rows"}));
    EXPECT_TRUE(hasLog("Bad rows", true));
    EXPECT_EQ(refusals,
              QStringList({"The dashboard service refused the hourly sales upload for "
                           "3-1-2026.\n\n" +
                               cause,
                           "Address: " + env("HVN_TEST_DASHBOARD_URL") +
                               "/api/upload/hourlysales\nHTTP status: 400\nAnswer: Bad rows"}));
    EXPECT_FALSE(stagingTableExists());
}

// An answer to an upload that is neither the 200 that takes it nor an error is told as what
// it is, without an empty line after it.
TEST_F(UploadData, AnUnexpectedAnswerToAnUploadIsNotCalledARefusal) {
    const QDate day(2026, 3, 3);
    pos->exec(order(day, "11:00", "Closed", "10.00"));
    dashboard.fault({{"path", "api/upload/hourlysales"}, {"status", 204}, {"body", ""}});
    auto w = worker();
    QStringList refusals;
    QObject::connect(w.get(), &TformUploadData::uploadRefused,
                     [&](const QString& text, const QString&) { refusals << text; });

    EXPECT_FALSE(w->UploadHourlySales(fromQDate(day)));

    const QString cause = "The dashboard service gave an unexpected answer (HTTP status 204), not "
                          "the one that takes an upload.";
    EXPECT_EQ(logTexts(), QStringList({"The dashboard service gave an unexpected answer to the "
                                       "hourly sales upload for 3-3-2026 (HTTP status 204).",
                                       "Cause: " + cause}));
    EXPECT_EQ(refusals, QStringList({"The dashboard service gave an unexpected answer to the "
                                     "hourly sales upload for 3-3-2026.\n\n" +
                                     cause}));
}

// What the user is shown of a refusal says which upload, day and status, and only so much
// of a long answer.
TEST_F(UploadData, ARefusalForTheUserNamesUploadDayAndStatusAndCutsALongAnswer) {
    const QDate day(2026, 3, 2);
    pos->exec(order(day, "11:00", "Closed", "10.00") + item(day, "Food", "10.00"));
    dashboard.fault({{"path", "api/upload/categorysales"},
                     {"status", 503},
                     {"contentType", "text/html"},
                     {"bodySize", 5000}});
    auto w = worker();
    QStringList refusals;
    QObject::connect(
        w.get(), &TformUploadData::uploadRefused,
        [&](const QString& text, const QString& details) { refusals << text << details; });

    EXPECT_FALSE(w->UploadCategorySales(fromQDate(day)));

    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[0], "The dashboard service refused the category sales upload for "
                           "3-2-2026.\n\nThe dashboard service is not available at the moment.");
    EXPECT_EQ(refusals[1], "Address: " + env("HVN_TEST_DASHBOARD_URL") +
                               "/api/upload/categorysales\nHTTP status: 503\nAnswer: " +
                               QString(500, 'x') + QString::fromUtf8(" … (4500 more characters)"));
}

// A server's error page for an upload too large: the cause says so in a person's words, and
// the page is reduced to its text behind the details.
TEST_F(UploadData, AnUploadTooLargeForTheServerSaysSo) {
    const QDate day(2026, 3, 3);
    pos->exec(order(day, "11:00", "Closed", "10.00"));
    dashboard.fault({{"path", "api/upload/hourlysales"},
                     {"status", 413},
                     {"contentType", "text/html"},
                     {"body", "<html>\r\n<head><title>413 Request Entity Too Large</title></head>"
                              "\r\n<body>\r\n<center><h1>413 Request Entity Too Large</h1>"
                              "</center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>"}});
    auto w = worker();
    QStringList refusals;
    QObject::connect(
        w.get(), &TformUploadData::uploadRefused,
        [&](const QString& text, const QString& details) { refusals << text << details; });

    EXPECT_FALSE(w->UploadHourlySales(fromQDate(day)));

    EXPECT_EQ(logTexts().mid(0, 2),
              QStringList({"The dashboard service refused the hourly sales upload for 3-3-2026 "
                           "(HTTP status 413).",
                           "Cause: The upload is too large for the server."}));
    EXPECT_EQ(refusals, QStringList({"The dashboard service refused the hourly sales upload for "
                                     "3-3-2026.\n\nThe upload is too large for the server.",
                                     "Address: " + env("HVN_TEST_DASHBOARD_URL") +
                                         "/api/upload/hourlysales\nHTTP status: 413\nAnswer: 413 "
                                         "Request Entity Too Large nginx"}));
}

// A table missing on the point-of-sale server ends the cycle with a cause that asks whether
// this is the right server, whichever of the cycle's tables it is.
TEST_F(UploadData, AMissingTableAsksWhetherThisIsTheRightServer) {
    const QString server = QStringLiteral("127.0.0.1:%1").arg(PosServerTest::port());
    for (const char* table : {"OrderItems", "Hours", "Staff"}) {
        SCOPED_TRACE(table);
        pos->exec(order(Today, "12:00", "Closed", "10.00") + item(Today, "Food", "10.00"));
        pos->exec(QStringLiteral(R"(ALTER TABLE "%1" RENAME TO "%1 gone")").arg(table));
        try {
            RunUploadCycle();
            ADD_FAILURE() << "the cycle went on";
        } catch (const EDBISAMEngineError& error) {
            EXPECT_EQ(error.cause(),
                      QStringLiteral("The point-of-sale database at %1 has no table \"%2\": is "
                                     "this the right point-of-sale server?")
                          .arg(server, table));
        }
        pos->exec(QStringLiteral(R"(ALTER TABLE "%1 gone" RENAME TO "%1")").arg(table));
        pos->clear();
        dashboard.reset();
    }
}

// A proxy that asks for a password: the cycle's headline is followed by where it goes.
TEST_F(UploadData, AProxyThatAsksForAPasswordSaysWhereItGoes) {
    ConnectProxy proxy;
    proxy.requireCredentials("shop", "S3cret");
    qputenv("https_proxy", proxy.address());
    const auto unset = qScopeGuard([] { qunsetenv("https_proxy"); });
    EXPECT_FALSE(RunUploadCycle());
    EXPECT_EQ(logTexts(),
              QStringList({"There was an error connecting to the server.",
                           QStringLiteral("Cause: The proxy server 127.0.0.1:%1, set in "
                                          "https_proxy, asks for a user name and password: put "
                                          "them into https_proxy as "
                                          "http://user:password@host:port.")
                               .arg(proxy.port())}));
}

TEST_F(UploadData, RowsWithNullsUploadWithoutCrashing) {
    const QDate day(2026, 3, 1);
    pos->exec(R"(ALTER TABLE "Order" ALTER "Time Promised" DROP NOT NULL,
                 ALTER "Total Amount" DROP NOT NULL, ALTER "Total Discount" DROP NOT NULL;
                 ALTER TABLE "OrderItems" ALTER "Category" DROP NOT NULL,
                 ALTER "Amount" DROP NOT NULL;
                 ALTER TABLE "Hours" ALTER "Staff Code" DROP NOT NULL,
                 ALTER "Time In" DROP NOT NULL, ALTER "Position" DROP NOT NULL;)");
    pos->exec(QStringLiteral(R"(INSERT INTO "Order" ("Business Day", "Time Promised", "Status",
                 "Total Amount", "Total Discount") VALUES ('%1', NULL, 'Closed', NULL, NULL),
                 ('%1', '10:00', 'Closed', 5, NULL), ('%1', NULL, 'Void', NULL, 0);
                 INSERT INTO "OrderItems" ("Order Number", "Business Day", "Category", "Amount")
                 VALUES (1, '%1', NULL, NULL), (1, '%1', 'Food', 2);
                 INSERT INTO "Staff" ("Staff Code", "Pay Type", "Pay Rate") VALUES ('A', 'Hourly', 6);
                 INSERT INTO "Hours" ("Business Day", "Staff Code", "Time In", "Time Out",
                 "Minutes", "Position") VALUES ('%1', NULL, '09:00', '10:00', 60, 1),
                 ('%1', 'A', NULL, '00:30', NULL, NULL);)")
                  .arg(sqlDay(day)));

    auto w = worker();
    EXPECT_TRUE(w->UploadHourlySales(fromQDate(day)));
    EXPECT_TRUE(w->UploadCategorySales(fromQDate(day)));
    EXPECT_TRUE(w->UploadLaborCosts(fromQDate(day)));
    const auto uploads = dashboard.uploads();
    EXPECT_EQ(uploads.at({"2026-03-01", "hourlysales"})["orderCount"], 2);
    EXPECT_EQ(uploads.at({"2026-03-01", "categorysales"})["rowCount"], 2);
    EXPECT_EQ(uploads.at({"2026-03-01", "laborcosts"})["amount"], "3.00");
}

TEST_F(UploadData, CycleBackfillsFromTheOldestClosedOrderOfTheLast427Days) {
    const QDate first = Today.addDays(-427);
    pos->exec(order(first.addDays(-1), "12:00", "Closed", "1.00") +
              order(first, "12:00", "Closed", "2.00") +
              order(Today.addDays(-200), "12:00", "Closed", "3.00"));
    QList<bool> busy;
    QList<std::tuple<QDate, int, int>> days;
    int progressSteps = 0;
    const auto follow = [&](TformUploadData& worker) {
        QObject::connect(&worker, &TformUploadData::busyChanged, [&](bool b) { busy << b; });
        QObject::connect(&worker, &TformUploadData::dayStarted,
                         [&](const QDate& day, int index, int count) {
                             days.append({day, index, count});
                         });
        QObject::connect(&worker, &TformUploadData::progressChanged, [&](int value, int maximum) {
            EXPECT_LE(value, maximum);
            ++progressSteps;
        });
    };

    EXPECT_TRUE(RunUploadCycle(follow));

    EXPECT_EQ(busy, QList<bool>({true, false}));
    ASSERT_EQ(days.size(), 428);
    EXPECT_EQ(days.first(), std::make_tuple(first, 1, 428));
    EXPECT_EQ(days.last(), std::make_tuple(Today, 428, 428));
    EXPECT_GT(progressSteps, 428);
    EXPECT_EQ(formUploadData, nullptr);
    const auto uploads = dashboard.uploads();
    EXPECT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads.count({sqlDay(first).toStdString(), "hourlysales"}));
    EXPECT_TRUE(uploads.count({sqlDay(Today.addDays(-200)).toStdString(), "hourlysales"}));
    EXPECT_TRUE(hasLog("No new hourly sales data to upload for " + logDay(Today)));
    EXPECT_TRUE(hasLog("No new labor cost data to upload for " + logDay(Today)));
}

TEST_F(UploadData, CycleWithoutClosedOrdersInTheLookBackUploadsNothing) {
    pos->exec(order(Today.addDays(-428), "12:00", "Closed", "1.00") +
              order(Today.addDays(-3), "12:00", "Void", "2.00"));
    EXPECT_TRUE(RunUploadCycle());
    EXPECT_EQ(logTexts(), QStringList({"No data to upload"}));
    EXPECT_TRUE(dashboard.uploads().empty());
}

TEST_F(UploadData, CycleGoesOnAfterAMatchingLastDayAndRepeatsADifferingOne) {
    const QDate d1 = Today.addDays(-3), d2 = Today.addDays(-2), d3 = Today.addDays(-1);
    pos->exec(order(d1, "12:00", "Closed", "10.00") + order(d2, "12:00", "Closed", "20.00"));
    ASSERT_TRUE(worker()->UploadHourlySales(fromQDate(d1)));
    pos->exec(order(d3, "12:00", "Closed", "30.00"));

    // The service's last day matches but lies before today: it goes once more, in case its
    // category sales or labor costs never arrived, and so do the days after it.
    logs.clear();
    EXPECT_TRUE(RunUploadCycle());
    EXPECT_FALSE(hasLog("No new data to upload"));
    auto uploads = dashboard.uploads();
    EXPECT_EQ(uploads.at({sqlDay(d1).toStdString(), "hourlysales"})["uploadCount"], 2);
    EXPECT_EQ(uploads.at({sqlDay(d2).toStdString(), "hourlysales"})["uploadCount"], 1);
    EXPECT_EQ(uploads.at({sqlDay(d3).toStdString(), "hourlysales"})["uploadCount"], 1);
    EXPECT_TRUE(hasLog("Uploaded hourly sales data (1) for " + logDay(d3)));

    // The last day differs by 0.0001: it and every later day are uploaded again.
    pos->exec(QStringLiteral(R"(UPDATE "Order" SET "Total Amount" = 30.0001
                                WHERE "Business Day" = '%1')")
                  .arg(sqlDay(d3)));
    logs.clear();
    EXPECT_TRUE(RunUploadCycle());
    uploads = dashboard.uploads();
    EXPECT_EQ(uploads.at({sqlDay(d2).toStdString(), "hourlysales"})["uploadCount"], 1);
    EXPECT_EQ(uploads.at({sqlDay(d3).toStdString(), "hourlysales"})["uploadCount"], 2);
    EXPECT_EQ(uploads.at({sqlDay(d3).toStdString(), "hourlysales"})["amount"], "30.0001");
    EXPECT_TRUE(hasLog("No new hourly sales data to upload for " + logDay(Today)));
}

TEST_F(UploadData, CycleWithTheLastDayAfterTodayUploadsNothing) {
    const QDate tomorrow = Today.addDays(1);
    pos->exec(order(tomorrow, "12:00", "Closed", "10.00") + order(Today, "12:00", "Closed", "5"));
    ASSERT_TRUE(worker()->UploadHourlySales(fromQDate(tomorrow)));

    // Whether its figures match or not, a day after today is named in the log.
    const QStringList afterToday = {"The dashboard service's last business day, " +
                                    logDay(tomorrow) + ", lies after today; nothing is uploaded."};
    logs.clear();
    EXPECT_TRUE(RunUploadCycle());
    EXPECT_EQ(logTexts(), afterToday);

    pos->exec(order(tomorrow, "13:00", "Closed", "1.00"));
    logs.clear();
    EXPECT_TRUE(RunUploadCycle());
    EXPECT_EQ(logTexts(), afterToday);
    EXPECT_EQ(dashboard.uploads().size(), 1u);
}

// A last day from long ago (1990) does not make the cycle walk every day since: it starts
// at the first day of the look-back and says so.
TEST_F(UploadData, CycleWithALastDayBeforeTheLookBackStartsAtItsFirstDay) {
    dashboard.fault(
        {{"path", "api/upload/getLastDayOrders"},
         {"status", 200},
         {"body", R"({"Total Count": 5, "Net Sales": 1, "Business Day": "1990-01-01T12:00:00"})"}});
    const QDate lookBackStart = Today.addDays(-427);
    std::vector<std::tuple<QDate, int, int>> days;
    EXPECT_FALSE(RunUploadCycle([&](TformUploadData& worker) {
        QObject::connect(&worker, &TformUploadData::dayStarted,
                         [&](const QDate& day, int index, int count) {
                             days.emplace_back(day, index, count);
                             CancelUploadCycle();
                         });
    }));
    EXPECT_EQ(days, (std::vector<std::tuple<QDate, int, int>>{{lookBackStart, 1, 428}}));
    EXPECT_TRUE(hasLog("The dashboard service's last business day, 1-1-1990, lies more than 427 "
                       "days back; the upload starts at " +
                       logDay(lookBackStart) + "."))
        << logTexts().join('|').toStdString();
}

TEST_F(UploadData, AFailedCategoryUploadStopsTheCycleAndLeavesTheRestForLater) {
    const QDate d1 = Today.addDays(-2), d2 = Today.addDays(-1);
    for (const QDate& day : {d1, d2, Today})
        pos->exec(order(day, "12:00", "Closed", "10.00") + item(day, "Food", "10.00"));
    onLog = [&](const QString& text) {
        if (text == "Uploaded category sales data (1) for " + logDay(d1))
            dashboard.fault({{"path", "api/upload/categorysales"},
                             {"status", 500},
                             {"contentType", "text/html"},
                             {"body", "<html>Server error</html>"}});
    };

    EXPECT_FALSE(RunUploadCycle());

    // The log holds the text of the error page.
    EXPECT_TRUE(hasLog("Server error", true));
    const auto uploads = dashboard.uploads();
    EXPECT_EQ(uploads.size(), 3u);
    EXPECT_FALSE(uploads.count({sqlDay(d1).toStdString(), "laborcosts"}));
    EXPECT_TRUE(uploads.count({sqlDay(d1).toStdString(), "categorysales"}));
    EXPECT_TRUE(uploads.count({sqlDay(d2).toStdString(), "hourlysales"}));
    EXPECT_FALSE(uploads.count({sqlDay(d2).toStdString(), "categorysales"}));
    EXPECT_FALSE(uploads.count({sqlDay(Today).toStdString(), "hourlysales"}));
    EXPECT_FALSE(stagingTableExists());

    // The next cycle starts again from the service's answer, the day that failed, and
    // completes the days.
    onLog = nullptr;
    EXPECT_TRUE(RunUploadCycle());
    for (const QDate& day : {d1, d2, Today})
        EXPECT_TRUE(dashboard.uploads().count({sqlDay(day).toStdString(), "categorysales"}));
}

struct AnswerCase {
    const char* name;
    Json fault;
    bool succeeds;
    QString logLine;
    QString cause; // the line after a failure to reach the service
};

TEST_F(UploadData, EveryAnswerOfTheLastDayRequestTakesItsPath) {
    pos->exec(order(Today.addDays(-1), "12:00", "Closed", "10.00"));
    const QString connectError = "There was an error connecting to the server.";
    const QString notUnderstood =
        "Cause: The dashboard service's answer is not one the program understands: ";
    const std::vector<AnswerCase> cases = {
        {"401", {{"status", 401}, {"body", "Invalid password."}}, true, "Invalid password.", {}},
        {"404", {{"status", 404}, {"body", "Not here"}}, true, "Not here", {}},
        {"500 html",
         {{"status", 500}, {"contentType", "text/html"}, {"body", "<p>down</p>"}},
         true,
         "<p>down</p>",
         {}},
        {"not JSON",
         {{"status", 200}, {"body", "hello"}},
         false,
         connectError,
         notUnderstood + "it begins \"hello\"."},
        {"array",
         {{"status", 200}, {"body", "[1, 2]"}},
         false,
         connectError,
         notUnderstood + "it begins \"[1, 2]\"."},
        {"no members",
         {{"status", 200}, {"body", "{}"}},
         false,
         connectError,
         notUnderstood + "it lacks \"Total Count\"."},
        {"truncated",
         {{"status", 200}, {"body", R"({"Total Count": 3, "Net Sa)"}},
         false,
         connectError,
         notUnderstood + R"(it begins "{"Total Count": 3, "Net Sa".)"},
        {"bad day",
         {{"status", 200},
          {"body", R"({"Total Count": 3, "Net Sales": 1, "Business Day": "soon"})"}},
         false,
         connectError,
         notUnderstood + "its \"Business Day\" is \"soon\", which is not a date."},
        {"huge",
         {{"status", 200}, {"bodySize", 9 * 1024 * 1024}},
         false,
         connectError,
         "Cause: The dashboard service's answer is larger than the 8 MiB the program reads."},
        {"redirect loop",
         {{"status", 301}, {"count", 100}, {"location", "/api/upload/getLastDayOrders"}},
         false,
         connectError,
         "Cause: The dashboard service kept sending the request on to other addresses without "
         "answering it."},
        {"stall",
         {{"stall", true}},
         false,
         connectError,
         "Cause: The dashboard service at 127.0.0.1:" +
             QString::number(QUrl(env("HVN_TEST_DASHBOARD_URL")).port()) +
             " did not answer within 1.5 seconds."},
        {"negative count",
         {{"status", 200}, {"body", R"({"Total Count": -2, "Net Sales": 1, "Business Day": ""})"}},
         true,
         "The dashboard service answered a \"Total Count\" of -2, below 0; nothing is "
         "uploaded.",
         {}},
        {"amount out of range",
         {{"status", 200},
          {"body", R"({"Total Count": 3, "Net Sales": 1e308, "Business Day": "2026-01-01"})"}},
         false,
         connectError,
         notUnderstood + "its \"Net Sales\" is 1e+308, which is out of the range of an amount."},
        {"count without day",
         {{"status", 200}, {"body", R"({"Total Count": 2, "Net Sales": 1, "Business Day": ""})"}},
         true,
         QString(),
         {}},
        {"count as text",
         {{"status", 200},
          {"body", R"({"Total Count": "5", "Net Sales": "x", "Business Day": 7})"}},
         true,
         "Uploaded hourly sales data (1) for " + logDay(Today.addDays(-1)),
         {}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        dashboard.reset();
        Json fault = c.fault;
        fault["path"] = "api/upload/getLastDayOrders";
        dashboard.fault(fault);
        logs.clear();
        // A stalled answer is waited for as long as the worker's time-out, shortened here.
        QTimer::singleShot(0, [] { formUploadData->RESTClient.setTimeoutMs(1500); });

        EXPECT_EQ(RunUploadCycle(), c.succeeds);

        if (c.logLine.isEmpty())
            EXPECT_TRUE(logs.empty()) << logTexts().join('|').toStdString();
        else
            EXPECT_TRUE(hasLog(c.logLine)) << logTexts().join('|').toStdString();
        // A failure to reach the service is followed by its cause, which never shows the
        // query with the password.
        const qsizetype connectLine = logTexts().indexOf(connectError);
        if (connectLine >= 0) {
            ASSERT_GT(logs.size(), size_t(connectLine + 1));
            const QString cause = logs[connectLine + 1].text;
            EXPECT_EQ(cause, c.cause);
            EXPECT_FALSE(cause.contains("Password") || cause.contains("Pa ss") ||
                         cause.contains("Pa%20ss"))
                << cause.toStdString();
        }
        EXPECT_EQ(dashboard.uploads().empty(), !c.logLine.startsWith("Uploaded"));
    }
}

TEST_F(UploadData, AnUnreachableServiceFailsTheCycle) {
    settings.url = "https://127.0.0.1:1";
    settings.write();
    EXPECT_FALSE(RunUploadCycle());
    EXPECT_EQ(logTexts(), QStringList({"There was an error connecting to the server.",
                                       "Cause: The dashboard service at 127.0.0.1:1 refused the "
                                       "connection: the service may be down, or the address may "
                                       "be wrong."}));
}

struct CauseCase {
    const char* name;
    std::function<void(PointOfSale&, Settings&)> breakIt;
    std::function<void(PointOfSale&, Settings&)> mendIt;
    const char* cause;
};

// Failures of the cycle's first step differ in the second line, their cause.
TEST_F(UploadData, EachFailureToCompareTheLastDayLogsItsCause) {
    const std::vector<CauseCase> cases = {
        {"certificate not trusted", [](PointOfSale&, Settings& s) { s.caFile.clear(); },
         [](PointOfSale&, Settings& s) { s.caFile = env("HVN_TEST_DASHBOARD_CA"); },
         "its certificate comes from an authority this computer does not trust (a service with "
         "an authority of its own is trusted when \"CA File\" in section [web] of the settings "
         "file names that authority's certificate)."},
        {"missing table",
         [](PointOfSale& p, Settings&) { p.exec(R"(ALTER TABLE "Order" RENAME TO "Order gone")"); },
         [](PointOfSale& p, Settings&) { p.exec(R"(ALTER TABLE "Order gone" RENAME TO "Order")"); },
         "has no table \"Order\": is this the right point-of-sale server?"},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(*pos, settings);
        settings.write();
        logs.clear();
        EXPECT_FALSE(RunUploadCycle());
        c.mendIt(*pos, settings);
        settings.write();
        ASSERT_EQ(logTexts().size(), 2) << logTexts().join('|').toStdString();
        EXPECT_EQ(logTexts()[0], "There was an error connecting to the server.");
        EXPECT_TRUE(logTexts()[1].startsWith("Cause: ")) << logTexts()[1].toStdString();
        EXPECT_TRUE(logTexts()[1].contains(c.cause)) << logTexts()[1].toStdString();
    }
}

TEST_F(UploadData, ATransportErrorInsideAnUploadEndsTheCycleWithIt) {
    pos->exec(order(Today, "12:00", "Closed", "10.00"));
    dashboard.fault({{"path", "api/upload/hourlysales"}, {"stall", true}});
    QTimer::singleShot(0, [] { formUploadData->RESTClient.setTimeoutMs(1000); });
    EXPECT_THROW(RunUploadCycle(), ERestTransportError);
    EXPECT_EQ(formUploadData, nullptr);
    EXPECT_FALSE(stagingTableExists());
}

TEST_F(UploadData, ACancelledCycleUnwindsWithoutTouchingWindowOrDatabase) {
    for (int back = 3; back >= 0; --back) {
        const QDate day = Today.addDays(-back);
        pos->exec(order(day, "11:00", "Closed", "10.00") + order(day, "12:00", "Closed", "5") +
                  order(day, "13:00", "Void", "5"));
    }
    bool cancelled = false;
    onLog = [&](const QString& text) {
        if (!text.startsWith("Uploaded hourly sales data"))
            return;
        // The main window's third close request, granted while the cycle waits for messages:
        // the cycle is cancelled and the connection closed.
        QTimer::singleShot(0, [&] {
            CancelUploadCycle();
            pos->session().Close();
            cancelled = true;
        });
    };

    EXPECT_FALSE(RunUploadCycle());

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(formUploadData, nullptr);
    EXPECT_FALSE(stagingTableExists());
    EXPECT_EQ(logTexts(),
              QStringList({"Uploaded hourly sales data (3) for " + logDay(Today.addDays(-3))}));
    EXPECT_EQ(dashboard.uploads().size(), 1u);
    pos->database().Open();
}

TEST_F(UploadData, CancellingWithoutACycleChangesNothing) {
    CancelUploadCycle();
    pos->exec(order(Today, "12:00", "Closed", "10.00"));
    EXPECT_TRUE(RunUploadCycle());
    EXPECT_TRUE(hasLog("Uploaded hourly sales data (1) for " + logDay(Today)));
}

} // namespace
