/*
 * Drives UploadEngine through its public calls and timer slots and compares the signals it emits
 * with expected lists. Real parts stand behind it: a responder process for the search, a
 * point-of-sale database and a dashboard service whose received requests can be read back. Most
 * tests call a timer's slot directly instead of waiting for it, then check the interval the engine
 * has armed for the next tick. The connection-retry tests are the exception and let the event loop
 * run. The database, the responder and the data service are shared between tests, so whatever a
 * test breaks there must be mended before the next.
 */
#include "UploadEngine.h"

#include "Clock.h"
#include "DataFolder.h"
#include "DataServiceMain.h"
#include "ResponderProcess.h"
#include "UploadData.h"
#include "UploadTestSupport.h"
#include "WaitTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

using namespace UploadTest;
using State = UploadEngine::State;

namespace {

// A clock that stands a fixed number of days behind the system's.
class ShiftedClock : public IClock {
public:
    explicit ShiftedClock(int days) : FDays(days) {}
    QDateTime now() const override { return QDateTime::currentDateTime().addDays(-FDays); }

private:
    int FDays;
};

// "The program tries again at 10:40 PM.", with the day when it is not today.
QString nextTryText(const QDateTime& when) {
    // Uses the system's date to decide whether the day is named, so a cycle close to midnight gets
    // the longer form.
    const QString time = when.toString(QStringLiteral("h:mm AP"));
    return when.date() == QDate::currentDate()
               ? QStringLiteral("The program tries again at %1.").arg(time)
               : QStringLiteral("The program tries again on %1 at %2.")
                     .arg(when.toString(QStringLiteral("M-d-yyyy")), time);
}

// Lets events run until `done` holds or `ms` milliseconds have passed; whether it holds.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any events run, so one that already holds costs no time. The
    // engine's timers fire only while events are processed, which is why a plain sleep would not
    // do here.
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asked once more because the last round of events may have fulfilled it just as the time ran
    // out.
    return done();
}

// The remembered-server file of the discovery, with these lines in section [Database].
void writeServerFile(const QByteArray& lines) {
    // Replaces the whole file, so settings written by an earlier call do not linger.
    QFile file(discoveryDataFolder(QStringLiteral("HVN")) + QStringLiteral("/HVNDS.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Database]\n" + lines);
}

// The result of the removal is ignored because TearDown() also calls this after tests that never
// wrote the file.
void removeServerFile() {
    QFile::remove(discoveryDataFolder(QStringLiteral("HVN")) + QStringLiteral("/HVNDS.ini"));
}

// The engine with the data service against the stand-ins: discovery through the responder
// on loopback, the point-of-sale server of the fixture (a few days of sample data up to
// today) and the reference dashboard service. Records what the engine signals.
class UploadEngineTest : public ::testing::Test {
protected:
    // One responder process serves the whole suite; it is given the port of the test database so
    // that its answers can lead there.
    static void SetUpTestSuite() {
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                       PosServerTest::port());
    }
    static void TearDownTestSuite() { responder.reset(); }

    void SetUp() override {
        ASSERT_TRUE(responder->listening());
        dashboard.reset();
        writeSettings();
        engine = std::make_unique<UploadEngine>();
        QObject::connect(engine.get(), &UploadEngine::stateChanged,
                         [this](State state) { states << state; });
        QObject::connect(engine.get(), &UploadEngine::statusChanged,
                         [this](const QString& status) { statuses << status; });
        QObject::connect(engine.get(), &UploadEngine::logLine,
                         [this](const QDateTime&, const QString& text, bool) { logs << text; });
        QObject::connect(engine.get(), &UploadEngine::countdownChanged,
                         [this](int seconds) { countdown << seconds; });
        QObject::connect(engine.get(), &UploadEngine::cycleProgress,
                         [this](const QDate& day, int index, int count) {
                             days.append({day, index, count});
                         });
        QObject::connect(engine.get(), &UploadEngine::busyStarted, [this] { busy << true; });
        QObject::connect(engine.get(), &UploadEngine::busyFinished, [this] { busy << false; });
        QObject::connect(engine.get(), &UploadEngine::stopped, [this] { ++stops; });
        // A second receiver for the same signal: it counts failed connection tries. It runs inside
        // the engine's emit, so the interval it reads is the pause set for that very try, provided
        // the engine sets the interval before it reports the status.
        QObject::connect(engine.get(), &UploadEngine::statusChanged, [this](const QString& status) {
            if (status.startsWith("No connection to the point-of-sale database"))
                retryPauses << engine->TimerConnectRetry->interval();
        });
        // Timer and state are recorded at the moment of the signal; read after the cycle, they
        // could not show what came first.
        QObject::connect(engine.get(), &UploadEngine::errorForUser,
                         [this](const QString& text, const QString& details) {
                             shownToUser.append({text, details, engine->TimerPolling->isActive(),
                                                 engine->state()});
                         });
        // A first pause of 100 ms and a longest of 400 ms let several retries pass in about a
        // second.
        engine->setConnectRetryIntervals(100, 400);
    }
    void TearDown() override {
        // The engine goes first, because it uses the data service whose connection is closed below
        // and its signals write into this fixture's lists.
        engine.reset();
        removeServerFile();
        Clock::setSource(nullptr);
        DataService()->CloseDataConnection();
    }

    // The start delay goes to the data service and the address into the stored settings. A running
    // engine takes up a new address at its next tick, which lets tests change it between two
    // cycles.
    void writeSettings(const QString& url = env("HVN_TEST_DASHBOARD_URL"), bool delayStart = false,
                       int delaySeconds = 10) {
        DataService()->setDelayStart(delayStart);
        DataService()->setDelaySeconds(delaySeconds);
        Settings settings;
        settings.url = url;
        settings.write();
    }

    // Leaves countdown, stops, retryPauses and shownToUser alone, so those cover the whole test.
    void clearRecords() {
        states.clear();
        statuses.clear();
        logs.clear();
        days.clear();
        busy.clear();
    }

    static inline std::unique_ptr<ResponderProcess> responder;
    Dashboard dashboard;
    // Declared before the lists, so it would be destroyed after them; TearDown() therefore resets
    // it explicitly.
    std::unique_ptr<UploadEngine> engine;
    QList<State> states;
    QStringList statuses;
    QStringList logs;
    QList<int> countdown;
    QList<std::tuple<QDate, int, int>> days;
    QList<bool> busy;
    int stops = 0;
    // The pause before the next connection try, at each failed try.
    QList<int> retryPauses;
    // Texts for the user's error box with their details, whether the polling timer was armed
    // then, and the state.
    QList<std::tuple<QString, QString, bool, State>> shownToUser;
};

TEST_F(UploadEngineTest, TheCountdownStartsTheServiceOnTheTickAfterZeroAndAStopRequestStopsIt) {
    writeSettings(env("HVN_TEST_DASHBOARD_URL"), true, 2);
    engine->LoadSettings();
    EXPECT_EQ(engine->state(), State::CountingDown);
    EXPECT_TRUE(engine->TimerAutoStart->isActive());
    EXPECT_EQ(engine->TimerAutoStart->interval(), 1000);
    // From a delay of 2 the first two ticks report 1 and 0, and the third starts the service
    // without reporting a number. Calling the slot saves three seconds of waiting.
    for (int tick = 0; tick < 3; ++tick)
        engine->TimerAutoStartTimer();

    EXPECT_EQ(countdown, QList<int>({1, 0}));
    // The countdown ends in Stopped before the start leads to Running, so a receiver sees both
    // changes.
    EXPECT_EQ(states, QList<State>({State::CountingDown, State::Stopped, State::Running}));
    EXPECT_EQ(statuses, QStringList{"Server is running"});
    EXPECT_EQ(logs, QStringList{"Server started"});
    EXPECT_FALSE(engine->TimerAutoStart->isActive());
    EXPECT_TRUE(engine->TimerPolling->isActive());
    // The first cycle is due 3 seconds after a start; the longer interval applies only once a
    // cycle has run.
    EXPECT_EQ(engine->TimerPolling->interval(), 3000);
    EXPECT_TRUE(DataService()->sesAppSession.Active());

    engine->RequestStop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(engine->status(), "Server is stopped");
    EXPECT_FALSE(engine->TimerPolling->isActive());
    EXPECT_FALSE(DataService()->sesAppSession.Active());
    EXPECT_EQ(logs.last(), "Server stopped");
}

TEST_F(UploadEngineTest, TicksFollowTheStateTableAndReportEachDayOfTheCycle) {
    ASSERT_TRUE(engine->StartServer());
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::Running}));
    EXPECT_EQ(statuses, QStringList({"Processing", "Server is running"}));
    EXPECT_EQ(busy, QList<bool>({true, false}));
    ASSERT_FALSE(days.isEmpty());
    // Each progress signal carries the total number of days. As many signals as that total, with
    // the last index equal to it, mean that days are counted from one and none is left out.
    const int dayCount = std::get<2>(days.first());
    EXPECT_EQ(days.size(), dayCount);
    EXPECT_EQ(std::get<0>(days.last()), QDate::currentDate());
    EXPECT_EQ(std::get<1>(days.last()), dayCount);
    // 600000 ms are the 10 minutes between successful cycles.
    EXPECT_EQ(engine->TimerPolling->interval(), 600000);
    EXPECT_TRUE(engine->TimerPolling->isActive());

    // Nothing is expected to listen on port 1 of loopback, so the connection is refused at once
    // and no timeout has to pass.
    writeSettings(QStringLiteral("https://127.0.0.1:1"));
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::RetryPending}));
    // Read after the tick, because the failed cycle has set this time.
    const QString nextTry = nextTryText(engine->nextCycleTime());
    // The status says the retry once; the log gives its clock time.
    EXPECT_EQ(statuses,
              QStringList({"Processing", "Data upload problem, will try again in 30 minutes."}));
    // Compares everything from the error line to the end of the log, so an additional line after
    // the time of the next try would fail the test.
    EXPECT_EQ(logs.mid(logs.indexOf("There was an error connecting to the server.")),
              QStringList({"There was an error connecting to the server.",
                           "Cause: The dashboard service at 127.0.0.1:1 refused the connection: "
                           "the service may be down, or the address may be wrong.",
                           nextTry}));
    // 1800000 ms are the 30 minutes the status promises.
    EXPECT_EQ(engine->TimerPolling->interval(), 1800000);

    writeSettings();
    clearRecords();
    // One good cycle must bring back both the Running state and the 10-minute interval.
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::Running}));
    EXPECT_EQ(engine->TimerPolling->interval(), 600000);
}

// What the tray and a status report tell: the last upload and its business day, the next
// cycle, the last problem; and a cycle at once on request, only while the service waits.
TEST_F(UploadEngineTest, TellsTheLastUploadTheNextCycleAndTheLastProblem) {
    EXPECT_FALSE(engine->UploadNow()) << "stopped";
    EXPECT_FALSE(engine->lastUploadTime().isValid());
    EXPECT_FALSE(engine->nextCycleTime().isValid());
    ASSERT_TRUE(engine->StartServer());
    engine->TimerPollingTimer();
    // Some seconds of tolerance here and below allow for the time the test itself takes.
    EXPECT_LE(engine->lastUploadTime().secsTo(QDateTime::currentDateTime()), 5);
    EXPECT_EQ(engine->lastUploadedDay(), QDate::currentDate());
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(engine->nextCycleTime()), 600, 5);
    EXPECT_TRUE(engine->lastProblem().isEmpty());

    writeSettings(QStringLiteral("https://127.0.0.1:1"));
    engine->TimerPollingTimer();
    EXPECT_TRUE(engine->lastProblem().contains("127.0.0.1:1"))
        << engine->lastProblem().toStdString();
    EXPECT_NEAR(QDateTime::currentDateTime().secsTo(engine->nextCycleTime()), 1800, 5);
    // A failed cycle must not touch the record of the last successful one.
    EXPECT_EQ(engine->lastUploadedDay(), QDate::currentDate());

    ASSERT_TRUE(engine->UploadNow());
    // QTimer reports 0 for a timer that is due and -1 for one that is not running, so this holds
    // as long as no waiting time is left.
    EXPECT_LE(engine->TimerPolling->remainingTime(), 0);
    engine->StopServer();
    EXPECT_FALSE(engine->UploadNow());
    EXPECT_FALSE(engine->nextCycleTime().isValid());
}

TEST_F(UploadEngineTest, APlainHttpAddressFailsTheCycleWithItsReasonAndSendsNothing) {
    ASSERT_TRUE(engine->StartServer());
    QString address = env("HVN_TEST_DASHBOARD_URL");
    // Changes the scheme alone, so host and port still lead to a working service and only the
    // check of the address can fail the cycle.
    address.replace("https://", "http://");
    writeSettings(address);
    // Empties the service's record before the tick, so a request found there later can only come
    // from this cycle.
    dashboard.reset();
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(statuses,
              QStringList({"Processing", "Data upload problem, will try again in 30 minutes."}));
    EXPECT_TRUE(logs.contains("the dashboard address must begin with https://"))
        << logs.join('|').toStdString();
    EXPECT_EQ(dashboard.requests(), Json::array());
    EXPECT_EQ(engine->TimerPolling->interval(), 1800000);
}

TEST_F(UploadEngineTest, AStopRequestedDuringACycleEndsItAtItsNextPause) {
    ASSERT_TRUE(engine->StartServer());
    // The slot runs directly inside the signal, so the stop arrives in the middle of the cycle, at
    // its first day. The engine must note it and unwind later, not tear the cycle down beneath the
    // code that is still running.
    QObject::connect(engine.get(), &UploadEngine::cycleProgress, engine.get(),
                     [this] { engine->RequestStop(); });
    engine->TimerPollingTimer();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(days.size(), 1);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_FALSE(engine->isProcessing());
    EXPECT_FALSE(engine->TimerPolling->isActive());
    EXPECT_FALSE(DataService()->sesAppSession.Active());
    // The pointer must be null again, or code outside the cycle would still find the object of a
    // cycle that has ended.
    EXPECT_EQ(formUploadData, nullptr);
    EXPECT_EQ(logs.last(), "Server stopped");
    // The first day was announced but not sent: progress is signalled before the day's data goes
    // out.
    EXPECT_TRUE(dashboard.uploads().empty());
}

// One cycle by itself (--once, --resend, a dry run): the settings read, the connection made
// and closed again, the progress of a tick's cycle, no timer armed and no "Server started";
// a stop ends it at its next pause; without the store codes nothing is asked.
TEST_F(UploadEngineTest, ASingleCycleArmsNothingAndAStopEndsItAtItsNextPause) {
    // An empty request stands for the ordinary cycle, the same days that a tick would upload.
    const UploadEngine::SingleCycle cycle = engine->RunSingleCycle({});
    EXPECT_TRUE(cycle.connected);
    EXPECT_TRUE(cycle.succeeded) << cycle.error.toStdString();
    EXPECT_FALSE(cycle.stopped);
    EXPECT_EQ(cycle.lastDayStatus, 200);
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(std::get<0>(days.last()), QDate::currentDate());
    // Ends in Stopped without passing through Running, since the service itself was never started.
    EXPECT_EQ(states, QList<State>({State::Processing, State::Stopped}));
    EXPECT_FALSE(logs.contains("Server started")) << logs.join('|').toStdString();
    EXPECT_FALSE(engine->TimerPolling->isActive());
    EXPECT_FALSE(engine->isStarted());
    EXPECT_FALSE(DataService()->sesAppSession.Active());
    EXPECT_FALSE(dashboard.uploads().empty());

    dashboard.reset();
    clearRecords();
    // Connected after the first cycle so that only a later one is stopped.
    QObject::connect(engine.get(), &UploadEngine::cycleProgress, engine.get(),
                     [this] { engine->RequestStop(); });
    CycleRequest again;
    // Asks for three days including today; the stop lets only the first of them be reported.
    again.resendFrom = QDate::currentDate().addDays(-2);
    again.resendTo = QDate::currentDate();
    const UploadEngine::SingleCycle stopped = engine->RunSingleCycle(again);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.succeeded);
    // A stop is neither a success nor a failure: the succeeded flag is false, yet no error text is
    // given. A caller has to look at the stopped flag to tell the cases apart.
    EXPECT_TRUE(stopped.error.isEmpty()) << stopped.error.toStdString();
    EXPECT_EQ(days.size(), 1);
    EXPECT_EQ(stops, 0) << "a single cycle's stop is no stop of the service";
    EXPECT_TRUE(dashboard.uploads().empty());
    EXPECT_EQ(formUploadData, nullptr);
    EXPECT_FALSE(DataService()->sesAppSession.Active());

    Settings withoutPassword;
    withoutPassword.password.clear();
    withoutPassword.write();
    dashboard.reset();
    // The missing password is found before anything is opened, so there is neither a database
    // connection nor a request to the dashboard.
    const UploadEngine::SingleCycle blocked = engine->RunSingleCycle({});
    EXPECT_TRUE(blocked.blocker.startsWith("The store codes are not set"))
        << blocked.blocker.toStdString();
    EXPECT_FALSE(blocked.connected);
    EXPECT_EQ(dashboard.requests(), Json::array());
}

TEST_F(UploadEngineTest, TheClockSaysWhichDayIsToday) {
    const ShiftedClock twoDaysAgo(2);
    // Keeps the address of a local object, so the object must live for as long as the engine asks
    // for the time.
    Clock::setSource(&twoDaysAgo);
    ASSERT_TRUE(engine->StartServer());
    engine->TimerPollingTimer();
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(std::get<0>(days.last()), QDate::currentDate().addDays(-2));
    // The days are compared as strings, which matches the order of dates only while sqlDay() puts
    // the year first and pads month and day with zeros.
    const std::string today = sqlDay(QDate::currentDate()).toStdString();
    for (const auto& [key, upload] : dashboard.uploads())
        EXPECT_LT(key.first, today);
}

// A Start that cannot connect logs why once, shows it in the status, counts as started and
// tries again by itself, the pause doubling up to its longest, until the fault is mended.
struct ConnectFault {
    // Also becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    // Called before the start; mendIt follows as soon as the wanted number of failed tries has
    // been seen.
    std::function<void()> breakIt;
    std::function<void()> mendIt;
    QString reason;  // a part of the reason the connection gives
    int failedTries; // tries to watch failing before the fault is mended
    // The line in a person's words logged after the reason, %1 the remembered-server file;
    // empty when the reason says it all.
    QString cause;
};

void PrintTo(const ConnectFault& fault, std::ostream* os) {
    *os << fault.name;
}

class ConnectRetry : public UploadEngineTest, public ::testing::WithParamInterface<ConnectFault> {};

TEST_P(ConnectRetry, RetriesWithGrowingPausesLogsTheReasonOnceAndStartsWhenMended) {
    const ConnectFault& fault = GetParam();
    fault.breakIt();
    // The result tells whether the connection was made, not whether the service counts as started;
    // both are checked because they differ here.
    EXPECT_FALSE(engine->StartServer());
    EXPECT_TRUE(engine->isStarted());
    EXPECT_EQ(engine->state(), State::ConnectRetryPending);
    // The try made by StartServer() itself is the first in the count; later ones come from the
    // retry timer and need events to run.
    EXPECT_TRUE(waitUntil([&] { return retryPauses.size() >= fault.failedTries; }, 60000));
    // No events run between the end of the wait and this call, so no further failing try can slip
    // in and lengthen the list of pauses.
    fault.mendIt();

    // 100 doubles to 200 and 400, and the next doubling to 800 is cut to the longest pause, 400. A
    // fault with two tries expects 100 and 200.
    const QList<int> pauses = {100, 200, 400, 400};
    EXPECT_EQ(retryPauses, pauses.mid(0, fault.failedTries));
    const QStringList reasons =
        logs.filter(QRegularExpression("^Cannot connect to the database server: "));
    // One line although up to four tries have failed: a reason that stays the same is not logged
    // again.
    ASSERT_EQ(reasons.size(), 1) << logs.join('|').toStdString();
    EXPECT_TRUE(reasons[0].contains(fault.reason)) << reasons[0].toStdString();
    const QStringList causes = logs.filter(QRegularExpression("^Cause: "));
    const QString cause = fault.cause.isEmpty()
                              ? QString()
                              : fault.cause.arg(discoveryDataFolder(QStringLiteral("HVN")) +
                                                QStringLiteral("/HVNDS.ini"));
    EXPECT_EQ(causes, cause.isEmpty() ? QStringList() : QStringList{"Cause: " + cause});
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(
        "No connection to the point-of-sale database, will try again in "))
        << statuses.last().toStdString();
    // The status line says it in a person's words where there are such.
    EXPECT_TRUE(statuses.last().contains(cause.isEmpty() ? fault.reason : cause.left(100)))
        << statuses.last().toStdString();

    // The test does not start the service again; the retry that is still pending has to connect by
    // itself.
    EXPECT_TRUE(waitUntil([&] { return engine->state() == State::Running; }, 60000))
        << logs.join('|').toStdString();
    EXPECT_EQ(logs.last(), "Server started");
    EXPECT_EQ(engine->status(), "Server is running");
    EXPECT_TRUE(DataService()->sesAppSession.Active());
    EXPECT_FALSE(engine->TimerConnectRetry->isActive());
    // After a late connection the first cycle comes as soon as after an ordinary start.
    EXPECT_EQ(engine->TimerPolling->interval(), 3000);
}

// Some causes are filled in two steps. The port takes the place of %1 here. In the password case
// %2 is then renamed to %1, so the test body can put in the path of the remembered-server file,
// which depends on the run.
INSTANTIATE_TEST_SUITE_P(
    EachFault, ConnectRetry,
    ::testing::Values(
        ConnectFault{"DatabaseDownWhileTheResponderAnswers", [] { PosServerTest::stopServer(); },
                     [] { PosServerTest::restartServer(); },
                     QStringLiteral("Cannot connect to the database server at 127.0.0.1"), 4,
                     QStringLiteral("The point-of-sale database server at 127.0.0.1:%1 refused "
                                    "the connection: the server may not be running, or the "
                                    "address or port may be wrong.")
                         .arg(PosServerTest::port())},
        ConnectFault{"ChangedDatabasePassword",
                     [] { writeServerFile("RemoteLoginPassword=not the password\n"); },
                     [] { removeServerFile(); }, QStringLiteral("password authentication failed"),
                     4,
                     QStringLiteral("The point-of-sale database server at 127.0.0.1:%1 refused "
                                    "the login of \"HVN User\": the password the program gives "
                                    "is \"RemoteLoginPassword\" in section [Database] of %2 (the "
                                    "server's factory password when the key is not there), and "
                                    "it must be the server's.")
                         .arg(PosServerTest::port())
                         .replace(QStringLiteral("%2"), QStringLiteral("%1"))},
        ConnectFault{"RememberedAddressWithNothingBehindIt",
                     [] { writeServerFile("ServerIP=127.213.0.9\n"); }, [] { removeServerFile(); },
                     QStringLiteral("127.213.0.9"), 4,
                     QStringLiteral("The point-of-sale database server at 127.213.0.9:22007 "
                                    "refused the connection: the server may not be running, or "
                                    "the address or port may be wrong.")},
        // Requests go to a loopback port where nothing answers; each try listens for answers
        // as long as a search does, shortened here.
        ConnectFault{"NoServerAnswers",
                     [] {
                         // The two functions share no variable, so the environment itself carries
                         // the old target from breaking to mending.
                         qputenv("HVN_SAVED_TARGET", qgetenv("HVN_DISCOVERY_TARGET"));
                         qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
                         WaitTimer::setTimeScale(0.1);
                     },
                     [] {
                         // Both the target and the time scale apply to the whole process; left as
                         // they were, they would make the searches of later tests fail or end too
                         // early.
                         qputenv("HVN_DISCOVERY_TARGET", qgetenv("HVN_SAVED_TARGET"));
                         WaitTimer::setTimeScale(1);
                     },
                     QStringLiteral("No Data Servers were selected."), 2, QString()}),
    [](const ::testing::TestParamInfo<ConnectFault>& info) { return info.param.name; });

TEST_F(UploadEngineTest, StopEndsTheConnectionRetries) {
    // A wrong password fails quickly and for as long as the file stays, which keeps the engine in
    // its retry state.
    writeServerFile("RemoteLoginPassword=not the password\n");
    EXPECT_FALSE(engine->StartServer());
    ASSERT_EQ(engine->state(), State::ConnectRetryPending);
    engine->RequestStop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(engine->isStarted());
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_EQ(engine->status(), "Server is stopped");
    EXPECT_FALSE(engine->TimerConnectRetry->isActive());
    EXPECT_EQ(logs.last(), "Server stopped");
    // Counted after the stop, so tries made before it do not matter.
    const int tries = retryPauses.size();
    // With the fault mended, a retry left behind would succeed, and the open session would give it
    // away at the end.
    removeServerFile();
    // The condition never holds, so this just runs events for 500 ms, longer than the longest
    // pause of 400 ms. A retry timer still armed would have fired by then.
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(retryPauses.size(), tries);
    EXPECT_FALSE(DataService()->sesAppSession.Active());
}

// The service refuses the store's password: the cycle still counts as successful, but the
// status says why nothing is uploaded until a cycle gets its answer.
TEST_F(UploadEngineTest, ARefusedPasswordShowsInTheStatusUntilACycleSucceeds) {
    ASSERT_TRUE(engine->StartServer());
    Settings wrong;
    wrong.password = "not the password";
    wrong.write();
    engine->TimerPollingTimer();
    // A refused password does not lead to the 30-minute retry; state and interval are those of a
    // good cycle, and only the status text differs.
    EXPECT_EQ(engine->state(), State::Running);
    EXPECT_EQ(engine->status(), "The dashboard refused the store's codes or password (HTTP "
                                "status 401); nothing is uploaded.");
    EXPECT_EQ(engine->TimerPolling->interval(), 600000);

    writeSettings();
    engine->TimerPollingTimer();
    EXPECT_EQ(engine->status(), "Server is running");
}

// A refused upload is put before the user only after the cycle has ended and the polling
// timer is armed again, with the upload, the business day, the HTTP status and the text of
// the server's error page.
TEST_F(UploadEngineTest, ARefusedUploadReachesTheUserAfterTheTimerIsArmedAgain) {
    ASSERT_TRUE(engine->StartServer());
    // Lets this one upload address answer with status 500 and an HTML page, while the rest of the
    // service works as usual.
    dashboard.fault({{"path", "api/upload/hourlysales"},
                     {"status", 500},
                     {"contentType", "text/html"},
                     {"body", "<html><b>Internal</b> error</html>"}});
    engine->TimerPollingTimer();
    EXPECT_EQ(engine->state(), State::RetryPending);
    ASSERT_EQ(shownToUser.size(), 1);
    // These values were recorded when the signal came, so timerArmed proves that the timer was
    // running before the user was told. A message box that stays open then cannot hold up the next
    // cycle.
    const auto& [text, details, timerArmed, state] = shownToUser[0];
    EXPECT_TRUE(timerArmed);
    EXPECT_EQ(state, State::RetryPending);
    ASSERT_FALSE(days.isEmpty());
    // The day named is the first one reported, because the refusal ended the cycle there.
    EXPECT_EQ(text, "The dashboard service refused the hourly sales upload for " +
                        logDay(std::get<0>(days.first())) +
                        ".\n\nThe dashboard service had a problem of its own.\n\n" +
                        nextTryText(engine->nextCycleTime()));
    // The tags are stripped from the error page: "<html><b>Internal</b> error</html>" is shown as
    // "Internal error".
    EXPECT_EQ(details, "Address: " + env("HVN_TEST_DASHBOARD_URL") +
                           "/api/upload/hourlysales\nHTTP status: 500\nAnswer: Internal error");
}

// An error that ends a cycle reaches the user in a person's words with the time of the next
// try; its technical message is the box's detail.
TEST_F(UploadEngineTest, AnErrorThatEndsTheCycleSaysWhyAndWhenTheProgramTriesAgain) {
    ASSERT_TRUE(engine->StartServer());
    QList<std::pair<QString, QString>> errors;
    // The fixture does not record this signal, so the test connects its own receiver.
    QObject::connect(engine.get(), &UploadEngine::cycleError,
                     [&](const QString& text, const QString& details) {
                         errors.append({text, details});
                     });
    const QString database = QStringLiteral("HVN Data");
    // Renaming the table makes the cycle's query fail while the connection itself stays good, so
    // this is an error within the cycle and not a failed connection.
    PosServerTest::superuserExec(database,
                                 R"(ALTER TABLE "OrderItems" RENAME TO "OrderItems gone")");
    {
        // Gives the table its name back at the end of the block, even if the tick throws. The
        // database is shared, so later tests depend on it.
        const auto mend = qScopeGuard([&] {
            PosServerTest::superuserExec(database,
                                         R"(ALTER TABLE "OrderItems gone" RENAME TO "OrderItems")");
        });
        engine->TimerPollingTimer();
    }
    EXPECT_EQ(engine->state(), State::RetryPending);
    ASSERT_EQ(errors.size(), 1);
    const QString cause = QStringLiteral("The point-of-sale database at 127.0.0.1:%1 has no table "
                                         "\"OrderItems\": is this the right point-of-sale server?")
                              .arg(PosServerTest::port());
    // The user's text joins the cause and the time of the next try, the same sentence that the log
    // uses.
    EXPECT_EQ(errors[0].first, cause + "\n\n" + nextTryText(engine->nextCycleTime()));
    // The database's own wording belongs in the details and not in the text above.
    EXPECT_TRUE(errors[0].second.contains("relation \"OrderItems\" does not exist"))
        << errors[0].second.toStdString();
    EXPECT_TRUE(logs.contains("Cause: " + cause)) << logs.join('|').toStdString();
}

} // namespace
