#include "FifoFile.h"
#include "IniFile.h"
#include "ProgramTest.h"
#include "SingleInstance.h"
#include "UserFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace UploadTest;

namespace {

class ServiceModeTest : public ProgramTest {};

TEST_F(ServiceModeTest, CheckPassesEveryStep) {
    const Run check = run({"--check"});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const QStringList lines = check.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << check.out.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(": OK - ")) << line.toStdString();
    EXPECT_TRUE(lines[2].startsWith("Point-of-sale database server: OK - TESTPOS at 127.0.0.1"));
}

struct FailingCheck {
    const char* name;
    std::function<void(Settings&)> change;
    const char* failedStep;
    // Whether the reference service receives the question.
    bool reachesTheService = true;
};

// Test names show the case's name, not its bytes.
void PrintTo(const FailingCheck& c, std::ostream* os) {
    *os << c.name;
}

class CheckFailure : public ServiceModeTest, public ::testing::WithParamInterface<FailingCheck> {};

TEST_P(CheckFailure, EndsWithStatusOneAndSaysWhichStepFailedAndWhy) {
    Settings settings;
    GetParam().change(settings);
    settings.write();
    const Run check = run({"--check"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(GetParam().failedStep)) << check.out.toStdString();
    if (!settings.password.isEmpty()) {
        EXPECT_FALSE(check.out.contains(settings.password)) << check.out.toStdString();
    }
    EXPECT_EQ(!dashboard.requests().empty(), GetParam().reachesTheService);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CheckFailure,
    ::testing::Values(
        FailingCheck{"WrongPassword", [](Settings& s) { s.password = "not the password"; },
                     "Dashboard service: FAILED - the service refused the store's codes or "
                     "password (HTTP status 401)"},
        FailingCheck{"ServiceUnreachable", [](Settings& s) { s.url = "https://127.0.0.1:1"; },
                     "Dashboard service: FAILED - The dashboard service at 127.0.0.1:1 refused "
                     "the connection",
                     false},
        FailingCheck{"PasswordMissing", [](Settings& s) { s.password.clear(); },
                     "Dashboard service: FAILED - not asked: the store codes are not complete",
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceModeTest, OnceUploadsEveryPendingDayAndSaysWhich) {
    const Run once = run({"--once"});
    EXPECT_EQ(once.exitCode, 0) << once.err.toStdString();
    const QDate first = QDate::currentDate().addDays(-BackfillDays);
    EXPECT_EQ(once.out, QStringLiteral("Uploaded %1 days: %2 to %3.\n")
                            .arg(BackfillDays + 1)
                            .arg(logDay(first), logDay(QDate::currentDate())));
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
}

TEST_F(ServiceModeTest, OnceFailsWhenTheDashboardCannotBeReached) {
    Settings settings;
    settings.url = "https://127.0.0.1:1";
    settings.write();
    const Run once = run({"--once"});
    EXPECT_EQ(once.exitCode, 1);
    EXPECT_TRUE(once.out.startsWith("No days uploaded.\n")) << once.out.toStdString();
    EXPECT_TRUE(once.err.contains("There was an error connecting to the server."));
}

// Stopped by SIGTERM in the middle of the backfill and started again: the dashboard ends
// up with exactly the point-of-sale figures, every day once; only the resources of the day
// the stop cut short were sent a second time.
TEST_F(ServiceModeTest, ServiceStoppedMidBackfillAndStartedAgainLeavesEveryDayOnce) {
    const QDate stopAfter = QDate::currentDate().addDays(-BackfillDays + 50);
    QProcess first;
    start(first, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(first, err,
                            QRegularExpression("Uploaded category sales data \\(\\d+\\) for " +
                                               QRegularExpression::escape(logDay(stopAfter)))))
        << err.toStdString();
    EXPECT_EQ(stop(first, err), 0);
    EXPECT_TRUE(err.contains("Stop requested (signal 15)"));
    EXPECT_TRUE(err.trimmed().endsWith("Server stopped")) << err.toStdString();
    EXPECT_FALSE(err.contains("Uploaded hourly sales data (", Qt::CaseSensitive) &&
                 err.contains("for " + logDay(QDate::currentDate())));

    const auto cut = dashboard.uploads();
    ASSERT_FALSE(cut.empty());
    const std::string lastDay = cut.rbegin()->first.first;
    EXPECT_LT(lastDay, sqlDay(QDate::currentDate().addDays(-1)).toStdString());

    QProcess again;
    start(again, {"--service"});
    QString errAgain;
    ASSERT_TRUE(
        waitForLine(again, errAgain,
                    QRegularExpression("labor cost.* for " +
                                       QRegularExpression::escape(logDay(QDate::currentDate())))))
        << errAgain.toStdString();
    EXPECT_EQ(stop(again, errAgain), 0);

    const auto uploads = dashboard.uploads();
    std::map<std::string, int> expectedCounts;
    for (const auto& [key, upload] : uploads)
        expectedCounts[key.first + '|' + key.second] =
            key.first == lastDay && cut.count(key) ? 2 : 1;
    EXPECT_EQ(uploadCounts(uploads), expectedCounts);
    EXPECT_EQ(serviceFigures(uploads), pointOfSaleFigures());
}

// A later --once or window finds the running uploader and ends; a later service says where
// the uploads run, waits, and takes them over once the running one has ended.
TEST_F(ServiceModeTest, ALaterStartFindsTheRunningUploaderAndAServiceTakesOver) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")))
        << err.toStdString();

    QProcess waiting;
    start(waiting, {"--service"});
    QString waitingErr;
    EXPECT_TRUE(waitForLine(waiting, waitingErr,
                            QRegularExpression(QStringLiteral("Uploads run in the service "
                                                              "\\(process %1\\); this service "
                                                              "waits")
                                                   .arg(service.processId()))))
        << waitingErr.toStdString();
    const Run secondOnce = run({"--once"}, 20000);
    EXPECT_EQ(secondOnce.exitCode, 1);
    EXPECT_TRUE(secondOnce.err.contains("already running"));
    EXPECT_EQ(waiting.state(), QProcess::Running);

    EXPECT_EQ(stop(service, err), 0);
    EXPECT_TRUE(waitForLine(waiting, waitingErr, QRegularExpression("takes the uploads over")));
    EXPECT_TRUE(waitForLine(waiting, waitingErr, QRegularExpression("Server started")));
    EXPECT_EQ(stop(waiting, waitingErr), 0);

    // A stop while it waits ends it at once.
    QProcess first;
    start(first, {"--service"});
    QString firstErr;
    ASSERT_TRUE(waitForLine(first, firstErr, QRegularExpression("Server started")));
    QProcess second;
    start(second, {"--service"});
    QString secondErr;
    EXPECT_TRUE(waitForLine(second, secondErr, QRegularExpression("this service waits")));
    EXPECT_EQ(stop(second, secondErr), 0);
    EXPECT_EQ(stop(first, firstErr), 0);
}

TEST_F(ServiceModeTest, TheServiceHoldsNoCoreDumpLimit) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Service mode started")));
    QFile limits(QStringLiteral("/proc/%1/limits").arg(service.processId()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(limits.readAll())
                    .contains(QRegularExpression("Max core file size +0 +0 ")));
    EXPECT_EQ(stop(service, err), 0);
}

// --once ends with status 1 when the service refuses its first question, so that a script
// learns of a wrong password or an outage.
TEST_F(ServiceModeTest, OnceFailsWhenTheLastBusinessDayIsRefused) {
    for (const int status : {401, 500, 503}) {
        SCOPED_TRACE(status);
        dashboard.reset();
        Settings settings;
        if (status == 401)
            settings.password = "not the password";
        else
            dashboard.fault({{"path", "api/upload/getLastDayOrders"}, {"status", status}});
        settings.write();
        const Run once = run({"--once"});
        EXPECT_EQ(once.exitCode, 1);
        EXPECT_TRUE(once.out.contains(QStringLiteral("refused the request for its last business "
                                                     "day (HTTP status %1)")
                                          .arg(status)))
            << once.out.toStdString();
    }
}

// A settings file that is there but cannot be read (here a FIFO) is never taken as empty:
// --check says so and asks nothing further, --once sends nothing.
TEST_F(ServiceModeTest, UnreadableSettingsAreNeverUsed) {
    const QString path = DataService()->settingsFilePath();
    ASSERT_TRUE(QFile::remove(path));
    {
        const FifoFile fifo(path, "[id]\nCompany Code=X\n");
        const Run check = run({"--check"});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(check.out, "Settings file: FAILED - cannot be read: " + path +
                                 ": it is not a regular file\n");
        const Run once = run({"--once"});
        EXPECT_EQ(once.exitCode, 1);
        EXPECT_TRUE(once.out.contains("The settings file cannot be read"))
            << once.out.toStdString();
        EXPECT_TRUE(dashboard.requests().empty());
    }
    // The next test writes its settings file where the FIFO stands.
    EXPECT_TRUE(QFile::remove(path));
}

// Store codes that are not set stop a cycle before it asks anything.
TEST_F(ServiceModeTest, OnceWithoutStoreCodesAsksNothing) {
    Settings settings;
    settings.password.clear();
    settings.write();
    const Run once = run({"--once"});
    EXPECT_EQ(once.exitCode, 1);
    EXPECT_TRUE(once.out.contains("The store codes are not set")) << once.out.toStdString();
    EXPECT_TRUE(dashboard.requests().empty());
}

// What a dry run wrote into `folder`: each request's body by business day and resource
// ("hourlysales"), its first line checked.
std::map<std::pair<std::string, std::string>, Json> dryRunBodies(const QString& folder) {
    std::map<std::pair<std::string, std::string>, Json> bodies;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const qsizetype headEnd = text.indexOf("\n\n");
        const QByteArray head = text.left(headEnd);
        EXPECT_TRUE(head.startsWith("PUT api/upload/")) << head.toStdString();
        const Json body = Json::parse(text.mid(headEnd + 2).toStdString());
        bodies[{body["businessday"].get<std::string>(), head.mid(15).toStdString()}] = body;
    }
    return bodies;
}

// The rows an upload body carries.
const Json& rowsOf(const Json& body) {
    return body.contains("orders") ? body["orders"] : body["records"];
}

// A day changed in the point-of-sale database after it was uploaded: a later cycle leaves it
// as the dashboard holds it; --resend sends it again as its first upload did (a dry run
// writes the very bodies, the password masked, and sends nothing); SIGTERM ends a resend at
// once, and the next cycle behaves as before.
TEST_F(ServiceModeTest, ResendSendsAChangedDayAgainAsItsFirstUploadDid) {
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    const QDate changed = QDate::currentDate().addDays(-10);
    const QString day = changed.toString(Qt::ISODate);
    PosServerTest::superuserExec(
        "HVN Data", QStringLiteral("UPDATE \"Order\" SET \"Total Amount\" = \"Total Amount\" + 7 "
                                   "WHERE \"Business Day\" = '%1' AND \"Status\" = 'Closed'")
                        .arg(day));
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    EXPECT_NE(serviceFigures(dashboard.uploads()), pointOfSaleFigures());

    // What the first upload of that day sends, in a dry run against a service that holds
    // nothing, and what --resend sends.
    dashboard.reset();
    QTemporaryDir firstDir;
    QTemporaryDir resendDir;
    const Run first = run({"--once", "--dry-run", "--out", firstDir.path()});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    const Run dry = run({"--resend", day, "--to", day, "--dry-run", "--out", resendDir.path()});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.startsWith("Dry run: 3 requests written for " + logDay(changed) +
                                   ", nothing sent."))
        << dry.out.toStdString();
    // Nothing reached the service but the first dry run's question for its last day.
    EXPECT_EQ(dashboard.requests().size(), 1u) << dashboard.requests().dump();
    EXPECT_TRUE(dashboard.uploads().empty());
    const auto firstBodies = dryRunBodies(firstDir.path());
    const auto resentBodies = dryRunBodies(resendDir.path());
    ASSERT_EQ(resentBodies.size(), 3u);
    for (const auto& [key, body] : resentBodies) {
        SCOPED_TRACE(key.second);
        EXPECT_EQ(body["password"], "********");
        ASSERT_TRUE(firstBodies.count(key));
        EXPECT_EQ(body.dump(), firstBodies.at(key).dump());
    }
    for (QDir folder : {QDir(firstDir.path()), QDir(resendDir.path())}) {
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(env("HVN_TEST_DASHBOARD_PASSWORD").toUtf8()));
        }
    }

    // Stopped while it waits for the service: the resend ends at once, the next cycle sends
    // every day.
    dashboard.reset();
    dashboard.fault({{"path", "api/upload/hourlysales"}, {"stall", true}});
    QProcess resend;
    start(resend, {"--resend", day});
    QElapsedTimer clock;
    clock.start();
    while (dashboard.requests().empty() && clock.elapsed() < 30000 &&
           resend.state() == QProcess::Running)
        resend.waitForFinished(100);
    QElapsedTimer stopping;
    stopping.start();
    ::kill(static_cast<pid_t>(resend.processId()), SIGTERM);
    EXPECT_TRUE(resend.waitForFinished(40000));
    EXPECT_LT(stopping.elapsed(), 5000);
    EXPECT_EQ(resend.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(resend.exitCode(), 0);
    EXPECT_TRUE(dashboard.uploads().empty());
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());

    // The day sent again: the dashboard now holds the point-of-sale figures, and the rows a
    // dry run wrote are those the service took.
    PosServerTest::superuserExec(
        "HVN Data", QStringLiteral("UPDATE \"Order\" SET \"Total Amount\" = \"Total Amount\" + 5 "
                                   "WHERE \"Business Day\" = '%1' AND \"Status\" = 'Closed'")
                        .arg(day));
    QTemporaryDir againDir;
    ASSERT_EQ(run({"--resend", day, "--to", day, "--dry-run", "--out", againDir.path()}).exitCode,
              0);
    const Run again = run({"--resend", day, "--to", day});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, "Uploaded 1 day: " + logDay(changed) + ".\n");
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
    const auto uploads = dashboard.uploads();
    for (const auto& [key, body] : dryRunBodies(againDir.path())) {
        SCOPED_TRACE(key.second);
        ASSERT_TRUE(uploads.count(key));
        EXPECT_EQ(uploads.at(key)["rows"], rowsOf(body));
    }
}

// With a service running, --resend hands it the days and waits: the service sends them after
// the cycle it runs, and the changed day reaches the dashboard.
TEST_F(ServiceModeTest, ResendWhileTheServiceRunsIsDoneByTheServiceAfterItsCycle) {
    const QDate changed = QDate::currentDate().addDays(-20);
    const QString day = changed.toString(Qt::ISODate);
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")))
        << err.toStdString();
    // Asked before the service's first cycle: the days go first, the cycle when it was due.
    PosServerTest::superuserExec(
        "HVN Data", QStringLiteral("UPDATE \"Order\" SET \"Total Amount\" = \"Total Amount\" + 9 "
                                   "WHERE \"Business Day\" = '%1' AND \"Status\" = 'Closed'")
                        .arg(day));
    const Run resend = run({"--resend", day, "--to", day});
    EXPECT_EQ(resend.exitCode, 0) << resend.out.toStdString() << resend.err.toStdString();
    EXPECT_TRUE(resend.out.endsWith("The days were sent again.\n")) << resend.out.toStdString();
    EXPECT_TRUE(waitForLine(service, err,
                            QRegularExpression("Sending the days from " + logDay(changed) + " to " +
                                               logDay(changed) + " again")))
        << err.toStdString();
    // The regular cycle comes when it was due all the same.
    EXPECT_TRUE(
        waitForLine(service, err,
                    QRegularExpression("labor cost.* for " +
                                       QRegularExpression::escape(logDay(QDate::currentDate())))))
        << err.toStdString();
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
    EXPECT_EQ(stop(service, err), 0);
}

// With "Resend Days" each cycle first sends the days before the dashboard's last one again:
// a change to one of them reaches the dashboard without asking.
TEST_F(ServiceModeTest, ResendDaysSendsTheDaysBeforeTheLastOneAgainEachCycle) {
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    {
        TIniFile ini(DataService()->settingsFilePath());
        ini.WriteInteger("id", "Resend Days", 3);
        ini.UpdateFile();
    }
    const QString day = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    PosServerTest::superuserExec(
        "HVN Data", QStringLiteral("UPDATE \"Order\" SET \"Total Amount\" = \"Total Amount\" + 3 "
                                   "WHERE \"Business Day\" = '%1' AND \"Status\" = 'Closed'")
                        .arg(day));
    const Run once = run({"--once"});
    EXPECT_EQ(once.exitCode, 0) << once.err.toStdString();
    EXPECT_TRUE(once.err.contains("(Resend Days)")) << once.err.toStdString();
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
}

// Where the program is waiting when the stop comes.
enum class Waiting { ForTheConnection, ForAStatement, ForAnAnswer };

struct StopCase {
    const char* name;
    const char* mode;
    Waiting waiting;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopWhileWaiting : public ServiceModeTest, public ::testing::WithParamInterface<StopCase> {};

// SIGTERM ends the program within two seconds (checked with room to spare) whatever it waits
// for: a server that takes the connection and says nothing, a statement held by a lock, an
// answer that does not come.
// Holds an exclusive lock on the point-of-sale table "Order" in an open transaction, so that
// every statement on it waits, for as long as the object lives.
class OrderTableLock {
public:
    OrderTableLock() {
        const QByteArray host = PosServerTest::host().toUtf8(),
                         port = QByteArray::number(PosServerTest::port()),
                         password = PosServerTest::password().toUtf8();
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char* values[] = {host.constData(),     port.constData(), "postgres",
                                password.constData(), "HVN Data",       nullptr};
        FConn = PQconnectdbParams(keys, values, 0);
        EXPECT_EQ(PQstatus(FConn), CONNECTION_OK) << PQerrorMessage(FConn);
        PGresult* result = PQexec(FConn, R"(BEGIN; LOCK TABLE "Order")");
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(FConn);
        PQclear(result);
    }
    ~OrderTableLock() { PQfinish(FConn); }
    OrderTableLock(const OrderTableLock&) = delete;
    OrderTableLock& operator=(const OrderTableLock&) = delete;

private:
    PGconn* FConn = nullptr;
};

TEST_P(StopWhileWaiting, SigtermEndsTheProgramAtOnce) {
    QTcpServer silent; // the kernel completes connections; nothing ever answers them
    int accepted = -1;
    std::optional<OrderTableLock> lock;
    switch (GetParam().waiting) {
    case Waiting::ForTheConnection:
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
        responder.reset();
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                       silent.serverPort());
        break;
    case Waiting::ForAStatement:
        lock.emplace();
        break;
    case Waiting::ForAnAnswer:
        dashboard.fault({{"path", "api/upload/getLastDayOrders"}, {"stall", true}});
        break;
    }
    const auto waiting = [&] {
        switch (GetParam().waiting) {
        case Waiting::ForTheConnection:
            if (accepted < 0)
                accepted = ::accept4(static_cast<int>(silent.socketDescriptor()), nullptr, nullptr,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            return accepted >= 0;
        case Waiting::ForAStatement:
            return PosServerTest::superuserValue("postgres",
                                                 "SELECT count(*) FROM pg_stat_activity WHERE "
                                                 "wait_event_type = 'Lock'") != "0";
        case Waiting::ForAnAnswer:
            return !dashboard.requests().empty();
        }
        return false;
    };
    QProcess program;
    start(program, {GetParam().mode});
    QElapsedTimer clock;
    clock.start();
    while (!waiting() && clock.elapsed() < 30000 && program.state() == QProcess::Running)
        program.waitForFinished(100);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    ASSERT_LT(clock.elapsed(), 30000) << "the program never began to wait";
    QElapsedTimer stopping;
    stopping.start();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(40000));
    EXPECT_LT(stopping.elapsed(), 5000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    if (accepted >= 0)
        ::close(accepted);
    if (GetParam().waiting == Waiting::ForTheConnection) {
        responder.reset();
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                       PosServerTest::port());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, StopWhileWaiting,
    ::testing::Values(StopCase{"ServiceConnecting", "--service", Waiting::ForTheConnection},
                      StopCase{"ServiceInAStatement", "--service", Waiting::ForAStatement},
                      StopCase{"ServiceAwaitingAnAnswer", "--service", Waiting::ForAnAnswer},
                      StopCase{"OnceConnecting", "--once", Waiting::ForTheConnection},
                      StopCase{"OnceInAStatement", "--once", Waiting::ForAStatement},
                      StopCase{"OnceAwaitingAnAnswer", "--once", Waiting::ForAnAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

// SIGHUP has the settings read again and the service goes on; a signal that would end it
// quietly is logged first.
TEST_F(ServiceModeTest, HangUpReloadsTheSettingsAndOtherSignalsAreLogged) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    ::kill(static_cast<pid_t>(service.processId()), SIGHUP);
    EXPECT_TRUE(waitForLine(service, err, QRegularExpression("Settings read again \\(SIGHUP\\)")))
        << err.toStdString();
    EXPECT_EQ(service.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(service.processId()), SIGUSR1);
    EXPECT_TRUE(service.waitForFinished(20000));
    err += QString::fromUtf8(service.readAllStandardError());
    EXPECT_TRUE(err.contains("Ending on SIGUSR1 (signal 10)")) << err.toStdString();
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 128 + SIGUSR1);
}

// Under systemd each line on standard error carries the journal's priority, so that
// `journalctl -p err` finds the failures; every line is also kept in the user's log file.
TEST_F(ServiceModeTest, LinesCarryTheJournalPriorityAndAreKeptInTheLogFile) {
    Settings settings;
    settings.url = "https://127.0.0.1:1";
    settings.write();
    QTemporaryDir state;
    QProcessEnvironment underSystemd = environment();
    underSystemd.insert("JOURNAL_STREAM", "8:12345");
    underSystemd.insert("XDG_STATE_HOME", state.path());
    QProcess service;
    service.setProcessEnvironment(underSystemd);
    service.start(QStringLiteral(HVN_PROGRAM_PATH), {"--service"});
    ASSERT_TRUE(service.waitForStarted());
    QString err;
    EXPECT_TRUE(waitForLine(service, err, QRegularExpression("<3>Cause: ")));
    EXPECT_EQ(stop(service, err), 0);
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression("^<[346]>[^<0-9]").match(line).hasMatch())
            << line.toStdString();
    for (const char* line : {"<6>Service mode started", "<6>Server started",
                             "<3>There was an error connecting to the server."})
        EXPECT_TRUE(lines.contains(line)) << line << '\n' << err.toStdString();

    QFile log(state.filePath("HVNDashboard/uploader.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(log.readAll());
    for (const char* message : {"Service mode started",
                                "There was an error connecting to the "
                                "server.",
                                "Server stopped"})
        EXPECT_TRUE(QRegularExpression("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\S* " +
                                       QRegularExpression::escape(message))
                        .match(kept)
                        .hasMatch())
            << message << '\n'
            << kept.toStdString();
    EXPECT_FALSE(kept.contains(env("HVN_TEST_DASHBOARD_PASSWORD")));
}

// --status finds the running service over the user's own socket and says how it does:
// 3 with none running, 1 while its last cycle failed, 0 once it uploads.
// A window started beside the service is a view of it, and one view is enough: a further
// start brings it forward. When the service ends, the window takes the uploads over: stopped
// when the service was asked to end, going on when it crashed (nobody decided to stop).
TEST_F(ServiceModeTest, AWindowBesideTheServiceIsItsViewAndTakesOverWhenItEnds) {
    for (const int ending : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(ending);
        QProcess service;
        start(service, {"--service"});
        QString err;
        ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));

        QProcess window;
        start(window, {});
        QString windowErr;
        // A view keeps the service's lines to itself; it says nothing until it takes over.
        window.waitForFinished(3000);
        ASSERT_EQ(window.state(), QProcess::Running) << window.readAllStandardError().toStdString();
        const Run again = run({}, 20000);
        EXPECT_EQ(again.exitCode, 0);
        const Run status = run({"--status"}, 20000);
        EXPECT_TRUE(status.out.contains(
            QStringLiteral("in the service (process %1)").arg(service.processId())))
            << status.out.toStdString();

        ::kill(static_cast<pid_t>(service.processId()), ending);
        ASSERT_TRUE(service.waitForFinished(20000));
        const bool crashed = ending == SIGKILL;
        ASSERT_TRUE(waitForLine(window, windowErr,
                                QRegularExpression(crashed ? "ended unexpectedly; this window goes "
                                                             "on with the uploads"
                                                           : "The upload service has ended; "
                                                             "uploads run in this window once it "
                                                             "is started")))
            << windowErr.toStdString();
        if (crashed) {
            ASSERT_TRUE(waitForLine(window, windowErr, QRegularExpression("Server started")));
        }
        const Run after = run({"--status"}, 20000);
        EXPECT_EQ(after.exitCode, crashed ? 0 : 3) << after.out.toStdString();
        EXPECT_TRUE(after.out.startsWith(QStringLiteral("Uploader: %1 in the window (process %2)")
                                             .arg(crashed ? "running" : "stopped")
                                             .arg(window.processId())))
            << after.out.toStdString();
        window.kill();
        window.waitForFinished();
    }
}

TEST_F(ServiceModeTest, StatusSaysWhetherAndWhereUploadsRunAndHowTheyDo) {
    const Run nothing = run({"--status"});
    EXPECT_EQ(nothing.exitCode, 3);
    EXPECT_TRUE(nothing.out.startsWith("Uploads are not running")) << nothing.out.toStdString();

    for (const bool healthy : {false, true}) {
        SCOPED_TRACE(healthy);
        Settings settings;
        if (!healthy)
            settings.url = "https://127.0.0.1:1";
        settings.write();
        QProcess service;
        start(service, {"--service"});
        QString err;
        const QRegularExpression cycleEnded(
            healthy ? "for " + QRegularExpression::escape(logDay(QDate::currentDate()))
                    : QStringLiteral("Cause: "));
        ASSERT_TRUE(waitForLine(service, err, cycleEnded)) << err.toStdString();
        // The status changes once the cycle has ended.
        Run status;
        for (int attempt = 0; attempt < 50; ++attempt) {
            status = run({"--status"}, 20000);
            if (status.out.contains("Next cycle: ") && !status.out.contains("Processing"))
                break;
            QThread::msleep(100);
        }
        EXPECT_EQ(status.exitCode, healthy ? 0 : 1) << status.out.toStdString();
        EXPECT_TRUE(status.out.startsWith(QStringLiteral("Uploader: running in the service "
                                                         "(process %1)\n")
                                              .arg(service.processId())))
            << status.out.toStdString();
        if (healthy) {
            EXPECT_TRUE(status.out.contains("business days up to " + logDay(QDate::currentDate())))
                << status.out.toStdString();
            EXPECT_TRUE(status.out.contains("Last problem: none"));
        } else {
            EXPECT_TRUE(status.out.contains("Last problem: Cause: The dashboard service at "
                                            "127.0.0.1:1 refused the connection"))
                << status.out.toStdString();
        }
        EXPECT_FALSE(status.out.contains(settings.password));
        EXPECT_EQ(stop(service, err), 0);
    }
}

// What a process of user "nobody" gets when it sends `request` to the socket: "refused"
// when it cannot connect, else "answered: " and what came back within 3 s.
std::string askAsNobody(const QString& socketPath, const char* request) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only system calls from here: the test's other threads are gone in the child.
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            (void)!::write(channel[1], "refused", 7);
            ::_exit(0);
        }
        (void)!::write(channel[1], "answered: ", 10);
        (void)!::write(peer, request, std::strlen(request));
        pollfd readable{peer, POLLIN, 0};
        char buffer[4096];
        ssize_t got = 0;
        while (::poll(&readable, 1, 3000) > 0 && (got = ::read(peer, buffer, sizeof buffer)) > 0)
            (void)!::write(channel[1], buffer, static_cast<size_t>(got));
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

// The link to the running uploader is the user's alone. It lives in the user's runtime
// folder (mode 0700); and even with that folder and the socket opened to everyone, another
// user's process gets neither the status nor the service's state and log.
TEST_F(ServiceModeTest, AnotherUsersStatusQuestionIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to ask as another user";
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const QString socketPath =
        QDir(runtime.path())
            .entryInfoList({"halvane-dashboard-uploader-*.socket"}, QDir::AllEntries | QDir::System)
            .value(0)
            .filePath();
    ASSERT_FALSE(socketPath.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0);
    for (const char* request : {"status\n", "watch\n"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(askAsNobody(socketPath, request), "refused");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath).constData(), 0777), 0);
    for (const char* request : {"status\n", "watch\n"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(askAsNobody(socketPath, request), "answered: ");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    const Run owner = run({"--status"}, 20000);
    EXPECT_TRUE(owner.out.startsWith("Uploader: running in the service"))
        << owner.out.toStdString();
    EXPECT_EQ(stop(service, err), 0);
}

// A datagram socket standing in for the service manager's NOTIFY_SOCKET.
class NotifyListener {
public:
    NotifyListener() {
        FPath = FDir.filePath("notify");
        FSocket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(FPath).constData(),
                     sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~NotifyListener() { ::close(FSocket); }
    const QString& path() const { return FPath; }
    // Every message that arrives within `milliseconds`.
    QStringList receive(int milliseconds) {
        QStringList messages;
        QElapsedTimer clock;
        clock.start();
        for (qint64 left; (left = milliseconds - clock.elapsed()) > 0;) {
            pollfd descriptor{FSocket, POLLIN, 0};
            if (::poll(&descriptor, 1, static_cast<int>(left)) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::recv(FSocket, buffer, sizeof buffer, 0);
            if (got > 0)
                messages << QString::fromUtf8(buffer, static_cast<int>(got));
        }
        return messages;
    }

private:
    QTemporaryDir FDir;
    QString FPath;
    int FSocket = -1;
};

// Under a service manager the service says when it is ready, keeps the watchdog fed from
// its event loop, shows its status line and says when it stops.
TEST_F(ServiceModeTest, TheServiceManagerIsToldReadyStatusWatchdogAndStopping) {
    NotifyListener manager;
    QProcess service;
    QProcessEnvironment withManager = environment();
    withManager.insert("NOTIFY_SOCKET", manager.path());
    withManager.insert("WATCHDOG_USEC", "1000000");
    service.setProcessEnvironment(withManager);
    service.start(QStringLiteral(HVN_PROGRAM_PATH), {"--service"});
    ASSERT_TRUE(service.waitForStarted());
    const QStringList first = manager.receive(2500);
    EXPECT_TRUE(first.contains("READY=1")) << first.join('|').toStdString();
    EXPECT_GE(first.count("WATCHDOG=1"), 3) << first.join('|').toStdString();
    EXPECT_TRUE(first.contains("STATUS=Server is running")) << first.join('|').toStdString();
    ::kill(static_cast<pid_t>(service.processId()), SIGTERM);
    const QStringList last = manager.receive(1500);
    EXPECT_TRUE(last.contains("STOPPING=1")) << last.join('|').toStdString();
    EXPECT_TRUE(service.waitForFinished(20000));
}

class UnusableSettingsFolder : public ServiceModeTest,
                               public ::testing::WithParamInterface<const char*> {};

// A settings folder under a plain file cannot be made, whoever runs the program.
TEST_P(UnusableSettingsFolder, EndsWithStatusOneAndTheReasonOnStandardError) {
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess program;
    QProcessEnvironment environment = this->environment();
    environment.insert("XDG_CONFIG_HOME", scratch.filePath("file/config"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(HVN_PROGRAM_PATH), {GetParam()});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains("Unable to create directory " + scratch.filePath("file/config")));
}

INSTANTIATE_TEST_SUITE_P(Modes, UnusableSettingsFolder,
                         ::testing::Values("--service", "--check", "--once"),
                         [](const auto& info) { return std::string(info.param + 2); });

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The socket of the test's uploader in the runtime folder `runtime`.
QString linkPath(const QString& runtime) {
    return SingleInstance(runtime, userConfigDirectory()).lockPath().chopped(5) + ".socket";
}

// `--service 2>&1 | head -c 300`: once the reader of standard error has gone, the service
// uploads on, keeps its log in the file and still ends with 0 on a stop.
TEST_F(ServiceModeTest, AServiceWhoseStandardErrorReaderWentAwayUploadsOn) {
    QTemporaryDir state;
    QProcessEnvironment withState = environment();
    withState.insert("XDG_STATE_HOME", state.path());
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // SIGPIPE as a shell leaves it, whatever this test process does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    QByteArray program = HVN_PROGRAM_PATH;
    QByteArray mode = "--service";
    char* arguments[] = {program.data(), mode.data(), nullptr};
    QByteArrayList environmentLines;
    std::vector<char*> environmentPointers;
    for (const QString& line : withState.toStringList())
        environmentLines << line.toLocal8Bit();
    for (QByteArray& line : environmentLines)
        environmentPointers.push_back(line.data());
    environmentPointers.push_back(nullptr);
    pid_t service = 0;
    ASSERT_EQ(::posix_spawn(&service, program.constData(), &actions, &attributes, arguments,
                            environmentPointers.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[1]);
    QByteArray head;
    char buffer[300];
    for (ssize_t got = 1; head.size() < 300 && got > 0;) {
        got = ::read(pipeEnds[0], buffer, static_cast<size_t>(300 - head.size()));
        if (got > 0)
            head.append(buffer, got);
    }
    ::close(pipeEnds[0]);
    ASSERT_EQ(head.size(), 300);

    const QString logPath = state.filePath("HVNDashboard/uploader.log");
    const QRegularExpression lastDay("labor cost.* for " +
                                     QRegularExpression::escape(logDay(QDate::currentDate())));
    int status = 0;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    while (!lastDay.match(fileText(logPath)).hasMatch() && clock.elapsed() < 120000) {
        if (::waitpid(service, &status, WNOHANG) == service) {
            ended = true;
            break;
        }
        QThread::msleep(100);
    }
    ASSERT_FALSE(ended) << "ended " << (WIFSIGNALED(status) ? "by signal " : "with status ")
                        << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
    ::kill(service, SIGTERM);
    ASSERT_EQ(::waitpid(service, &status, 0), service);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const QString kept = fileText(logPath);
    EXPECT_TRUE(kept.contains("Standard error cannot be written any more (broken pipe); the log "
                              "lines are kept in " +
                              logPath + " only."))
        << kept.toStdString();
    EXPECT_TRUE(kept.trimmed().endsWith("Server stopped"));
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
}

// SIGHUP in the middle of a backfill, with another store in the settings file: the cycle in
// flight sends every day to the store it began with, and the next cycle asks the new store
// for its last day and sends it every day. No day is lost or sent to the wrong store.
TEST_F(ServiceModeTest, SettingsReadAgainMidBackfillTakeEffectAtTheNextCycle) {
    ThvnDataServices* data = DataService();
    {
        TIniFile ini(data->settingsFilePath());
        ini.WriteInteger("id", "Polling Interval", 5000);
        ini.UpdateFile();
    }
    QProcess service;
    start(service, {"--service"});
    QString err;
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(waitForLine(
        service, err,
        QRegularExpression("Uploaded category sales data \\(\\d+\\) for " +
                           QRegularExpression::escape(logDay(today.addDays(-BackfillDays + 30))))))
        << err.toStdString();
    {
        // The cycle waits for the point-of-sale server while the settings change.
        const OrderTableLock lock;
        data->setStoreCode("S002");
        data->setUploadPassword("second");
        data->SaveLocalSettings();
        ::kill(static_cast<pid_t>(service.processId()), SIGHUP);
        QThread::msleep(500);
    }
    const QString lastDay = "labor cost[^\\n]* for " + QRegularExpression::escape(logDay(today));
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression(lastDay), 120000))
        << err.toStdString();
    const qsizetype hangUp = err.indexOf("Settings read again (SIGHUP)");
    ASSERT_GE(hangUp, 0) << err.toStdString();
    EXPECT_LT(hangUp, QRegularExpression(lastDay).match(err).capturedStart())
        << "the settings were read again after the cycle";
    ASSERT_TRUE(
        waitForLine(service, err, QRegularExpression(lastDay + "[\\s\\S]*" + lastDay), 120000))
        << err.toStdString();
    EXPECT_EQ(stop(service, err), 0);

    const auto first = dashboard.uploads("S001");
    EXPECT_EQ(serviceFigures(first), pointOfSaleFigures());
    for (const auto& [key, count] : uploadCounts(first))
        EXPECT_EQ(count, 1) << key;
    EXPECT_EQ(serviceFigures(dashboard.uploads("S002"), "S002"), pointOfSaleFigures());
}

// A service stopped by SIGSTOP (or hung) still holds its lock: --status says that it runs but
// does not answer, with a status of its own, and no second uploader starts beside it.
TEST_F(ServiceModeTest, StatusTellsOfAnUploaderThatRunsButDoesNotAnswer) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const pid_t pid = static_cast<pid_t>(service.processId());
    ::kill(pid, SIGSTOP);
    const Run status = run({"--status"}, 20000);
    const Run once = run({"--once"}, 20000);
    QProcess waiting;
    start(waiting, {"--service"});
    QString waitingErr;
    EXPECT_TRUE(waitForLine(waiting, waitingErr,
                            QRegularExpression(QStringLiteral("Another uploader of this user "
                                                              "\\(process %1\\) runs but does "
                                                              "not answer; this service waits")
                                                   .arg(pid))))
        << waitingErr.toStdString();
    EXPECT_EQ(stop(waiting, waitingErr), 0);
    ::kill(pid, SIGCONT);
    EXPECT_EQ(status.exitCode, 4);
    EXPECT_EQ(status.out, QStringLiteral("Uploads are in an unknown state: an uploader runs for "
                                         "this user (process %1), but it does not answer at its "
                                         "link %2 (it may be stopped or hung).\n")
                              .arg(pid)
                              .arg(linkPath(runtime.path())));
    EXPECT_EQ(once.exitCode, 1);
    EXPECT_TRUE(once.err.contains("already running")) << once.err.toStdString();
    EXPECT_EQ(stop(service, err), 0);
}

// A folder where the link's socket belongs: the service says so once and uploads on, --status
// says why it cannot ask, no second uploader starts, and the link is made once the folder is
// gone.
TEST_F(ServiceModeTest, AFolderInThePlaceOfTheLinkIsSaidAndTheLinkMadeOnceItGoes) {
    const QString socketPath = linkPath(runtime.path());
    ASSERT_TRUE(QDir().mkdir(socketPath));
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const QString problem =
        "The link for windows and --status cannot be made at " + socketPath +
        " (a folder is in its place); uploads go on, but no window or --status reaches this "
        "uploader until it can.";
    EXPECT_EQ(err.count(problem), 1) << err.toStdString();
    const Run status = run({"--status"}, 20000);
    EXPECT_EQ(status.exitCode, 4);
    EXPECT_EQ(status.out,
              QStringLiteral("Uploads are in an unknown state: an uploader runs for this user "
                             "(process %1), but a folder is in the place of its link %2.\n")
                  .arg(service.processId())
                  .arg(socketPath));
    const Run once = run({"--once"}, 20000);
    EXPECT_EQ(once.exitCode, 1);
    ASSERT_TRUE(QDir().rmdir(socketPath));
    EXPECT_TRUE(waitForLine(service, err,
                            QRegularExpression("The link for windows and --status works again")))
        << err.toStdString();
    const Run again = run({"--status"}, 20000);
    EXPECT_TRUE(again.out.startsWith("Uploader: running in the service"))
        << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("Link: ")) << again.out.toStdString();
    EXPECT_EQ(stop(service, err), 0);
    EXPECT_EQ(err.count(problem), 1);
}

// SIGHUP with a settings file that cannot be read says so and sets the problem; SIGHUP to
// --once ends it, logged first.
TEST_F(ServiceModeTest, HangUpWithUnreadableSettingsIsSaidAndEndsOnceWithAWord) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const QString path = DataService()->settingsFilePath();
    ASSERT_TRUE(QFile::remove(path));
    {
        const FifoFile fifo(path, "[id]\nCompany Code=X\n");
        ::kill(static_cast<pid_t>(service.processId()), SIGHUP);
        const QString problem = "The settings could not be read again (SIGHUP): " + path +
                                ": it is not a regular file. Nothing is uploaded until they can "
                                "be read.";
        EXPECT_TRUE(
            waitForLine(service, err, QRegularExpression(QRegularExpression::escape(problem))))
            << err.toStdString();
        EXPECT_FALSE(err.contains("Settings read again")) << err.toStdString();
        const Run status = run({"--status"}, 20000);
        EXPECT_EQ(status.exitCode, 1);
        EXPECT_TRUE(status.out.contains("Last problem: " + problem)) << status.out.toStdString();
        EXPECT_EQ(stop(service, err), 0);
    }
    ASSERT_TRUE(QFile::remove(path));
    Settings().write();

    dashboard.fault({{"path", "api/upload/getLastDayOrders"}, {"stall", true}});
    QProcess once;
    start(once, {"--once"});
    QElapsedTimer clock;
    clock.start();
    while (dashboard.requests().empty() && clock.elapsed() < 30000)
        once.waitForFinished(100);
    ASSERT_EQ(once.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(once.processId()), SIGHUP);
    ASSERT_TRUE(once.waitForFinished(20000));
    EXPECT_EQ(once.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(once.exitCode(), 128 + SIGHUP);
    EXPECT_TRUE(
        QString::fromUtf8(once.readAllStandardError()).contains("Ending on SIGHUP (signal 1)"));
}

// A log folder that cannot be written is said once on standard error, and by --status.
TEST_F(ServiceModeTest, ALogFileThatCannotBeKeptIsSaidOnceAndByStatus) {
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcessEnvironment withState = environment();
    withState.insert("XDG_STATE_HOME", scratch.filePath("file"));
    QProcess service;
    service.setProcessEnvironment(withState);
    service.start(QStringLiteral(HVN_PROGRAM_PATH), {"--service"});
    ASSERT_TRUE(service.waitForStarted());
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const QString problem = "The log file " + scratch.filePath("file/HVNDashboard/uploader.log") +
                            " cannot be kept (not a directory); log lines are lost until it can.";
    const Run status = run({"--status"}, 20000);
    EXPECT_TRUE(status.out.contains("Log file: " + problem)) << status.out.toStdString();
    EXPECT_EQ(stop(service, err), 0);
    EXPECT_EQ(err.count(problem), 1) << err.toStdString();
}

// While a window counts down to its automatic start, --status names the countdown.
TEST_F(ServiceModeTest, StatusNamesTheCountdownOfAWindow) {
    {
        TIniFile ini(DataService()->settingsFilePath());
        ini.WriteBool("id", "Delay Start", true);
        ini.WriteInteger("id", "Delay Seconds", 600);
        ini.UpdateFile();
    }
    QProcess window;
    start(window, {"--session-start"});
    Run status;
    for (int attempt = 0; attempt < 50 && !status.out.contains("Countdown"); ++attempt) {
        QThread::msleep(100);
        status = run({"--status"}, 20000);
    }
    EXPECT_EQ(status.exitCode, 3);
    EXPECT_TRUE(QRegularExpression("\nCountdown: the uploads start by themselves at "
                                   "\\d{1,2}:\\d\\d:\\d\\d [AP]M \\(in (5\\d\\d|60[01]) s\\)\\.\n")
                    .match(status.out)
                    .hasMatch())
        << status.out.toStdString();
    window.kill();
    window.waitForFinished();
}

} // namespace
