/*
 * Starts the real uploader program as a child process and checks what it tells the outside about
 * itself: the JSON and exit codes of its commands, its metrics file, the messages on its local
 * link and its journal entries. A test writes the settings first, then starts the service, then
 * polls with statusWhen() or metricsWhen() until the wanted condition shows, because the service
 * works on its own schedule. Failures are brought about from outside, by changed settings, an
 * environment variable, a closed port or a stalled dashboard answer, and the effect is read back
 * through the same channels. The journal test puts a socket of its own in the journal's place and
 * parses the raw datagrams that arrive there.
 */
#include "IniFile.h"
#include "ProgramTest.h"
#include "UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace UploadTest;

namespace {

// The figures of a metrics file, by sample ("name{labels}" as written, without the
// prefix "halvane_uploader_").
std::map<std::string, double> samples(const QByteArray& text) {
    // Maps a line such as halvane_uploader_state{state="Running"} 1 to the key
    // state{state="Running"} with the value 1. The labels stay part of the key exactly as written,
    // so a lookup must give them in the order the program writes them.
    std::map<std::string, double> result;
    for (const QByteArray& line : text.split('\n')) {
        // Skips the "# HELP", "# TYPE" and "# EOF" lines and the empty piece that split() leaves
        // after the last line end.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The split is at the last space, not the first, because a label value may contain spaces
        // itself. The last word of a line must therefore be the value.
        const qsizetype space = line.lastIndexOf(' ');
        QByteArray name = line.left(space);
        name.replace("halvane_uploader_", "");
        result[name.toStdString()] = line.mid(space + 1).toDouble();
    }
    return result;
}

// A file that is missing or cannot be opened reads as empty. The polling helpers count on that,
// since they may look before the service has written its first metrics.
QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty when the tool is not on the PATH, which SetUp() turns into a skip.
QString promtool() {
    return QStandardPaths::findExecutable(QStringLiteral("promtool"));
}

// promtool's verdict on a metrics text: empty when it passes.
QString promtoolProblems(const QByteArray& text) {
    QProcess check;
    check.start(promtool(), {"check", "metrics"});
    if (!check.waitForStarted())
        return "promtool did not start";
    // The text goes in through standard input. Closing the write channel is what tells promtool
    // that the input has ended; without it promtool would keep reading until the wait runs out.
    check.write(text);
    check.closeWriteChannel();
    check.waitForFinished(30000);
    const QString said =
        QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first. The
    // tool's output and the text are put in by one arg() call, so a "%3" within the output is not
    // taken for a place to fill in.
    return check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0
               ? QString()
               : QStringLiteral("status %1: %2\n%3")
                     .arg(check.exitCode())
                     .arg(said, QString::fromUtf8(text));
}

// A window's or command's side of the link to the running uploader, as a test drives it.
class LinkClient {
public:
    LinkClient(const QString& runtimeFolder, const QJsonObject& greeting) {
        // QDir lists sockets only when QDir::System is given. If no socket matches, value(0) is an
        // empty QFileInfo, the path is empty and the connection check below reports the failure.
        const QString path = QDir(runtimeFolder)
                                 .entryInfoList({"halvane-dashboard-uploader-*.socket"},
                                                QDir::AllEntries | QDir::System)
                                 .value(0)
                                 .filePath();
        FSocket.connectToServer(path);
        EXPECT_TRUE(FSocket.waitForConnected(5000)) << path.toStdString();
        // The link is made of lines: the word "watch", then the greeting. Compact JSON holds no
        // line end, so the greeting stays one message; indented JSON would be read as several.
        FSocket.write("watch\n" + QJsonDocument(greeting).toJson(QJsonDocument::Compact) + '\n');
        FSocket.flush();
    }
    // `link` can be chosen so that a test can pose as a program of another link version, while the
    // program version stays the same.
    static QJsonObject hello(int link = 1) {
        return {{"type", "hello"}, {"link", link}, {"version", "1.1.0.50"}};
    }

    // The next message of `type`, skipping others; empty when none came.
    QJsonObject next(const QString& type, int timeoutMs = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            // Takes every complete line already buffered before waiting again. Messages of other
            // types are dropped for good, so a later call cannot find one that this call skipped:
            // ask for messages in the order they are sent.
            while (FSocket.canReadLine()) {
                const QJsonObject message = QJsonDocument::fromJson(FSocket.readLine()).object();
                if (message.value("type").toString() == type)
                    return message;
            }
            // Gives up early only if nothing arrived, the connection is gone and no full line is
            // left in the buffer. A message sent just before the other side closed is thus still
            // returned.
            if (!FSocket.waitForReadyRead(100) && FSocket.state() != QLocalSocket::ConnectedState &&
                !FSocket.canReadLine())
                break;
        }
        return {};
    }
    // Sends a command; whether the running uploader carried it out.
    bool command(const char* name) {
        FSocket.write(QJsonDocument(QJsonObject{{"command", name}}).toJson(QJsonDocument::Compact) +
                      '\n');
        FSocket.flush();
        // When no reply comes, next() gives an empty object and toBool() makes it false, so a
        // timeout looks the same to the caller as a refused command.
        return next("reply").value("accepted").toBool();
    }
    bool closed() {
        FSocket.waitForDisconnected(5000);
        // The state decides, not the result of the wait: waitForDisconnected() also returns false
        // when the socket was disconnected before the call.
        return FSocket.state() == QLocalSocket::UnconnectedState;
    }

private:
    QLocalSocket FSocket;
};

class MonitoringTest : public ProgramTest {
protected:
    // The base fixture is set up first. A skip in SetUp() keeps the test body from running, so the
    // bodies can use promtool without asking again.
    void SetUp() override {
        ProgramTest::SetUp();
        if (promtool().isEmpty())
            GTEST_SKIP() << "promtool is missing (Debian package prometheus)";
        ASSERT_TRUE(scratch.isValid());
        metricsPath = scratch.filePath("halvane-dashboard-uploader.prom");
    }

    // The settings the fixture wrote, pointed at this test's metrics file.
    void writeSettings(const Settings& settings = {}) const {
        // The key is added after settings.write(), so that it lands in the file which that call
        // produced. Call this before starting the service, and after any change to metricsPath.
        settings.write();
        TIniFile ini(DataService()->settingsFilePath());
        ini.WriteString("id", "Metrics File", metricsPath);
        ini.UpdateFile();
    }

    // The exit codes the tests here expect from --status: 0 for a working uploader, 1 for one with
    // a problem, 3 for none or a stopped one, 4 for one that does not answer. `json` is empty if
    // the output was not a JSON object; `text` keeps the raw output for failure messages and
    // password checks.
    struct Status {
        int exitCode = -1;
        QJsonObject json;
        QString text;
    };
    Status status() const {
        // `this->` is needed because the local variable `run` already hides the method of that
        // name within its own initializer.
        const Run run = this->run({"--status", "--json"}, 20000);
        return {run.exitCode, QJsonDocument::fromJson(run.out.toUtf8()).object(), run.out};
    }
    // The status once its state is `state` (and, when given, `until` holds too).
    Status statusWhen(const QString& state,
                      const std::function<bool(const Status&)>& until = {}) const {
        Status now;
        QElapsedTimer clock;
        clock.start();
        // Each pass starts the program anew, so the limit of 90 seconds is checked between runs
        // and the last run may end after it.
        while (clock.elapsed() < 90000) {
            now = status();
            if (now.json.value("state").toString() == state && (!until || until(now)))
                return now;
            QThread::msleep(200);
        }
        // A timeout is recorded as a failure but does not end the test. The caller goes on with
        // the last status seen, so its own checks show what was different.
        ADD_FAILURE() << "never " << state.toStdString() << ": " << now.text.toStdString();
        return now;
    }
    Run uploadNow() const { return run({"--upload-now"}, 20000); }
    // The metrics file once `until` holds for its figures.
    std::map<std::string, double>
    metricsWhen(const std::function<bool(const std::map<std::string, double>&)>& until) const {
        std::map<std::string, double> figures;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 90000) {
            figures = samples(fileText(metricsPath));
            // The first passes may see an empty map, or one without the wanted sample. A condition
            // must therefore test count() before at(), which throws for a missing key.
            if (until(figures))
                return figures;
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the metrics never got there: " << fileText(metricsPath).toStdString();
        return figures;
    }

    QTemporaryDir scratch;
    // A member and not a constant, so that a test can point it elsewhere before it calls
    // writeSettings().
    QString metricsPath;
};

// With nothing running, --status --json says so with every other key null, and
// --upload-now has nothing to start.
TEST_F(MonitoringTest, NothingRunning) {
    const Status none = status();
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_EQ(none.json.value("state").toString(), "not-running") << none.text.toStdString();
    // The keys must be there and hold null, so a reader of the JSON finds the same names whether
    // or not an uploader runs.
    for (const char* key : {"where", "pid", "version", "status", "lastSuccess", "lastBusinessDay",
                            "nextCycle", "daysBehind", "problem"})
        EXPECT_TRUE(none.json.contains(key) && none.json.value(key).isNull()) << key;
    const Run upload = uploadNow();
    // Code 3 says that there is no uploader to ask, as with --status. An uploader that is there
    // but cannot start a cycle now gives 1, as the later tests check.
    EXPECT_EQ(upload.exitCode, 3);
    EXPECT_TRUE(upload.err.contains("No uploader runs for this user")) << upload.err.toStdString();
}

// A healthy service through its states: running after the backfill, stopped and started
// again over the link, uploading; --status --json, --upload-now and the metrics file in each.
TEST_F(MonitoringTest, AHealthyServiceInEachState) {
    writeSettings();
    QProcess service;
    start(service, {"--service"});
    QString err;
    // The backfill works from the oldest day towards today, so a labor cost line for today means
    // that its last day has been reached. The date is escaped because it goes into a regular
    // expression.
    ASSERT_TRUE(
        waitForLine(service, err,
                    QRegularExpression("labor cost.* for " +
                                       QRegularExpression::escape(logDay(QDate::currentDate())))))
        << err.toStdString();

    // The state alone is not enough: waiting for nextCycle too makes sure that the next cycle is
    // planned before its time is checked below.
    const Status running =
        statusWhen("running", [](const Status& s) { return !s.json.value("nextCycle").isNull(); });
    EXPECT_EQ(running.exitCode, 0);
    EXPECT_EQ(running.json.value("where").toString(), "service");
    // The pid must be that of the service, not of the short-lived --status process that prints it.
    EXPECT_EQ(running.json.value("pid").toInteger(), service.processId());
    EXPECT_EQ(running.json.value("version").toString(), "1.1.0.50");
    EXPECT_EQ(running.json.value("status").toString(), "Server is running");
    EXPECT_EQ(running.json.value("lastBusinessDay").toString(), sqlDay(QDate::currentDate()));
    // The default of -1 makes a missing or null key fail here. With the usual default of 0 it
    // would pass as "not behind".
    EXPECT_EQ(running.json.value("daysBehind").toInt(-1), 0);
    EXPECT_TRUE(running.json.value("problem").isNull());
    // Accepts an ISO time to the second that ends in an offset such as +02:00 or in Z, so that it
    // names one moment in whatever time zone it is read.
    const QRegularExpression withOffset(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d([+-]\d\d:\d\d|Z)$)");
    for (const char* key : {"lastSuccess", "nextCycle"}) {
        const QString time = running.json.value(key).toString();
        EXPECT_TRUE(withOffset.match(time).hasMatch()) << key << ' ' << time.toStdString();
        // The polling interval is 600 seconds, and 100 more are allowed for the run itself. abs()
        // lets one bound serve both keys: a next cycle 590 seconds ahead gives -590, a success 20
        // seconds ago gives 20.
        EXPECT_LT(
            std::abs(QDateTime::fromString(time, Qt::ISODate).secsTo(QDateTime::currentDateTime())),
            700)
            << key;
    }
    EXPECT_FALSE(running.text.contains(env("HVN_TEST_DASHBOARD_PASSWORD")));

    // The figures are polled because the file is written by the service in its own time, not in
    // step with the answer to --status.
    auto figures = metricsWhen([](const auto& f) {
        return f.count("cycles_total{result=\"succeeded\"}") &&
               f.at("cycles_total{result=\"succeeded\"}") == 1;
    });
    EXPECT_EQ(promtoolProblems(fileText(metricsPath)), "");
    EXPECT_EQ(figures["running"], 1);
    EXPECT_EQ(figures["state{state=\"Running\"}"], 1);
    EXPECT_EQ(figures["state{state=\"Processing\"}"], 0);
    EXPECT_EQ(figures["failing"], 0);
    EXPECT_EQ(figures["business_day_lag"], 0);
    // The backfilled days and today itself, which is one more than BackfillDays.
    EXPECT_EQ(figures["business_day_uploads_total"], BackfillDays + 1);
    EXPECT_EQ(figures["cycles_total{result=\"failed\"}"], 0);
    EXPECT_EQ(figures["polling_interval_seconds"], 600);
    EXPECT_GT(figures["last_cycle_duration_seconds"], 0);
    EXPECT_NEAR(figures["last_success_timestamp_seconds"], QDateTime::currentSecsSinceEpoch(), 120);
    EXPECT_EQ(figures["last_uploaded_business_day_timestamp_seconds"],
              QDate::currentDate().startOfDay().toSecsSinceEpoch());
    // samples() keeps labels as text, so this lookup also fixes their order: version, company,
    // store.
    EXPECT_EQ(figures[QStringLiteral("info{version=\"1.1.0.50\",company=\"%1\",store=\"%2\"}")
                          .arg(env("HVN_TEST_DASHBOARD_COMPANY"), env("HVN_TEST_DASHBOARD_STORE"))
                          .toStdString()],
              1)
        << fileText(metricsPath).toStdString();

    // --upload-now while it waits: a cycle starts. Many of them, with a reader of the metrics
    // file in a loop meanwhile: it never sees a part of the file.
    std::atomic<bool> reading = true;
    std::atomic<int> reads = 0;
    std::atomic<int> partial = 0;
    // Reads as fast as it can while the service rewrites the file. A text cut off at either end is
    // counted as partial, and so is an empty one, which means that the file must not be missing
    // even for a moment between two versions.
    std::thread reader([&] {
        while (reading) {
            const QByteArray text = fileText(metricsPath);
            ++reads;
            if (!text.startsWith("# HELP ") || !text.endsWith("\n# EOF\n"))
                ++partial;
        }
    });
    constexpr int Cycles = 12;
    // Counts from 2 because the backfill was the first successful cycle. With 12 rounds, the last
    // one waits for a total of 13.
    for (int cycle = 2; cycle <= Cycles + 1; ++cycle) {
        const Run upload = uploadNow();
        EXPECT_EQ(upload.exitCode, 0) << upload.err.toStdString();
        EXPECT_TRUE(upload.out.contains("An upload cycle has started."))
            << upload.out.toStdString();
        const std::string succeeded = "cycles_total{result=\"succeeded\"}";
        // Waits until this cycle is counted before asking for the next one, since --upload-now is
        // refused while a cycle still runs.
        metricsWhen([&](const auto& f) { return f.count(succeeded) && f.at(succeeded) == cycle; });
    }
    // The flag must be cleared before join(), or the reader would loop on and join() would not
    // return.
    reading = false;
    reader.join();
    // Shows that the reader really ran alongside the cycles; finding no partial text means little
    // after a handful of reads.
    EXPECT_GT(reads, 100);
    EXPECT_EQ(partial, 0) << "of " << reads;
    // Every day a cycle uploaded is counted once (checked against the log below).
    const double daysCounted = samples(fileText(metricsPath))["business_day_uploads_total"];
    EXPECT_GT(daysCounted, BackfillDays);

    // Stopped, over the link as a window's Stop does: not running, nothing to start now.
    LinkClient window(runtime.path(), LinkClient::hello());
    // The uploader's own greeting is read first, so a command is sent only once the link is known
    // to be accepted.
    ASSERT_FALSE(window.next("hello").isEmpty());
    ASSERT_TRUE(window.command("stop"));
    const Status stopped = statusWhen("stopped");
    EXPECT_EQ(stopped.exitCode, 3);
    figures = metricsWhen([](const auto& f) { return f.count("running") && f.at("running") == 0; });
    EXPECT_EQ(figures["state{state=\"Stopped\"}"], 1);
    EXPECT_EQ(promtoolProblems(fileText(metricsPath)), "");
    Run upload = uploadNow();
    // Code 1 and not 3: an uploader is there, it just may not upload now.
    EXPECT_EQ(upload.exitCode, 1);
    EXPECT_TRUE(upload.err.contains("The uploads are stopped")) << upload.err.toStdString();

    // Started again, then uploading while the dashboard holds its answer back.
    dashboard.fault({{"path", "api/upload/getLastDayOrders"}, {"stall", true}});
    // The stall is set before the start command. Otherwise the new cycle could be past that
    // request already, and the state "uploading" could be over between two polls.
    ASSERT_TRUE(window.command("start"));
    const Status uploading = statusWhen("uploading");
    EXPECT_EQ(uploading.exitCode, 0);
    EXPECT_EQ(uploading.json.value("status").toString(), "Processing");
    EXPECT_EQ(samples(fileText(metricsPath))["state{state=\"Processing\"}"], 1);
    upload = uploadNow();
    // The same code as for the stopped uploader; the message is what tells the two cases apart.
    EXPECT_EQ(upload.exitCode, 1);
    EXPECT_TRUE(upload.err.contains("An upload cycle runs already")) << upload.err.toStdString();

    EXPECT_EQ(stop(service, err), 0);
    // The total was read before the stop over the link, while this log also covers the restart.
    // The two agree because the stalled cycle adds no such line. A day counts whether its labor
    // costs were sent or there was nothing new to send.
    EXPECT_EQ(daysCounted, err.count(QRegularExpression(
                               "(Uploaded labor costs data \\(\\d+\\)|No new labor cost "
                               "data to upload) for ")))
        << err.toStdString();
}

// A window or command of another link version is refused with the sentence, and the link
// is closed; it reads nothing of the uploader's state.
TEST_F(MonitoringTest, APeerOfAnotherLinkVersionIsRefusedWithASentence) {
    writeSettings();
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    // The first peer greets properly but with link version 2. The second sends its command at once
    // without any greeting, as a program from before the greeting would.
    for (const QJsonObject& greeting :
         {LinkClient::hello(2), QJsonObject{{"command", "uploadNow"}}}) {
        SCOPED_TRACE(QJsonDocument(greeting).toJson().toStdString());
        LinkClient other(runtime.path(), greeting);
        const QJsonObject refused = other.next("refused");
        EXPECT_EQ(refused.value("link").toInt(), 1);
        EXPECT_EQ(refused.value("version").toString(), "1.1.0.50");
        // A peer that names no link version counts as 0. The sentence thus ends its brackets with
        // "(1 and 2)" for the first peer and "(1 and 0)" for the second, which is also called "an
        // older version".
        const QString other_link = QString::number(greeting.value("link").toInt(0));
        EXPECT_EQ(refused.value("reason").toString(),
                  QStringLiteral("The running Halvane Dashboard Uploader (version 1.1.0.50) and "
                                 "this program (%1) do not speak the same version of their link "
                                 "(1 and %2), so they cannot work together. End the running "
                                 "uploader, or use the program of its version.")
                      .arg(greeting.contains("version") ? "version 1.1.0.50" : "an older version",
                           other_link));
        // A short wait is enough for a message that must not come, and next() returns sooner still
        // once the link is closed.
        EXPECT_TRUE(other.next("engine", 1000).isEmpty());
        EXPECT_TRUE(other.closed());
    }
    EXPECT_EQ(stop(service, err), 0);
}

// An uploader that holds the link but does not answer (here stopped by SIGSTOP) is not
// taken for none: --status --json says it does not answer, --upload-now starts nothing.
TEST_F(MonitoringTest, AnUploaderThatDoesNotAnswer) {
    writeSettings();
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    ::kill(static_cast<pid_t>(service.processId()), SIGSTOP);
    // The system still accepts connections for a suspended process, so both commands can connect
    // and then get no answer. Both must run between the two signals; the service is resumed before
    // the checks so that it can react to stop() at the end.
    const Status silent = status();
    const Run upload = uploadNow();
    ::kill(static_cast<pid_t>(service.processId()), SIGCONT);
    // As --status: an uploader runs (its process holds the lock) but does not answer.
    EXPECT_EQ(silent.exitCode, 4);
    EXPECT_EQ(silent.json.value("state").toString(), "not-answering") << silent.text.toStdString();
    // The pid is reported although the service said nothing, so a user can still find the process
    // that hangs.
    EXPECT_EQ(silent.json.value("pid").toInteger(), service.processId());
    EXPECT_EQ(upload.exitCode, 1);
    EXPECT_TRUE(upload.err.contains("does not answer")) << upload.err.toStdString();
    EXPECT_EQ(stop(service, err), 0);
}

// One way to make the service fail, and what must be seen of it. `change` alters the default
// settings before they are written. `kind` is the name expected in the JSON and in the metrics
// label, and it also selects the extra preparation for the two point-of-sale cases in the test
// body.
struct FailureCase {
    const char* name;
    std::function<void(Settings&)> change;
    const char* kind;
    const char* state;
    // --upload-now in that state: 0 after a failed cycle, 1 while the connection is retried.
    int uploadNowExit;
    // Extra environment of the service.
    QByteArray variable = {};
    // Used only if `variable` is not empty.
    QByteArray value = {};
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The point-of-sale server's remembered-server file of the program under test.
QString rememberedServerFile() {
    // The folder is named after the directory that holds the program: for a program at
    // /build/app/uploader it is "app" within the user's configuration directory.
    return userConfigDirectory() + '/' + QFileInfo(HVN_PROGRAM_PATH).dir().dirName() + "/HVNDS.ini";
}

// The fixture already derives from the GoogleTest base class, so the parameter is added through
// WithParamInterface and not through TestWithParam.
class FailingService : public MonitoringTest, public ::testing::WithParamInterface<FailureCase> {};

// A service that fails for each kind of problem: --status --json names the kind and its
// sentence, the metrics file counts the failure by kind, --upload-now answers as the state
// allows.
TEST_P(FailingService, SaysWhichKindOfProblem) {
    const FailureCase& c = GetParam();
    Settings settings;
    c.change(settings);
    writeSettings(settings);
    const QString kind = QString::fromLatin1(c.kind);
    // The point-of-sale failures: a server that refuses connections, or the wrong login
    // password in the remembered-server file.
    QTcpServer closed;
    // Read before the file is overwritten below, so that it can be put back afterwards.
    const QByteArray remembered = fileText(rememberedServerFile());
    if (kind == "pos-unreachable") {
        // Port 0 lets the system choose a free port. Closing the listener at once leaves a port
        // number where nobody listens, so a connection to it is refused.
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        // The old responder is ended first. The assignment alone would start the new process while
        // the old one still runs, because make_unique() is evaluated before the old object is
        // released.
        responder.reset();
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH), port);
    } else if (kind == "pos-login") {
        QDir().mkpath(QFileInfo(rememberedServerFile()).path());
        QFile file(rememberedServerFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Database]\nRemoteLoginPassword=not-the-password\n");
    }
    // Runs on an early return from a failed ASSERT too, so the next test finds the usual port and
    // the former file. The service is declared after the guard and is therefore destroyed before
    // it, so the restoring does not happen under a running service.
    const auto restore = qScopeGuard([&] {
        if (kind == "pos-unreachable") {
            responder.reset();
            responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                           PosServerTest::port());
        } else if (kind == "pos-login") {
            QFile file(rememberedServerFile());
            // Nothing was read earlier, so the file was missing or empty, and it is removed again.
            if (remembered.isEmpty())
                file.remove();
            else if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(remembered);
        }
    });

    QProcess service;
    // The service is started by hand here, since the case may add a variable that only the service
    // is to see; the commands keep the normal environment.
    QProcessEnvironment withVariable = environment();
    if (!c.variable.isEmpty())
        withVariable.insert(c.variable, c.value);
    service.setProcessEnvironment(withVariable);
    service.start(QStringLiteral(HVN_PROGRAM_PATH), {"--service"});
    ASSERT_TRUE(service.waitForStarted());

    // Waiting for the problem matters where the expected state is "running": a service that has
    // not failed yet can show that state as well.
    const Status failing =
        statusWhen(c.state, [](const Status& s) { return !s.json.value("problem").isNull(); });
    EXPECT_EQ(failing.exitCode, 1) << failing.text.toStdString();
    const QJsonObject problem = failing.json.value("problem").toObject();
    EXPECT_EQ(problem.value("kind").toString(), kind) << failing.text.toStdString();
    EXPECT_FALSE(problem.value("text").toString().isEmpty());
    EXPECT_EQ(failing.json.value("where").toString(), "service");
    // An empty password is left out because contains() is true for an empty string, and the case
    // that clears the password would fail for no reason.
    if (!settings.password.isEmpty()) {
        EXPECT_FALSE(failing.text.contains(settings.password));
    }

    const std::string failures = "failures_total{kind=\"" + kind.toStdString() + "\"}";
    // At least one, not exactly one: the service may have tried again before the file is read.
    const auto figures =
        metricsWhen([&](const auto& f) { return f.count(failures) && f.at(failures) >= 1; });
    EXPECT_EQ(promtoolProblems(fileText(metricsPath)), "");
    // The two figures are independent: the uploader is running and failing at the same time.
    EXPECT_EQ(figures.at("running"), 1);
    EXPECT_EQ(figures.at("failing"), 1);
    EXPECT_EQ(figures.at("business_day_uploads_total"), 0);
    // Zero stands for no success so far.
    EXPECT_EQ(figures.at("last_success_timestamp_seconds"), 0);
    EXPECT_EQ(figures.at("cycles_total{result=\"succeeded\"}"), 0);
    // Only the failures of this kind.
    for (const auto& [name, value] : figures) {
        // A sample of another kind fails the test whatever its value, so a kind may appear in the
        // file only after it has occurred.
        if (name.starts_with("failures_total")) {
            EXPECT_EQ(name, failures);
        }
    }

    const Run upload = uploadNow();
    EXPECT_EQ(upload.exitCode, c.uploadNowExit)
        << upload.out.toStdString() << upload.err.toStdString();
    QString err;
    EXPECT_EQ(stop(service, err), 0) << err.toStdString();
}

// The dashboard and proxy addresses lead to port 1 of this machine, where no listener is expected.
// Without the CA file the dashboard's certificate cannot be verified. A refused login leaves the
// state "running", while the other dashboard problems wait for a retry. The last argument makes
// the case name the end of the test name, as in Kinds/FailingService.SaysWhichKindOfProblem/Proxy.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailingService,
    ::testing::Values(
        FailureCase{"DashboardUnreachable", [](Settings& s) { s.url = "https://127.0.0.1:1"; },
                    "dashboard-unreachable", "retry-pending", 0},
        FailureCase{"DashboardRefused", [](Settings& s) { s.password = "not the password"; },
                    "dashboard-refused", "running", 0},
        FailureCase{"Certificate", [](Settings& s) { s.caFile.clear(); }, "certificate",
                    "retry-pending", 0},
        FailureCase{"Proxy", [](Settings&) {}, "proxy", "retry-pending", 0, "https_proxy",
                    "http://127.0.0.1:1"},
        FailureCase{"Settings", [](Settings& s) { s.password.clear(); }, "settings",
                    "retry-pending", 0},
        FailureCase{"PosUnreachable", [](Settings&) {}, "pos-unreachable", "connect-retry-pending",
                    1},
        FailureCase{"PosLogin", [](Settings&) {}, "pos-login", "connect-retry-pending", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A metrics file that cannot be written is logged once, and the uploads go on.
TEST_F(MonitoringTest, AMetricsFileThatCannotBeWrittenIsLoggedOnceAndUploadsGoOn) {
    // The folder is not created, so the file cannot be opened for writing. The path must be
    // changed before writeSettings() puts it into the settings.
    metricsPath = scratch.filePath("missing-folder/halvane-dashboard-uploader.prom");
    writeSettings();
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(
        waitForLine(service, err,
                    QRegularExpression("labor cost.* for " +
                                       QRegularExpression::escape(logDay(QDate::currentDate())))))
        << err.toStdString();
    statusWhen("running", [](const Status& s) { return !s.json.value("nextCycle").isNull(); });
    // Asks for a second cycle, so that the service has reason to write the file more than once and
    // a repeated log line would show.
    ASSERT_EQ(uploadNow().exitCode, 0);
    statusWhen("running", [](const Status& s) {
        return QDateTime::fromString(s.json.value("lastSuccess").toString(), Qt::ISODate)
                   .secsTo(QDateTime::currentDateTime()) < 5;
    });
    EXPECT_EQ(stop(service, err), 0);
    EXPECT_EQ(err.count("The metrics file " + metricsPath + " cannot be written"), 1)
        << err.toStdString();
    // The uploads that reached the dashboard must match the point-of-sale figures in full, in
    // spite of the file.
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
}

// One journal entry as the journal's native protocol carries it: "KEY=value" lines, or a
// key, a line end, the value's length (64 bits, little-endian) and the value.
std::map<QByteArray, QByteArray> journalFields(const QByteArray& datagram) {
    // A key that occurs twice in an entry keeps its last value.
    std::map<QByteArray, QByteArray> fields;
    qsizetype at = 0;
    while (at < datagram.size()) {
        const qsizetype lineEnd = datagram.indexOf('\n', at);
        const qsizetype equals = datagram.indexOf('=', at);
        // No further line end means there is no complete field left.
        if (lineEnd < 0)
            break;
        // The equals sign counts only if it comes before the line end; otherwise it belongs to a
        // later field or to a binary value. For "PRIORITY=6" at offset 0, `equals` is 8 and
        // `lineEnd` is 10: the value is the one byte at 9, and the next field starts at 11.
        if (equals >= 0 && equals < lineEnd) {
            fields[datagram.mid(at, equals - at)] = datagram.mid(equals + 1, lineEnd - equals - 1);
            at = lineEnd + 1;
            continue;
        }
        const QByteArray key = datagram.mid(at, lineEnd - at);
        quint64 size = 0;
        // Copied byte by byte because the length may stand at any offset, where reading it through
        // a quint64 pointer could be misaligned.
        std::memcpy(&size, datagram.constData() + lineEnd + 1, sizeof size);
        fields[key] = datagram.mid(lineEnd + 1 + 8, static_cast<qsizetype>(size));
        // Steps over the line end, the 8 length bytes, the value and the line end after it. For
        // the key "MESSAGE" at offset 0 with a value of 3 bytes, `lineEnd` is 7, the value starts
        // at 16 and the next field at 20.
        at = lineEnd + 1 + 8 + static_cast<qsizetype>(size) + 1;
    }
    return fields;
}

// The journal's socket, as the test provides it: a datagram socket "socket" in a folder that
// the program sees as /run/systemd/journal.
class JournalSocket {
public:
    JournalSocket() {
        // A datagram socket keeps entries apart: one recv() gives exactly one entry. The
        // close-on-exec flag keeps the descriptor out of the programs the test starts.
        FSocket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte less than its size is copied, so the path ends in a
        // zero byte.
        std::strncpy(address.sun_path, QFile::encodeName(FDir.filePath("socket")).constData(),
                     sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        int size = 8 << 20;
        ::setsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    ~JournalSocket() { ::close(FSocket); }
    QString folder() const { return FDir.path(); }

    // Takes entries until one satisfies `last` or `timeoutMs` pass; every entry taken so far.
    const std::vector<std::map<QByteArray, QByteArray>>&
    receiveUntil(const std::function<bool(const std::map<QByteArray, QByteArray>&)>& last,
                 int timeoutMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        // What is left of the time is computed anew for each pass, so `timeoutMs` limits the whole
        // call and not the wait for one entry. Running out of time is no failure here; the caller
        // sees it from the missing entry.
        for (qint64 left; (left = timeoutMs - clock.elapsed()) > 0;) {
            pollfd descriptor{FSocket, POLLIN, 0};
            if (::poll(&descriptor, 1, static_cast<int>(left)) <= 0)
                continue;
            // Room for one entry of up to 1 MiB; recv() would cut off the rest of a longer
            // datagram.
            QByteArray buffer(1 << 20, Qt::Uninitialized);
            const ssize_t got = ::recv(FSocket, buffer.data(), buffer.size(), 0);
            if (got <= 0)
                continue;
            FEntries.push_back(journalFields(buffer.left(got)));
            // Only the entry just received is tested. An entry that an earlier call already took
            // does not end the wait, although it is in the returned list, so wait for events in
            // the order they occur.
            if (last(FEntries.back()))
                break;
        }
        return FEntries;
    }

private:
    QTemporaryDir FDir;
    int FSocket = -1;
    std::vector<std::map<QByteArray, QByteArray>> FEntries;
};

// These must equal the IDs the program sends. If one differs, receiveUntil() waits out its time
// and withId() finds nothing.
constexpr char StartedId[] = "5ce023a2855343248390f861ef398f8d";
constexpr char StoppedId[] = "e61020fd2a8846c1967d03fd28854e95";
constexpr char ConnectionFailedId[] = "9a2504693f444033812f6e6e4bae7a00";
constexpr char DayUploadedId[] = "63de816d0149496aacbb49761f9e8d26";
constexpr char CycleSucceededId[] = "5c594970e85843e6b773d76632bfd6c6";
constexpr char CycleFailedId[] = "d42f05c3f975490bb25262fbddb05fed";

// The entries of one MESSAGE_ID.
std::vector<std::map<QByteArray, QByteArray>>
withId(const std::vector<std::map<QByteArray, QByteArray>>& entries, const char* id) {
    // Keeps the order of arrival, which the check of the uploaded days by index relies on.
    std::vector<std::map<QByteArray, QByteArray>> found;
    for (const auto& entry : entries)
        if (entry.count("MESSAGE_ID") && entry.at("MESSAGE_ID") == id)
            found.push_back(entry);
    return found;
}

// When standard error is the journal's stream, every line goes to the journal through its
// native protocol with a priority, and the events carry their MESSAGE_ID and fields. The
// program writes to the journal's fixed socket; it runs in a mount namespace of its own in
// which the test's socket stands there.
TEST_F(MonitoringTest, TheJournalGetsEntriesWithPriorityMessageIdAndFields) {
    if (::geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
        GTEST_SKIP() << "needs root and unshare for a mount namespace of its own";
    // `set -e` stops the script if a mount fails, before the program could start and reach the
    // real journal. JOURNAL_STREAM gets the device and inode of standard error, which is how a
    // program recognizes that its standard error is the journal's stream. It has to be worked out
    // in the script, since standard error is a pipe made at the start. `exec` replaces the shell,
    // so processId() is the service's own and signals reach it; $0 is the program's path.
    const char* inPrivateMounts = "set -e\n"
                                  "if [ -d /run/systemd ]; then mount -t tmpfs tmpfs /run/systemd; "
                                  "else mount -t tmpfs tmpfs /run; mkdir /run/systemd; fi\n"
                                  "mkdir /run/systemd/journal\n"
                                  "mount --bind \"$HVN_JOURNAL_FOLDER\" /run/systemd/journal\n"
                                  "JOURNAL_STREAM=$(stat -L -c %d:%i /proc/self/fd/2)\n"
                                  "export JOURNAL_STREAM\n"
                                  "exec \"$0\" \"$@\"\n";
    const auto runUnderJournal = [&](JournalSocket& journal, QProcess& service) {
        QProcessEnvironment underJournal = environment();
        underJournal.insert("HVN_JOURNAL_FOLDER", journal.folder());
        service.setProcessEnvironment(underJournal);
        service.start("unshare", {"--mount", "--propagation", "private", "/bin/sh", "-c",
                                  inPrivateMounts, HVN_PROGRAM_PATH, "--service"});
        ASSERT_TRUE(service.waitForStarted());
    };
    const auto hasId = [](const char* id) {
        return [id](const std::map<QByteArray, QByteArray>& entry) {
            return entry.count("MESSAGE_ID") && entry.at("MESSAGE_ID") == id;
        };
    };

    // A service that uploads every day, then is stopped.
    {
        writeSettings();
        JournalSocket journal;
        QProcess service;
        runUnderJournal(journal, service);
        // The signal is sent only after a successful cycle, so that the entries of all the days
        // are in before the service ends.
        journal.receiveUntil(hasId(CycleSucceededId));
        QString err;
        ::kill(static_cast<pid_t>(service.processId()), SIGTERM);
        // The entries are taken before the wait for the exit, because a full datagram queue can
        // hold up the sender. The returned list also contains what the first call received.
        const auto& entries = journal.receiveUntil(hasId(StoppedId));
        ASSERT_TRUE(service.waitForFinished(20000));
        err = QString::fromUtf8(service.readAllStandardError());
        EXPECT_EQ(service.exitCode(), 0) << err.toStdString();
        // The lines went to the journal, not to standard error.
        EXPECT_FALSE(err.contains("Server started")) << err.toStdString();
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.count("MESSAGE"), 1u);
            EXPECT_EQ(entry.count("PRIORITY"), 1u);
            EXPECT_EQ(entry.at("SYSLOG_IDENTIFIER"), "halvane-dashboard-uploader");
        }
        const auto started = withId(entries, StartedId);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].at("MESSAGE"), "Server started");
        // Syslog priorities: 6 is informational, 4 a warning and 3 an error.
        EXPECT_EQ(started[0].at("PRIORITY"), "6");
        const auto days = withId(entries, DayUploadedId);
        ASSERT_EQ(days.size(), static_cast<size_t>(BackfillDays + 1));
        for (int i = 0; i <= BackfillDays; ++i) {
            // Oldest day first. If BackfillDays were 3, the offsets would be -3, -2, -1 and 0, the
            // last being today.
            const QDate day = QDate::currentDate().addDays(i - BackfillDays);
            EXPECT_EQ(days[i].at("BUSINESS_DAY"), sqlDay(day).toUtf8());
            EXPECT_EQ(days[i].at("MESSAGE"), "Business day " + logDay(day).toUtf8() + " uploaded");
            EXPECT_EQ(days[i].at("PRIORITY"), "6");
        }
        const auto succeeded = withId(entries, CycleSucceededId);
        ASSERT_EQ(succeeded.size(), 1u);
        EXPECT_EQ(succeeded[0].at("BUSINESS_DAY"), sqlDay(QDate::currentDate()).toUtf8());
        EXPECT_EQ(succeeded[0].at("DAYS_BEHIND"), "0");
        const auto stopped = withId(entries, StoppedId);
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_EQ(stopped[0].at("MESSAGE"), "Server stopped");
    }
    // A failed cycle, and a connection that cannot be made.
    struct Failure {
        const char* id;
        const char* kind;
        const char* priority;
        bool posUnreachable;
    };
    // A failed cycle is logged as an error, while a connection that could not be made is only a
    // warning. The second case leaves the dashboard settings alone and points the responder at a
    // closed port.
    for (const Failure& failure : {Failure{CycleFailedId, "dashboard-unreachable", "3", false},
                                   Failure{ConnectionFailedId, "pos-unreachable", "4", true}}) {
        SCOPED_TRACE(failure.kind);
        Settings settings;
        if (!failure.posUnreachable)
            settings.url = "https://127.0.0.1:1";
        writeSettings(settings);
        QTcpServer closed;
        if (failure.posUnreachable) {
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
            const quint16 port = closed.serverPort();
            closed.close();
            responder.reset();
            responder =
                std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH), port);
        }
        // A new socket for each case, so entries of the previous service cannot be counted here.
        JournalSocket journal;
        QProcess service;
        runUnderJournal(journal, service);
        const auto& entries = journal.receiveUntil(hasId(failure.id));
        const auto failed = withId(entries, failure.id);
        // Exactly one, even if the service tries again: receiveUntil() returns at the first entry
        // with this ID.
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].at("PROBLEM_KIND"), failure.kind);
        EXPECT_EQ(failed[0].at("PRIORITY"), failure.priority);
        QString err;
        EXPECT_EQ(stop(service, err), 0);
        if (failure.posUnreachable) {
            // Back to the usual port for the tests that follow, once the service has been stopped.
            responder.reset();
            responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                           PosServerTest::port());
        }
    }
}

} // namespace
