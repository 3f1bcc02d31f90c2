#pragma once

#include "DBISAMDatabase.h"
#include "DBISAMSession.h"
#include "DashboardControl.h"
#include "DataServiceMain.h"
#include "PosServerTestSupport.h"
#include "TempUserDirs.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// What upload tests share: private user folders with a settings file that points at the
// reference dashboard service, the session "RemoteSession" with "AppDatabase" on a scratch
// copy of the point-of-sale schema, the log lines of the data service, and the service's
// test controls.
namespace UploadTest {

using Json = nlohmann::ordered_json;

struct LogLine {
    QString text;
    bool stop = false;
};

inline QString env(const char* name) {
    return qEnvironmentVariable(name);
}

inline QString sqlDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

inline QString logDay(const QDate& day) {
    return QStringLiteral("%1-%2-%3").arg(day.month()).arg(day.day()).arg(day.year());
}

// The reference dashboard service's test controls.
class Dashboard {
public:
    void reset() { EXPECT_EQ(send(RestMethod::Put, "admin/reset").statusCode, 200); }

    // The next `count` requests of the path get the canned answer of `fault`.
    void fault(const Json& fault) {
        EXPECT_EQ(send(RestMethod::Put, "admin/faults", fault).statusCode, 200);
    }

    // The uploads of the test store (or another store of its company), by business day
    // ("yyyy-mm-dd") and resource.
    std::map<std::pair<std::string, std::string>, Json>
    uploads(const std::string& ofStore = store()) {
        const RestResponse answer = send(RestMethod::Get, "admin/dump");
        std::map<std::pair<std::string, std::string>, Json> result;
        const Json dump = Json::parse(answer.content.toStdString());
        for (const Json& upload : dump["uploads"]) {
            if (upload["company"] == company() && upload["store"] == ofStore)
                result[{upload["businessday"].get<std::string>(),
                        upload["resource"].get<std::string>()}] = upload;
        }
        return result;
    }

    // Method and path of every api/ request the service received since the last reset.
    Json requests() {
        return Json::parse(send(RestMethod::Get, "admin/requests").content.toStdString());
    }

    static std::string company() { return env("HVN_TEST_DASHBOARD_COMPANY").toStdString(); }
    static std::string store() { return env("HVN_TEST_DASHBOARD_STORE").toStdString(); }

private:
    static RestResponse send(RestMethod method, const QString& resource,
                             const Json& body = Json()) {
        return dashboardControl(method, resource,
                                body.is_null() ? QByteArray()
                                               : QByteArray::fromStdString(body.dump()));
    }
};

// The settings file of the private user folders.
struct Settings {
    QString url = env("HVN_TEST_DASHBOARD_URL");
    QString caFile = env("HVN_TEST_DASHBOARD_CA");
    QString password = env("HVN_TEST_DASHBOARD_PASSWORD");
    int startHour = 4;

    void write() const {
        ThvnDataServices* service = DataService();
        QFile file(service->settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[web]\nURL=" + url.toUtf8() + "\nCA File=" + caFile.toUtf8() + "\n");
        file.close();
        service->setCompanyCode(env("HVN_TEST_DASHBOARD_COMPANY"));
        service->setStoreCode(env("HVN_TEST_DASHBOARD_STORE"));
        service->setUploadPassword(password);
        service->setStartHour(startHour);
        service->setPollingInterval(600000);
        service->SaveLocalSettings();
    }
};

// The data service's session and "AppDatabase", pointed at a scratch database.
class PointOfSale {
public:
    explicit PointOfSale(const QString& scratchName) : FScratch(scratchName) {
        PosServerTest::setUpRemoteSession(DataService()->sesAppSession);
        database().setRemoteDatabase(FScratch.name());
        database().Open();
    }
    ~PointOfSale() { DataService()->sesAppSession.Close(); }
    PointOfSale(const PointOfSale&) = delete;
    PointOfSale& operator=(const PointOfSale&) = delete;

    void exec(const QString& sql) const { FScratch.exec(sql); }
    QString value(const QString& sql) const {
        return PosServerTest::superuserValue(FScratch.name(), sql);
    }
    void clear() const { exec(R"(TRUNCATE "Order", "OrderItems", "Hours", "Staff")"); }

    TDBISAMSession& session() { return DataService()->sesAppSession; }
    TDBISAMDatabase& database() { return DataService()->DatabaseApp; }

private:
    PosServerTest::ScratchDatabase FScratch;
};

// An order row: day, time promised "hh:mm", status and amounts.
inline QString order(const QDate& day, const char* promised, const char* status, const char* total,
                     const char* tax = "0", const char* discount = "0", const char* delivery = "0",
                     const char* tip = "0") {
    return QStringLiteral("INSERT INTO \"Order\" (\"Business Day\", \"Time Promised\", \"Status\", "
                          "\"Total Amount\", \"Sales Tax Amount\", \"Total Discount\", "
                          "\"Delivery Charge Amount\", \"Tip Amount\") VALUES "
                          "('%1', '%2', '%3', %4, %5, %6, %7, %8);\n")
        .arg(sqlDay(day), promised, status, total, tax, discount, delivery, tip);
}

inline QString item(const QDate& day, const char* category, const char* amount) {
    return QStringLiteral("INSERT INTO \"OrderItems\" (\"Order Number\", \"Business Day\", "
                          "\"Category\", \"Amount\") VALUES (1, '%1', '%2', %3);\n")
        .arg(sqlDay(day), category, amount);
}

// The fixture of the upload tests: the suite's scratch point-of-sale database (emptied
// before each test), an emptied dashboard service, the settings file, and the log lines
// each test produces (onLog sees each one as it comes).
class UploadFixture : public ::testing::Test {
protected:
    static void openPointOfSale(const QString& scratchName) {
        pos = std::make_unique<PointOfSale>(scratchName);
    }
    static void TearDownTestSuite() { pos.reset(); }

    void SetUp() override {
        pos->clear();
        dashboard.reset();
        settings.write();
        DataService()->setOnAddLogItem([this](const QDateTime&, const QString& text, bool stop) {
            logs.push_back({text, stop});
            if (onLog)
                onLog(text);
        });
    }
    void TearDown() override { DataService()->setOnAddLogItem({}); }

    bool hasLog(const QString& text, bool stop = false) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const LogLine& l) { return l.text == text && l.stop == stop; });
    }
    int logCount(const QString& prefix) const {
        return static_cast<int>(std::count_if(
            logs.begin(), logs.end(), [&](const LogLine& l) { return l.text.startsWith(prefix); }));
    }
    QStringList logTexts() const {
        QStringList texts;
        for (const LogLine& line : logs)
            texts << line.text;
        return texts;
    }

    static inline std::unique_ptr<PointOfSale> pos;
    Dashboard dashboard;
    Settings settings;
    std::vector<LogLine> logs;
    std::function<void(const QString&)> onLog;
};

} // namespace UploadTest
