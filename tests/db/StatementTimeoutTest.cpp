/*
 * Checks that a statement whose PostgreSQL backend has stopped answering ends after the query
 * time-out instead of hanging, both on the application's thread and on a worker thread. The
 * fixture makes one scratch database for the suite, and a fresh session, database and query for
 * each test, tied together by their session and database names. Each test learns its backend's pid
 * from one statement, freezes that process, runs a second statement into the freeze, and runs
 * another once the process has resumed.
 */
#include "DBISAMDatabase.h"
#include "DBISAMError.h"
#include "DBISAMQuery.h"
#include "DBISAMSession.h"
#include "PosServerTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace PosServerTest;

// Holds one server process stopped (SIGSTOP) for the life of the object.
class StoppedProcess {
public:
    explicit StoppedProcess(pid_t pid) : FPid(pid) { FStopped = ::kill(FPid, SIGSTOP) == 0; }
    // Runs on every way out of the scope, including the return that a failed ASSERT makes, so the
    // backend is not left frozen for later statements or the suite's tear-down.
    ~StoppedProcess() { ::kill(FPid, SIGCONT); }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;
    bool stopped() const { return FStopped; }

private:
    pid_t FPid;
    bool FStopped = false;
};

class StatementTimeout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = std::make_unique<ScratchDatabase>("statement timeout");
        // These two rows are the "2" that the counts after the freeze expect.
        scratch->exec(R"SQL(INSERT INTO "Staff" ("Staff Code") VALUES ('101'), ('102');)SQL");
    }
    static void TearDownTestSuite() { scratch.reset(); }

    StatementTimeout() {
        session.setSessionName("TimeoutSession");
        session.setSessionType(stRemote);
        session.setRemoteAddress(host());
        session.setRemotePort(port());
        session.setRemoteUser("HVN User");
        session.setRemotePassword(password());
        session.setKeepConnections(true);
        database.setDatabaseName("AppDatabase");
        database.setRemoteDatabase(scratch->name());
        database.setSessionName("TimeoutSession");
        query.setSessionName("TimeoutSession");
        query.setDatabaseName("AppDatabase");
    }

    QString runOne(const QString& sql) {
        query.setSQL({sql});
        query.open();
        return query.field(0).asString();
    }

    static inline std::unique_ptr<ScratchDatabase> scratch;
    TDBISAMSession session;
    TDBISAMDatabase database;
    TDBISAMQuery query;
};

// A server process that stops answering holds a statement only up to the time-out, while
// timers keep firing; once the server goes on, the next statement runs on a new connection.
TEST_F(StatementTimeout, AStatementPastTheTimeOutIsCancelledAndTheNextOneReconnects) {
    EXPECT_EQ(session.QueryTimeout(), 30);
    session.setQueryTimeout(1);
    // The pid is that of the process serving this connection; freezing it holds up the next
    // statement only because that one uses the same connection.
    const QString backend = runOne("SELECT pg_backend_pid()");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    {
        const StoppedProcess stopped(backend.toInt());
        ASSERT_TRUE(stopped.stopped());
        clock.start();
        try {
            runOne("SELECT count(*) FROM \"Staff\"");
            ADD_FAILURE() << "a statement on a stopped server returned";
        } catch (const EDBISAMEngineError& error) {
            EXPECT_TRUE(error.message().contains("time-out")) << error.what();
            EXPECT_EQ(error.sqlState(), "57014");
        }
        EXPECT_GE(clock.elapsed(), 1000);
        // The lower bound shows that the one-second limit was waited out. The upper bound lies
        // below the 30-second default, so it shows that the limit set above was the one applied.
        EXPECT_LT(clock.elapsed(), 15000);
        // At 20 ms a tick, one second has room for about 50, so asking for 5 leaves slack for a
        // busy machine.
        EXPECT_GE(ticks, 5) << "events were not processed while the statement waited";
    }
    ticker.stop();
    EXPECT_EQ(runOne("SELECT count(*) FROM \"Staff\""), "2");
    EXPECT_NE(runOne("SELECT pg_backend_pid()"), backend);
}

// Off the application's thread the wait blocks on the socket, with the same time-out.
TEST_F(StatementTimeout, OffTheApplicationThreadTheWaitTimesOutToo) {
    session.setQueryTimeout(1);
    const QString backend = runOne("SELECT pg_backend_pid()");
    {
        const StoppedProcess stopped(backend.toInt());
        ASSERT_TRUE(stopped.stopped());
        QString message;
        // An exception leaving a thread function would end the program, so it is caught here; if
        // none comes, message stays empty and the check below fails. The main thread only waits in
        // join() meanwhile, so query and message are not used by two threads at once.
        std::thread worker([&] {
            try {
                runOne("SELECT 1");
            } catch (const EDBISAMEngineError& error) {
                message = error.message();
            }
        });
        worker.join();
        EXPECT_TRUE(message.contains("time-out")) << message.toStdString();
    }
    EXPECT_EQ(runOne("SELECT count(*) FROM \"Staff\""), "2");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
