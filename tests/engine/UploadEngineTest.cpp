#include "UploadEngine.h"

#include "Clock.h"
#include "DataServiceMain.h"
#include "ResponderProcess.h"
#include "UploadData.h"
#include "UploadTestSupport.h"
#include "WaitTimer.h"

#include <QTimer>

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

// The engine with the data service against the stand-ins: discovery through the responder
// on loopback, the point-of-sale server of the fixture (a few days of sample data up to
// today) and the reference dashboard service. Records what the engine signals.
class UploadEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        responder = std::make_unique<ResponderProcess>(
            QStringLiteral(HVN_RESPONDER_PATH),
            static_cast<quint16>(env("HVN_TEST_ANSWER_PORT").toUInt()), PosServerTest::port());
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
    }
    void TearDown() override {
        engine.reset();
        Clock::setSource(nullptr);
        DataService()->CloseDataConnection();
    }

    void writeSettings(const QString& url = env("HVN_TEST_DASHBOARD_URL"), bool delayStart = false,
                       int delaySeconds = 10) {
        DataService()->setDelayStart(delayStart);
        DataService()->setDelaySeconds(delaySeconds);
        Settings settings;
        settings.url = url;
        settings.write();
    }

    void clearRecords() {
        states.clear();
        statuses.clear();
        logs.clear();
        days.clear();
        busy.clear();
    }

    static inline std::unique_ptr<ResponderProcess> responder;
    Dashboard dashboard;
    std::unique_ptr<UploadEngine> engine;
    QList<State> states;
    QStringList statuses;
    QStringList logs;
    QList<int> countdown;
    QList<std::tuple<QDate, int, int>> days;
    QList<bool> busy;
    int stops = 0;
};

TEST_F(UploadEngineTest, TheCountdownStartsTheServiceOnTheTickAfterZeroAndAStopRequestStopsIt) {
    writeSettings(env("HVN_TEST_DASHBOARD_URL"), true, 2);
    engine->LoadSettings();
    EXPECT_EQ(engine->state(), State::CountingDown);
    EXPECT_TRUE(engine->TimerAutoStart->isActive());
    EXPECT_EQ(engine->TimerAutoStart->interval(), 1000);
    for (int tick = 0; tick < 3; ++tick)
        engine->TimerAutoStartTimer();

    EXPECT_EQ(countdown, QList<int>({1, 0}));
    EXPECT_EQ(states, QList<State>({State::CountingDown, State::Stopped, State::Running}));
    EXPECT_EQ(statuses, QStringList{"Server is running"});
    EXPECT_EQ(logs, QStringList{"Server started"});
    EXPECT_FALSE(engine->TimerAutoStart->isActive());
    EXPECT_TRUE(engine->TimerPolling->isActive());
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

TEST_F(UploadEngineTest, AStartWithoutAServerSaysWhyAndChangesNothing) {
    // Nothing answers the search, whose wait is shortened.
    const QByteArray target = qgetenv("HVN_DISCOVERY_TARGET");
    qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
    WaitTimer::setTimeScale(0.02);
    QStringList reasons;
    QObject::connect(engine.get(), &UploadEngine::startFailed,
                     [&reasons](const QString& reason) { reasons << reason; });
    const bool started = engine->StartServer();
    WaitTimer::setTimeScale(1);
    qputenv("HVN_DISCOVERY_TARGET", target);

    EXPECT_FALSE(started);
    EXPECT_EQ(reasons, QStringList{"No Data Servers were selected."});
    EXPECT_EQ(logs, QStringList{"A Database Server cannot be found on this network."});
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(engine->status(), "Server is stopped");
    EXPECT_FALSE(engine->TimerPolling->isActive());
}

TEST_F(UploadEngineTest, TicksFollowTheStateTableAndReportEachDayOfTheCycle) {
    ASSERT_TRUE(engine->StartServer());
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::Running}));
    EXPECT_EQ(statuses, QStringList({"Processing", "Server is running"}));
    EXPECT_EQ(busy, QList<bool>({true, false}));
    ASSERT_FALSE(days.isEmpty());
    const int dayCount = std::get<2>(days.first());
    EXPECT_EQ(days.size(), dayCount);
    EXPECT_EQ(std::get<0>(days.last()), QDate::currentDate());
    EXPECT_EQ(std::get<1>(days.last()), dayCount);
    EXPECT_EQ(engine->TimerPolling->interval(), 600000);
    EXPECT_TRUE(engine->TimerPolling->isActive());

    writeSettings(QStringLiteral("https://127.0.0.1:1"));
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::RetryPending}));
    EXPECT_EQ(statuses,
              QStringList({"Processing", "Data upload problem, will try again in 30 minutes."}));
    EXPECT_TRUE(logs.contains("There was an error connecting to the server."));
    EXPECT_EQ(engine->TimerPolling->interval(), 1800000);

    writeSettings();
    clearRecords();
    engine->TimerPollingTimer();
    EXPECT_EQ(states, QList<State>({State::Processing, State::Running}));
    EXPECT_EQ(engine->TimerPolling->interval(), 600000);
}

TEST_F(UploadEngineTest, AStopRequestedDuringACycleEndsItAtItsNextPause) {
    ASSERT_TRUE(engine->StartServer());
    QObject::connect(engine.get(), &UploadEngine::cycleProgress, engine.get(),
                     [this] { engine->RequestStop(); });
    engine->TimerPollingTimer();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(days.size(), 1);
    EXPECT_EQ(engine->state(), State::Stopped);
    EXPECT_FALSE(engine->isProcessing());
    EXPECT_FALSE(engine->TimerPolling->isActive());
    EXPECT_FALSE(DataService()->sesAppSession.Active());
    EXPECT_EQ(formUploadData, nullptr);
    EXPECT_EQ(logs.last(), "Server stopped");
    EXPECT_TRUE(dashboard.uploads().empty());
}

TEST_F(UploadEngineTest, TheClockSaysWhichDayIsToday) {
    const ShiftedClock twoDaysAgo(2);
    Clock::setSource(&twoDaysAgo);
    ASSERT_TRUE(engine->StartServer());
    engine->TimerPollingTimer();
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(std::get<0>(days.last()), QDate::currentDate().addDays(-2));
    const std::string today = sqlDay(QDate::currentDate()).toStdString();
    for (const auto& [key, upload] : dashboard.uploads())
        EXPECT_LT(key.first, today);
}

} // namespace
