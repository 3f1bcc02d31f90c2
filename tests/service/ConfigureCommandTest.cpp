/*
 * Runs the built uploader as a process of its own and checks what --configure leaves behind: exit
 * status, output, settings files and requests to the dashboard, and how later --check, --once and
 * --service runs use them. Each test has a temporary home that reaches the program through
 * environment variables, while the database, the search responder and the dashboard service
 * outlast a single test. Input goes in through a pipe, or through a pseudo terminal where the
 * questions themselves are tested. Refused runs are compared byte for byte with the files as they
 * were before. The dashboard's address, codes and password come from HVN_TEST_DASHBOARD_
 * variables, which must be set.
 */
#include "IniFile.h"
#include "ProgramRun.h"
#include "PseudoTerminal.h"
#include "ResponderProcess.h"
#include "TcpRelay.h"
#include "UploadFigures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

using namespace UploadTest;

namespace {

// --configure as the program itself, each test in a home of its own that starts empty,
// against the stand-ins: discovery through the responder on loopback, the point-of-sale
// server with thirty days of sales and the reference dashboard service.
class ConfigureTest : public ::testing::Test {
protected:
    using Run = ProgramRun;

    // Runs once for each suite, and ConfigureRefusal, which derives from this class, is a suite of
    // its own. The sales are therefore loaded and the responder started again for it, after the
    // first suite's has been taken down.
    static void SetUpTestSuite() {
        PosServerTest::superuserExec("HVN Data", ReplaceSalesSql());
        // Given the database's port, so that the server found by the search can be connected to;
        // the terminal test expects TESTPOS to be listed with this port.
        responder = std::make_unique<ResponderProcess>(QStringLiteral(HVN_RESPONDER_PATH),
                                                       PosServerTest::port());
    }
    static void TearDownTestSuite() { responder.reset(); }

    // A failed assertion here keeps the test body from running. The dashboard service is shared
    // between tests, and some of them expect no requests or no uploads at all, so it has to be
    // reset before each one.
    void SetUp() override {
        ASSERT_TRUE(responder->listening());
        ASSERT_TRUE(home.isValid());
        dashboard.reset();
    }

    // Starts from the inherited environment, so the other variables of the test run reach the
    // program too, and then replaces the ones that lead to a home. The program thus reads and
    // writes below the temporary folder and not in the home of whoever runs the tests. The
    // offscreen platform lets Qt start without a display.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        return environment;
    }

    // The input becomes the program's standard input. It is empty by default, so a run that would
    // wait for an answer has nothing to read.
    Run run(const QStringList& arguments, const QByteArray& input = {}) const {
        return runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment(), arguments, input);
    }

    // The store the reference service knows, and how to reach the service.
    static QStringList storeOptions() {
        // The order matters to the first test, which replaces the company code by its position in
        // the list. With --password-stdin the password does not appear among the arguments, so
        // each caller has to pass it as input.
        return {"--company-code", env("HVN_TEST_DASHBOARD_COMPANY"), "--store-code",
                env("HVN_TEST_DASHBOARD_STORE"), "--password-stdin"};
    }
    static QStringList dashboardOptions() {
        return {"--url", env("HVN_TEST_DASHBOARD_URL"), "--ca-file", env("HVN_TEST_DASHBOARD_CA")};
    }
    // The line end belongs to the input, as when the password is typed or piped in.
    static QByteArray passwordLine() { return env("HVN_TEST_DASHBOARD_PASSWORD").toUtf8() + '\n'; }

    QString settingsPath() const { return home.filePath("config/HVNDashboard/HVNdupload.ini"); }
    // Named after the folder that holds the program.
    QString rememberedPath() const {
        // For a program in a folder named bin this gives config/bin/HVNDS.ini, so the path changes
        // with the build folder.
        return home.filePath("config/" + QFileInfo(HVN_PROGRAM_PATH).dir().dirName() +
                             "/HVNDS.ini");
    }
    QString setting(const char* section, const char* key) const {
        return TIniFile(settingsPath()).ReadString(section, key, "<none>");
    }
    QString remembered(const char* key) const {
        return TIniFile(rememberedPath()).ReadString("Database", key, "<none>");
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    static void write(const QString& path, const QByteArray& text) {
        // The home starts empty, so the folder has to be made first. A failed assertion ends only
        // this function and not the calling test, though the test still counts as failed.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Static because the suite's set-up and tear-down, which own it, run without a test object.
    static inline std::unique_ptr<ResponderProcess> responder;
    // Belongs to the test object, so each test gets a new folder that is deleted with it.
    QTemporaryDir home;
    Dashboard dashboard;
};

TEST_F(ConfigureTest, FreshHomeSetUpWithOptionsAloneThenCheckPassesAndOnceUploads) {
    // First shows that an empty home fails the check and says what is missing; otherwise the pass
    // at the end of this test would prove nothing about --configure.
    const Run before = run({"--check"});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_TRUE(before.out.startsWith("Settings file: not found (defaults) - " + settingsPath()))
        << before.out.toStdString();
    EXPECT_TRUE(before.out.contains("Store codes: FAILED - not set: company code, store code, "
                                    "upload password (enter them in Settings, or with "
                                    "halvane-dashboard-uploader --configure)"))
        << before.out.toStdString();

    const QString password = env("HVN_TEST_DASHBOARD_PASSWORD");
    // The company code as someone might type it: the settings dialog's rule keeps C001.
    QStringList arguments = QStringList{"--configure"} + storeOptions() + dashboardOptions() +
                            QStringList{"--server-name", "TESTPOS", "--start-hour", "4"};
    // Position 2 is the value after --configure and --company-code. C001 becomes c-001 here, and
    // the settings checked below must hold the code in its usual form again.
    arguments[2] = env("HVN_TEST_DASHBOARD_COMPANY").toLower().insert(1, '-');
    const Run configure = run(arguments, passwordLine());
    ASSERT_EQ(configure.exitCode, 0) << configure.out.toStdString() << configure.err.toStdString();
    // Both streams are searched, since the password could slip out in an error message as well as
    // in the normal output.
    EXPECT_FALSE((configure.out + configure.err).contains(password));
    EXPECT_TRUE(configure.out.contains("Dashboard service: Halvane Test Company, Main Street"))
        << configure.out.toStdString();
    // Nothing runs yet: the next steps, and no word of restarting anything.
    EXPECT_TRUE(configure.out.endsWith(
        "Next steps:\n  Check the settings with: halvane-dashboard-uploader --check\n  Start the "
        "uploads as a service with: systemctl --user enable --now "
        "halvane-dashboard-uploader.service\n  (or open the window, Halvane Dashboard Uploader, "
        "and press Start)\n"))
        << configure.out.toStdString();
    EXPECT_FALSE(configure.out.contains("restart")) << configure.out.toStdString();

    EXPECT_EQ(setting("id", "Company Code"), env("HVN_TEST_DASHBOARD_COMPANY"));
    EXPECT_EQ(setting("id", "Store Code"), env("HVN_TEST_DASHBOARD_STORE"));
    EXPECT_EQ(setting("id", "Start Hour"), "4");
    // The names were not among the options, so they can only come from the dashboard's answer.
    EXPECT_EQ(setting("id", "Company Name"), "Halvane Test Company");
    EXPECT_EQ(setting("id", "Store Name"), "Main Street");
    EXPECT_EQ(setting("web", "URL"), env("HVN_TEST_DASHBOARD_URL"));
    EXPECT_EQ(setting("web", "CA File"), env("HVN_TEST_DASHBOARD_CA"));
    // Protected, never in clear.
    EXPECT_NE(setting("id", "Upload Password"), "<none>");
    // Searches the whole file, so a copy of the password under another key would be found too.
    EXPECT_FALSE(contents(settingsPath()).contains(password.toUtf8()));
    EXPECT_EQ(remembered("ServerName"), "TESTPOS");
    EXPECT_EQ(remembered("LastServerName"), "TESTPOS");
    // A server chosen by name is remembered by name only. Its address is not stored, because it is
    // looked up again by the search.
    EXPECT_EQ(remembered("ServerIP"), "<none>");

    const Run check = run({"--check"});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const QStringList lines = check.out.split('\n', Qt::SkipEmptyParts);
    // Exactly four checks are expected, so a new line in the output of --check needs this number
    // changed.
    ASSERT_EQ(lines.size(), 4) << check.out.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(": OK - ")) << line.toStdString();

    const Run once = run({"--once"});
    EXPECT_EQ(once.exitCode, 0) << once.err.toStdString();
    // Both ends of the range count: from 30 days back up to today, for example, makes 31 days,
    // hence the added one.
    EXPECT_EQ(once.out, QStringLiteral("Uploaded %1 days: %2 to %3.\n")
                            .arg(SampleDays + 1)
                            .arg(logDay(QDate::currentDate().addDays(-SampleDays)),
                                 logDay(QDate::currentDate())));
    // The expected figures are queried straight from the database, past the uploader, so an error
    // in what it reads or sends shows as a difference.
    EXPECT_EQ(serviceFigures(dashboard.uploads()), expectedFigures([](const QString& sql) {
                  return PosServerTest::superuserValue("HVN Data", sql);
              }));
}

// One way for --configure to fail. The arguments are added after the usual store and dashboard
// options, so a second --url in a row takes the place of the first. The reason need only occur
// somewhere in the error output.
struct Refusal {
    const char* name;
    QStringList arguments;
    // The password line on standard input; nullptr for the store's own.
    const char* input;
    const char* reason;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class ConfigureRefusal : public ConfigureTest, public ::testing::WithParamInterface<Refusal> {};

// Whatever the step that fails, the settings and the remembered server stay as they were.
TEST_P(ConfigureRefusal, EndsWithStatusOneAndLeavesEveryFileAsItWas) {
    // Both files exist beforehand with values that differ from the options, so a partial save
    // would show in the byte comparison at the end.
    const QByteArray settings = "[id]\nCompany Code=OLD\nStore Code=OLD1\nUpload Password=plain\n";
    const QByteArray server = "[Database]\nServerName=OLDPOS\n";
    write(settingsPath(), settings);
    write(rememberedPath(), server);
    // A typed address with nothing behind it: a relay's own address, after the relay went.
    QString deadAddress;
    {
        // The relay lives only in this block. It is used to get a loopback address that has just
        // worked and that nothing listens on once the block ends; the prefix writes it as an IPv6
        // address.
        const TcpRelay relay(22007, quint16(PosServerTest::port()));
        ASSERT_TRUE(relay.listening());
        deadAddress = "::ffff:" + relay.address();
    }
    QStringList arguments =
        QStringList{"--configure"} + storeOptions() + dashboardOptions() + GetParam().arguments;
    // The table is built before any relay exists, so its row holds a placeholder that is filled in
    // here. The other rows do not contain it and stay as they are.
    arguments.replaceInStrings("<dead address>", deadAddress);
    // An empty string is not the same as nullptr: it sends a bare line end, an empty password,
    // where nullptr sends the store's own.
    const QByteArray input =
        GetParam().input ? QByteArray(GetParam().input) + '\n' : passwordLine();

    const Run configure = run(arguments, input);
    EXPECT_EQ(configure.exitCode, 1);
    EXPECT_TRUE(configure.err.contains(GetParam().reason)) << configure.err.toStdString();
    EXPECT_TRUE(configure.err.contains("Nothing was saved.")) << configure.err.toStdString();
    EXPECT_EQ(contents(settingsPath()), settings);
    EXPECT_EQ(contents(rememberedPath()), server);
    // A refused run must not create the key file either, even though it had a password to store.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("data/HVNDashboard/key")));
}

// The rows fail at different points: the password line, the dashboard's answer, the search and the
// connection. TESTPOS is the one name that answers the search, so it is the only one listed for
// NOSUCH.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConfigureRefusal,
    ::testing::Values(
        Refusal{"WrongPassword",
                {},
                "not the password",
                "There was a problem getting the company informatoin from the server.\n("},
        Refusal{"NoPassword", {}, "", "No upload password on standard input."},
        Refusal{"DashboardUnreachable",
                {"--url", "https://127.0.0.1:1"},
                nullptr,
                "The dashboard service could not be asked; --no-verify saves without asking."},
        Refusal{"NoServerOfThatName",
                {"--server-name", "NOSUCH"},
                nullptr,
                "No database server named NOSUCH answered the search (these did: TESTPOS)."},
        Refusal{"NothingBehindTheTypedAddress",
                {"--server", "<dead address>"},
                nullptr,
                " cannot be reached: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A server under the fixed port of typed addresses: a relay to the stand-in on a loopback
// address of its own, typed in its IPv6 form (an address typed as 127... names this computer).
// When the server remembered by its name does not answer the search, --check and --once say
// so, and what to check, instead of the search's own "No Data Servers were selected.".
TEST_F(ConfigureTest, CheckAndOnceSayWhenTheRememberedServerDoesNotAnswer) {
    // The files are written directly, because --configure accepts a server only after finding it,
    // and here it has to be one that does not answer.
    write(rememberedPath(), "[Database]\nServerName=SHOPPOS\nLastServerName=SHOPPOS\n");
    write(settingsPath(), "[id]\nCompany Code=C001\nStore Code=S002\nUpload Password=x\n");
    QProcessEnvironment silent = environment();
    // Nobody answers on the suite's loopback target.
    silent.insert("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
    const QString said =
        "The point-of-sale server remembered as \"SHOPPOS\" did not answer the search for "
        "servers. Check that it runs and that no firewall between the two computers blocks UDP "
        "ports 22009 and 22010; or give its address as ServerIP in section [Database] of " +
        rememberedPath() +
        "; or choose the server again with halvane-dashboard-uploader --configure.";

    const Run check = runProgram(QStringLiteral(HVN_PROGRAM_PATH), silent, {"--check"});
    EXPECT_EQ(check.exitCode, 1);
    // One text serves both commands: --check puts it on its own line among the other results,
    // while --once gives it after "Cause: " as its whole output.
    EXPECT_TRUE(check.out.contains("Point-of-sale database server: FAILED - " + said + "\n"))
        << check.out.toStdString();

    const Run once = runProgram(QStringLiteral(HVN_PROGRAM_PATH), silent, {"--once"});
    EXPECT_EQ(once.exitCode, 1);
    EXPECT_EQ(once.out,
              "The point-of-sale database server cannot be reached.\nCause: " + said + "\n")
        << once.err.toStdString();
}

TEST_F(ConfigureTest, TypedAddressIsRememberedOnceConnectedAndReplacesTheSearchedServer) {
    // Starts with a server name and a local server remembered. Both keys must be gone afterwards,
    // since a leftover would compete with the typed address.
    write(rememberedPath(), "[Database]\nServerName=OLDPOS\nLocalServer=1\n");
    // A typed address carries no port, so the relay has to listen on 22007 and pass the connection
    // on to the database's real port. It must stay alive to the end, because --check connects
    // through it again.
    const TcpRelay relay(22007, quint16(PosServerTest::port()));
    ASSERT_TRUE(relay.listening());
    const QString typed = "::ffff:" + relay.address();

    const Run configure = run(QStringList{"--configure"} + storeOptions() + dashboardOptions() +
                                  QStringList{"--server", typed, "--no-verify"},
                              passwordLine());
    ASSERT_EQ(configure.exitCode, 0) << configure.err.toStdString();
    // With --no-verify the dashboard must not be asked at all. This is tested before --check runs,
    // so that requests made by that run cannot count.
    EXPECT_TRUE(dashboard.requests().empty());
    EXPECT_EQ(remembered("ServerIP"), typed);
    EXPECT_EQ(remembered("LastServerName"), typed);
    EXPECT_EQ(remembered("ServerName"), "<none>");
    EXPECT_EQ(remembered("LocalServer"), "<none>");

    const Run check = run({"--check"});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("Point-of-sale database server: OK - " + typed + " at " + typed))
        << check.out.toStdString();
}

// The questions on a terminal: a refused password is asked again, the server is chosen from
// the answers of the search; the password never shows.
TEST_F(ConfigureTest, OnATerminalAsksVerifiesChoosesAndSaves) {
    const QString password = env("HVN_TEST_DASHBOARD_PASSWORD");
    // The dashboard options do not stop the questions, so the program still asks for codes,
    // password, hour and server.
    PseudoTerminal terminal(HVN_PROGRAM_PATH, QStringList{"--configure"} + dashboardOptions(),
                            environment());
    ASSERT_TRUE(terminal.started());
    // Waits for each prompt before typing, which keeps the answers in step with the questions. A
    // failed wait leaves only this lambda; the test goes on and the later waits fail in turn.
    const auto answer = [&terminal](const QString& prompt, const QString& text) {
        ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.screen().toStdString();
        terminal.type(text + '\n');
    };
    answer("Company code: ", env("HVN_TEST_DASHBOARD_COMPANY"));
    answer("Store code: ", env("HVN_TEST_DASHBOARD_STORE"));
    answer("Upload password (not shown): ", "wrong password");
    answer("There was a problem getting the company informatoin from the server.", "");
    // After the refusal the codes are offered again in brackets and an empty line keeps them. The
    // password has no such offer and must be typed anew.
    answer("Company code [" + env("HVN_TEST_DASHBOARD_COMPANY") + "]: ", "");
    answer("Store code [" + env("HVN_TEST_DASHBOARD_STORE") + "]: ", "");
    // What was refused cannot be kept.
    answer("Upload password (not shown): ", password);
    ASSERT_TRUE(terminal.waitFor("Halvane Test Company, Main Street"));
    // 30 lies outside 0 to 24, so the question comes back, and the 5 given then is what must be
    // saved.
    answer("(0 = midnight) [0]: ", "30");
    answer("An hour from 0 to 24.", "5");
    ASSERT_TRUE(
        terminal.waitFor(QStringLiteral("1  TESTPOS at 127.0.0.1:%1").arg(PosServerTest::port())))
        << terminal.screen().toStdString();
    answer("Point-of-sale database server: ", "1");
    ASSERT_TRUE(terminal.waitFor("Connected."));
    EXPECT_EQ(terminal.waitForExit(), 0) << terminal.screen().toStdString();

    EXPECT_TRUE(terminal.screen().contains("Saved: " + settingsPath()));
    // The screen would hold typed characters if the terminal echoed them, so these two checks show
    // that echo was off for the refused password as well as for the right one.
    EXPECT_FALSE(terminal.screen().contains(password));
    EXPECT_FALSE(terminal.screen().contains("wrong password"));
    EXPECT_EQ(setting("id", "Start Hour"), "5");
    EXPECT_EQ(setting("id", "Store Name"), "Main Street");
    EXPECT_FALSE(contents(settingsPath()).contains(password.toUtf8()));
    EXPECT_EQ(remembered("ServerName"), "TESTPOS");
}

TEST_F(ConfigureTest, WithoutATerminalOrOptionsItAsksNothingAndEndsWithStatusTwo) {
    const Run configure = run({"--configure"});
    // Status 2 sets a call that cannot be carried out apart from a refused value or a failed
    // connection, which end with 1. The message names the option that makes a run without a
    // terminal possible.
    EXPECT_EQ(configure.exitCode, 2);
    EXPECT_TRUE(configure.err.contains("--password-stdin")) << configure.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

// A service that runs goes on with the settings saved beside it, from its next cycle.
TEST_F(ConfigureTest, ARunningServiceTakesTheNewSettingsAtItsNextCycle) {
    // Sets the service up for another store, S002, so that its first cycle works with different
    // codes from those saved later.
    const Run first =
        run(QStringList{"--configure", "--company-code", env("HVN_TEST_DASHBOARD_COMPANY"),
                        "--store-code", "S002", "--password-stdin", "--server-name", "TESTPOS",
                        "--start-hour", "4"} +
                dashboardOptions(),
            "second\n");
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    {
        TIniFile ini(settingsPath());
        // Written into the file because the configure options used here do not cover it. It sets
        // the pace of the cycles, which must be short enough for the next one to fall within the
        // test's waiting time.
        ini.WriteInteger("id", "Polling Interval", 1000);
        ini.UpdateFile();
    }
    QProcess service;
    service.setProcessEnvironment(environment());
    service.start(QStringLiteral(HVN_PROGRAM_PATH), {"--service"});
    ASSERT_TRUE(service.waitForStarted());
    QString log;
    // Collects the log until the pattern appears, 60 seconds pass or the service ends. The match
    // runs over everything collected so far, so a line that arrives in two pieces is still found.
    const auto waitForLog = [&](const QRegularExpression& pattern) {
        QElapsedTimer clock;
        clock.start();
        while (!pattern.match(log).hasMatch() && !clock.hasExpired(60000) &&
               service.state() == QProcess::Running) {
            service.waitForReadyRead(100);
            log += QString::fromUtf8(service.readAllStandardError());
        }
        return pattern.match(log).hasMatch();
    };
    EXPECT_TRUE(waitForLog(QRegularExpression(
        "labor cost.* for " + QRegularExpression::escape(logDay(QDate::currentDate())))))
        << log.toStdString();
    // The first cycle has reached today and uploads() is still empty, so the figures compared
    // below can only come from a cycle with the new settings.
    ASSERT_TRUE(dashboard.uploads().empty());

    // Gives only the codes and the password. Server, start hour and dashboard address have to
    // survive from the first run, or the service could not go on uploading.
    const Run second = run(QStringList{"--configure"} + storeOptions(), passwordLine());
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    // The service runs and its server stays: no restart, no start to ask for.
    EXPECT_TRUE(second.out.endsWith("A running uploader takes the new settings at the start of "
                                    "its next upload cycle.\nCheck the settings with: "
                                    "halvane-dashboard-uploader --check\n"))
        << second.out.toStdString();
    const UploadFigures expected = expectedFigures(
        [](const QString& sql) { return PosServerTest::superuserValue("HVN Data", sql); });
    QElapsedTimer clock;
    clock.start();
    // The time of the next cycle is not known, so the uploads are compared every 200 ms for up to
    // a minute. The comparison is repeated after the loop so that a timeout shows the difference.
    while (serviceFigures(dashboard.uploads()) != expected && !clock.hasExpired(60000))
        QThread::msleep(200);
    EXPECT_EQ(serviceFigures(dashboard.uploads()), expected);
    // Still running means that the service took the new settings by itself and was not restarted
    // for them.
    EXPECT_EQ(service.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(service.processId()), SIGTERM);
    EXPECT_TRUE(service.waitForFinished(60000));
}

// A failure of the dashboard service itself is not told as a refusal of the password; a
// settings file made read-only is not replaced; Ctrl+C at the hidden password leaves the
// terminal echoing.
TEST_F(ConfigureTest, AServiceFailureAReadOnlyFileAndCtrlCAtThePasswordAreToldApart) {
    // Makes the request that verifies the codes fail with status 500, so the service gives no
    // verdict on the password and the message must not blame it.
    dashboard.fault({{"path", "api/upload/getNames"}, {"status", 500}});
    const Run failed = run(QStringList{"--configure"} + storeOptions() + dashboardOptions() +
                               QStringList{"--local-server"},
                           passwordLine());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "The dashboard service had a problem of its own (HTTP status 500); it "
                          "did not check the codes and password.\n"
                          "The dashboard service could not be asked; --no-verify saves without "
                          "asking.\nNothing was saved.\n");

    write(settingsPath(), "[id]\nCompany Code=KEPT\n");
    ASSERT_TRUE(QFile::setPermissions(settingsPath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // With --no-verify the fault set above plays no part, so the run gets as far as the read-only
    // file.
    const Run readOnly = run(QStringList{"--configure"} + storeOptions() +
                                 QStringList{"--no-verify", "--local-server"},
                             passwordLine());
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_EQ(readOnly.err, "The settings file " + settingsPath() +
                                " is read-only; nothing was saved. Make it writable (chmod u+w) "
                                "to change the settings.\n");
    EXPECT_EQ(contents(settingsPath()), "[id]\nCompany Code=KEPT\n");
    // Removed so that the terminal runs below start without a saved company code and show the
    // plain prompts they wait for.
    ASSERT_TRUE(QFile::remove(settingsPath()));

    // Two ways to interrupt the program: the byte 3 is typed and reaches it as Ctrl+C through the
    // terminal, while the word SIGTERM only selects the branch that sends the signal directly.
    for (const char* key : {"\x03", "SIGTERM"}) {
        SCOPED_TRACE(key);
        PseudoTerminal terminal(HVN_PROGRAM_PATH, QStringList{"--configure"} + dashboardOptions(),
                                environment());
        ASSERT_TRUE(terminal.started());
        for (const char* prompt : {"Company code: ", "Store code: "}) {
            ASSERT_TRUE(terminal.waitFor(prompt)) << terminal.screen().toStdString();
            // The same text answers both questions. Its value does not matter, because the run is
            // broken off before anything is verified.
            terminal.type("C001\n");
        }
        ASSERT_TRUE(terminal.waitFor("Upload password (not shown): "));
        // Shows that echo is off at this moment; otherwise finding it on at the end would not
        // prove that it was restored.
        EXPECT_FALSE(terminal.echoes());
        if (std::string(key) == "SIGTERM")
            terminal.signal(SIGTERM);
        else
            terminal.type(key);
        // An interrupted run gives -1 here and none of the statuses 0, 1 or 2 of a run that ends
        // by itself.
        EXPECT_EQ(terminal.waitForExit(), -1);
        // Terminal settings outlive the process that changed them, so the program has to turn echo
        // back on before it goes, or the user's shell would stay silent.
        EXPECT_TRUE(terminal.echoes());
    }
}

} // namespace
