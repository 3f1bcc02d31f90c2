/*
 * Runs the built program as a separate process and judges it by its exit code, its output and what
 * the dashboard received. One responder and one filled sales database serve a whole suite, while
 * each test gets its own runtime folder and freshly written settings. A test either lets run()
 * carry the program to its end, or pairs start() with waitForLine() and stop(), handing both the
 * same `err` so that the log adds up.
 */
#pragma once

#include "ProgramRun.h"
#include "ResponderProcess.h"
#include "UploadFigures.h"
#include "UploadTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

namespace UploadTest {

// The program itself, started as a process against the stand-ins: discovery through
// the responder on loopback, a point-of-sale server of the test's own with BackfillDays days
// of sales up to yesterday, and the reference dashboard service.
class ProgramTest : public ::testing::Test {
protected:
    using Run = ProgramRun;

    static void SetUpTestSuite() {
        PosServerTest::superuserExec("HVN Data", ReplaceSalesSql(BackfillDays));
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                       PosServerTest::port());
    }
    static void TearDownTestSuite() { responder.reset(); }

    void SetUp() override {
        // A failed assertion here keeps the test body from running.
        ASSERT_TRUE(responder->listening());
        ASSERT_TRUE(runtime.isValid());
        dashboard.reset();
        Settings().write();
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The uploader's lock and socket live in this folder, so a fresh one per test keeps it
        // from meeting another test's uploader.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    void start(QProcess& program, const QStringList& arguments) const {
        program.setProcessEnvironment(environment());
        program.start(QStringLiteral(HVN_PROGRAM_PATH), arguments);
        ASSERT_TRUE(program.waitForStarted());
    }

    Run run(const QStringList& arguments, int timeoutMs = 120000) const {
        return runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment(), arguments, {},
                          timeoutMs);
    }

    // Waits until the program's standard error holds a line matching `pattern`; everything
    // read so far is kept in `err`.
    static bool waitForLine(QProcess& program, QString& err, const QRegularExpression& pattern,
                            int timeoutMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        // The match comes before the state check, so a last line read from a program that has just
        // ended still counts. Text already in `err` matches at once.
        while (!pattern.match(err).hasMatch()) {
            if (clock.elapsed() > timeoutMs || program.state() != QProcess::Running)
                return false;
            // Waits on standard output, the default read channel, so for standard error this is a
            // pause of at most 100 ms.
            program.waitForReadyRead(100);
            err += QString::fromUtf8(program.readAllStandardError());
        }
        return true;
    }

    // Gives the exit code only if the program ended by itself: death by the signal yields -1, not
    // 143, as does outlasting 60 s.
    static int stop(QProcess& program, QString& err) {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(60000))
            return -1;
        err += QString::fromUtf8(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    // Queried anew at each call, so sales a test has changed are included.
    static UploadFigures pointOfSaleFigures() {
        return expectedFigures(
            [](const QString& sql) { return PosServerTest::superuserValue("HVN Data", sql); });
    }

    // Today comes on top: a first full upload covers 151 days.
    static constexpr int BackfillDays = 150;
    static inline std::unique_ptr<ResponderProcess> responder;
    QTemporaryDir runtime;
    Dashboard dashboard;
};

} // namespace UploadTest
