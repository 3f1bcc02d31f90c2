/*
 * Tests a running dashboard service from the client's side: helpers build GET and PUT requests,
 * the fixture's client sends them, and the tests compare status codes, answers and the service's
 * own dump with known values. Address, CA file and credentials come from environment variables.
 * The tests share one service, so the fixture resets it before each of them; the restart test then
 * starts processes of its own.
 */
#include "DashboardAnswers.h"
#include "RestClient.h"
#include "UploadEnvelope.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

QString env(const char* name) {
    return qEnvironmentVariable(name);
}

RestRequest get(const QString& resource, const QList<RestRequest::Parameter>& parameters) {
    RestRequest request;
    request.setResource(resource);
    for (const auto& [name, value] : parameters)
        request.addParameter(name, value);
    return request;
}

// The body of an upload of these rows, as the uploader writes it, read back.
Json envelope(const QString& company, const QString& store, const QString& password, TDateTime day,
              const char* arrayName, const Json& rows) {
    // Reading the text back into Json lets a test damage the envelope before sending it, as
    // RefusesBadUploads does by erasing a member.
    return Json::parse(
        UploadEnvelopeText(company, store, password, day, arrayName, [&](JSONWireWriter& out) {
            out.value(rows);
            return true;
        }).toStdString());
}

RestRequest put(const QString& resource, const Json& body) {
    RestRequest request;
    request.setMethod(RestMethod::Put);
    request.setResource(resource);
    // The arguments ask for compact output with non-ASCII characters escaped, so the body is plain
    // ASCII.
    request.setBody(QByteArray::fromStdString(body.dump(-1, ' ', true)));
    return request;
}

// Zero orders leave "Order Count" out of the row altogether, so the service also meets rows
// without it. The amount stays text, which lets a test send "10,05". The row's date is fixed,
// whatever day the envelope names.
Json hourRow(int hour, int orders, const char* netSales) {
    Json row = {{"Business Day", "2026-03-02"}, {"Order Hour", hour}, {"Store Code", "S001"}};
    if (orders > 0)
        row["Order Count"] = orders;
    row["Net Sales"] = netSales;
    row["Void Count"] = 0;
    row["Discount Amount"] = "0.00";
    return row;
}

// The service started by the "dashboard" fixture, emptied before each test.
class DashboardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.setBaseUrl(env("HVN_TEST_DASHBOARD_URL"));
        client.setCAFile(env("HVN_TEST_DASHBOARD_CA"));
        // The address and CA file must be set before this first request. A failed reset ends the
        // test, since its sums would start from unknown data.
        ASSERT_EQ(client.execute(put("admin/reset", Json::object())).statusCode, 200);
    }

    RestResponse upload(const char* resource, TDateTime day, const Json& rows,
                        const QString& password = env("HVN_TEST_DASHBOARD_PASSWORD")) {
        // The array's name depends on the resource; a labor upload under "orders" is refused, as
        // RefusesBadUploads checks.
        const char* arrayName = QByteArray(resource) == "laborcosts" ? "records" : "orders";
        return client.execute(
            put(QStringLiteral("api/upload/") + resource,
                envelope(env("HVN_TEST_DASHBOARD_COMPANY"), env("HVN_TEST_DASHBOARD_STORE"),
                         password, day, arrayName, rows)));
    }

    Json lastDayOrders() {
        const RestResponse response = client.execute(
            get("api/upload/getLastDayOrders", {{"CompanyCode", env("HVN_TEST_DASHBOARD_COMPANY")},
                                                {"StoreCode", env("HVN_TEST_DASHBOARD_STORE")},
                                                {"Password", env("HVN_TEST_DASHBOARD_PASSWORD")}}));
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong status is
        // recorded and the run goes on.
        EXPECT_EQ(response.statusCode, 200) << response.content.toStdString();
        return ParseAnswerObject(response.content);
    }

    Json dump() {
        const RestResponse response = client.execute(get("admin/dump", {}));
        EXPECT_EQ(response.statusCode, 200);
        return Json::parse(response.content.toStdString());
    }

    RestClient client;
};

// Only paths under api/ are expected in the list, in order of arrival and without their query:
// test/echo and the admin calls stay out. The empty upload is listed too, whatever its answer.
TEST_F(DashboardServiceTest, ReceivedApiRequestsAreListedUntilTheNextReset) {
    const auto requests = [this] {
        return Json::parse(client.execute(get("admin/requests", {})).content.toStdString());
    };
    EXPECT_EQ(requests(), Json::array());
    client.execute(get("api/upload/getNames", {{"company", "C001"}}));
    client.execute(get("test/echo", {}));
    client.execute(put("api/upload/hourlysales", Json::object()));
    EXPECT_EQ(requests(), Json::parse(R"([{"method": "GET", "path": "api/upload/getNames"},
                                          {"method": "PUT", "path": "api/upload/hourlysales"}])"));
    ASSERT_EQ(client.execute(put("admin/reset", Json::object())).statusCode, 200);
    EXPECT_EQ(requests(), Json::array());
}

// The space in "S 01" and the percent sign, slash and accent in the wrong password must pass
// through query encoding. An unknown store gets the same 401 as a wrong password.
TEST_F(DashboardServiceTest, NamesOnlyForKnownCodesAndPassword) {
    const struct {
        QString company, store, password;
        int status;
        const char* storeName;
    } cases[] = {
        {"C001", "S001", env("HVN_TEST_DASHBOARD_PASSWORD"), 200, "Main Street"},
        {"C002", "S 01", "", 200, "Corner Shop"},
        {"C001", "S001", "Pa ss%2541/\u00e9", 401, nullptr},
        {"C001", "S002", env("HVN_TEST_DASHBOARD_PASSWORD"), 401, nullptr},
    };
    for (const auto& c : cases) {
        const RestResponse response = client.execute(
            get("api/upload/getNames",
                {{"company", c.company}, {"store", c.store}, {"password", c.password}}));
        // A wrong status ends the test here, before the body is read as the kind of answer it is
        // not. Refusals must still carry some text.
        ASSERT_EQ(response.statusCode, c.status) << c.store.toStdString();
        if (c.storeName)
            EXPECT_EQ(ParseAnswerObject(response.content)["store"], c.storeName);
        else
            EXPECT_FALSE(response.content.isEmpty());
    }
}

TEST_F(DashboardServiceTest, LastDayOrdersSumsTheLatestHourlyUpload) {
    // With nothing uploaded the service still answers 200, with a count of zero.
    const Json empty = lastDayOrders();
    EXPECT_EQ(JSONMemberAsInteger(empty, "Total Count"), 0);

    ASSERT_EQ(upload("hourlysales", EncodeDate(2026, 3, 1), Json::array({hourRow(11, 9, "99.00")}))
                  .statusCode,
              200);
    // The expected totals come from these rows: 3 + 2 = 5 orders, and 345.60 + 10.05 = 355.65,
    // with the decimal comma accepted and the last row adding nothing.
    const Json day2 =
        Json::array({hourRow(11, 3, "345.60"), hourRow(12, 2, "10,05"), hourRow(15, 0, "0.00")});
    ASSERT_EQ(upload("hourlysales", EncodeDate(2026, 3, 2), day2).statusCode, 200);
    // Sending the same day again must replace its rows, not add to them: the count stays 5 rather
    // than 10, while uploadCount below rises to 2.
    ASSERT_EQ(upload("hourlysales", EncodeDate(2026, 3, 2), day2).statusCode, 200);

    // The shop's date must survive the client's reading in any zone.
    for (const char* zone : {"EST5", "UTC0", "JST-9", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        // This changes the zone of the test process only, and tzset() makes the C library take it
        // up. The zones reach from UTC+14 to UTC-11, so a shift across midnight in either
        // direction would show as a wrong date.
        setenv("TZ", zone, 1);
        tzset();
        const Json last = lastDayOrders();
        EXPECT_EQ(JSONMemberAsInteger(last, "Total Count"), 5) << zone;
        EXPECT_DOUBLE_EQ(JSONMemberAsFloat(last, "Net Sales"), 355.65) << zone;
        EXPECT_EQ(dateOf(JSONMemberAsDateTime(last, "Business Day")), QDate(2026, 3, 2)) << zone;
        EXPECT_EQ(last["Business Day"], "2026-03-02") << zone;
    }
    unsetenv("TZ");
    tzset();

    const Json held = dump();
    ASSERT_EQ(held["uploads"].size(), 2u);
    EXPECT_EQ(held["uploads"][1]["uploadCount"], 2);
    // The rows are kept as they were sent, "10,05" included.
    EXPECT_EQ(held["uploads"][1]["rows"], day2);
    // Store totals cover both days: 9 + 5 = 14 orders and 99.00 + 355.65 = 454.65.
    EXPECT_EQ(held["stores"][0]["orders"], 14);
    EXPECT_EQ(held["stores"][0]["netSales"], "454.65");
}

// Refused uploads must leave nothing behind: the closing total of 15.0001 is 3.00 + 12.0001, from
// the one accepted upload alone.
TEST_F(DashboardServiceTest, RefusesBadUploads) {
    const TDateTime day = EncodeDate(2026, 3, 2);
    const Json goodRows = Json::array({{{"Work Hour", 9}, {"Amount", "3.00"}}});
    EXPECT_EQ(upload("laborcosts", day, goodRows, "wrong").statusCode, 401);
    EXPECT_EQ(upload("laborcosts", day, Json::array({{{"Amount", "three"}}})).statusCode, 400);
    EXPECT_EQ(
        upload("laborcosts", day, Json::array({{{"Amount", "3.00"}}, {{"Amount", "12,0001"}}}))
            .statusCode,
        200);

    // The array is named "orders", which laborcosts refuses. Hourlysales does take that name, so
    // the business day is erased before the envelope goes there.
    Json noArray =
        envelope("C001", "S001", env("HVN_TEST_DASHBOARD_PASSWORD"), day, "orders", goodRows);
    EXPECT_EQ(client.execute(put("api/upload/laborcosts", noArray)).statusCode, 400);
    noArray.erase("businessday");
    EXPECT_EQ(client.execute(put("api/upload/hourlysales", noArray)).statusCode, 400);
    RestRequest notJson = put("api/upload/categorysales", Json::object());
    notJson.setBody("<orders/>");
    EXPECT_EQ(client.execute(notJson).statusCode, 400);
    EXPECT_EQ(client.execute(get("api/upload/hourlysales", {})).statusCode, 405);

    EXPECT_EQ(dump()["stores"][0]["laborCost"], "15.0001");
}

// Runs two service processes in turn on one database file; the second must report the 4 orders
// that only the first received.
TEST_F(DashboardServiceTest, DataSurvivesARestart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The server's certificate and key are taken from the CA file's folder, so the CA that SetUp()
    // gave the client still applies.
    const QString certs = QFileInfo(env("HVN_TEST_DASHBOARD_CA")).absolutePath();
    // The fixture's service keeps running, so this one needs a port of its own, the next one up.
    const int port = QUrl(env("HVN_TEST_DASHBOARD_URL")).port() + 1;
    const QStringList arguments{
        "--port",     QString::number(port),         "--cert",   certs + "/server.pem",
        "--key",      certs + "/server.key",         "--config", HVN_DASHBOARD_CONFIG,
        "--database", dir.filePath("uploads.sqlite")};
    const auto start = [&](QProcess& service) {
        service.start(HVN_DASHBOARD_SERVICE, arguments);
        // The first output is taken as the sign that requests can be sent; other text, or none
        // within ten seconds, counts as a failed start.
        return service.waitForReadyRead(10000) && service.readAll().startsWith("Listening on");
    };
    client.setBaseUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
    {
        QProcess service;
        ASSERT_TRUE(start(service));
        ASSERT_EQ(
            upload("hourlysales", EncodeDate(2026, 3, 1), Json::array({hourRow(9, 4, "40.00")}))
                .statusCode,
            200);
        service.terminate();
        // The first process must have ended before the second takes over the same port and
        // database file.
        ASSERT_TRUE(service.waitForFinished(5000));
    }
    QProcess service;
    ASSERT_TRUE(start(service));
    EXPECT_EQ(JSONMemberAsInteger(lastDayOrders(), "Total Count"), 4);
    service.terminate();
    service.waitForFinished(5000);
}

} // namespace

int main(int argc, char** argv) {
    // Qt expects an application object to exist before classes such as QProcess are used, so it is
    // created ahead of the tests.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
