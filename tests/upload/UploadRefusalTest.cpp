/*
 * Runs upload cycles that have to be refused and checks the outcome through the log, the test
 * dashboard and a listener that nothing may contact. The fixture adds one closed order for today
 * before each test, so there is a sale to upload. A test then spoils the settings, the key file or
 * the dashboard's answer and calls RunUploadCycle, which has to return false or, for the redirect,
 * may throw instead.
 */
#include "PasswordProtector.h"
#include "TextForPerson.h"
#include "UploadData.h"
#include "UploadTestSupport.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

using namespace UploadTest;

namespace {

const QDate Today = QDate::currentDate();

// A listener on another loopback address that counts the connections it receives.
class CountingListener {
public:
    CountingListener() {
        // Port 0 lets the system pick a free port, which origin then reads back with serverPort.
        EXPECT_TRUE(FServer.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    }
    QString origin(const char* scheme) const {
        return QStringLiteral("%1://127.0.0.2:%2")
            .arg(QLatin1String(scheme))
            .arg(FServer.serverPort());
    }
    int connections() {
        // Accepting needs the event loop, so waiting connections are taken in before counting. The
        // total carries over between calls, so zero means none since the listener was made.
        QCoreApplication::processEvents();
        while (QTcpSocket* socket = FServer.nextPendingConnection()) {
            ++FConnections;
            socket->deleteLater();
        }
        return FConnections;
    }

private:
    QTcpServer FServer;
    int FConnections = 0;
};

// Cycles that must send nothing, or nothing more, and say why.
class UploadRefusal : public UploadFixture {
protected:
    static void SetUpTestSuite() { openPointOfSale("upload refusal"); }

    void SetUp() override {
        UploadFixture::SetUp();
        pos->exec(order(Today, "12:00", "Closed", "10.00"));
    }
};

TEST_F(UploadRefusal, PlainHttpAddressOrUnreadablePasswordSendsNothing) {
    CountingListener listener;
    const QString keyPath = TPasswordProtector::defaultKeyFilePath();
    const QString unreadable = "The upload password cannot be read; enter it again in Settings";
    const struct {
        const char* name;
        std::function<void()> setUp;
        QString logLine;
        bool shown;
    } cases[] = {
        {"plain HTTP",
         [&] {
             Settings plain;
             plain.url = listener.origin("http");
             plain.write();
         },
         "the dashboard address must begin with https://", false},
        {"key file missing", [&] { QFile::remove(keyPath); }, unreadable, true},
        {"key file corrupt",
         [&] {
             QFile key(keyPath);
             ASSERT_TRUE(key.open(QIODevice::WriteOnly));
             key.write("corrupt");
         },
         unreadable, true},
        {"another key",
         [&] {
             // The stored password was protected with the key removed here, so the new key cannot
             // read it.
             QFile::remove(keyPath);
             TPasswordProtector().protect("makes another key");
         },
         unreadable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its settings or key file spoiled, so the settings are written anew;
        // the log is emptied because exactly one line is expected below.
        Settings().write();
        dashboard.reset();
        logs.clear();
        c.setUp();

        EXPECT_FALSE(RunUploadCycle());

        ASSERT_EQ(logs.size(), 1u) << logTexts().join('|').toStdString();
        EXPECT_EQ(logs[0].text, c.logLine);
        EXPECT_EQ(logs[0].stop, c.shown);
        EXPECT_EQ(dashboard.requests(), Json::array());
        EXPECT_EQ(listener.connections(), 0);
    }
}

TEST_F(UploadRefusal, RedirectOfAnUploadToAnotherServerFailsTheCycleAndReachesNothing) {
    CountingListener listener;
    // Status 307 tells a client to repeat the same method and body at the new address, so
    // following it would hand the sales to the other listener.
    dashboard.fault(
        {{"path", "api/upload/hourlysales"},
         {"status", 307},
         {"location", (listener.origin("https") + "/api/upload/hourlysales").toStdString()}});
    // The refusal either ends the cycle as an error or is logged by it; either way it names
    // the server the redirect pointed to.
    QString reported;
    try {
        EXPECT_FALSE(RunUploadCycle());
        reported = logTexts().join('|');
    } catch (const ERestTransportError& error) {
        reported = error.message();
    }
    EXPECT_TRUE(reported.contains(listener.origin("https"))) << reported.toStdString();
    EXPECT_EQ(listener.connections(), 0);
    EXPECT_TRUE(dashboard.uploads().empty());
}

TEST_F(UploadRefusal, HugeRefusalBodyIsLoggedCut) {
    dashboard.fault({{"path", "api/upload/hourlysales"},
                     {"status", 500},
                     {"contentType", "text/html"},
                     {"bodySize", 8'000'000}});
    EXPECT_FALSE(RunUploadCycle());
    // The same function and limit cut 8,000,000 characters here, so one logged line must match the
    // result exactly, and no line may be longer.
    const QString cut = textForPerson(QString(8'000'000, u'x'), MaxTextForPerson);
    bool found = false;
    for (const LogLine& line : logs) {
        EXPECT_LE(line.text.size(), cut.size());
        found = found || (line.text == cut && line.stop);
    }
    EXPECT_TRUE(found);
}

} // namespace

int main(int argc, char** argv) {
    TempUserDirs userDirs;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
