/*
 * Checks how parseCommandLine turns the arguments into a ProgramCommand, and the texts for help,
 * version and the steps after configuring. Tables of cases put the program name in front of their
 * arguments, as a real start does, and compare the mode, the exact error text and the options that
 * belong to the mode. A refused combination must give Mode::Invalid and a message that names the
 * trouble. Days for resending are computed from the current date, so those cases hold on whatever
 * day they run. The last test gives configureNextSteps what runs and whether the server changed,
 * and compares the lines it returns.
 */
#include "CommandLine.h"

#include "ConfigureNextSteps.h"

#include <gtest/gtest.h>

namespace {

using Mode = ProgramCommand::Mode;

// One row of the mode table. The arguments leave out the program name, which the test adds, and an
// empty error means that the command must be accepted.
struct CommandCase {
    const char* name;
    QStringList arguments;
    Mode mode;
    const char* error;
};

// Test names show the case's name, not its bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, ReadsTheMode) {
    // The first element stands for the program name and is not read as an argument. Without it the
    // first real option of a row would be taken for the name and skipped.
    const ProgramCommand command = parseCommandLine(
        QStringList{QStringLiteral("halvane-dashboard-uploader")} + GetParam().arguments);
    EXPECT_EQ(command.mode, GetParam().mode);
    EXPECT_EQ(command.error.toStdString(), GetParam().error);
    // The expected flag is worked out from the row instead of being a column of its own. With
    // --session-start alone the mode is Window and the flag must be set; with --service in front
    // the mode is Invalid, so the flag must stay false although the option was given.
    EXPECT_EQ(command.sessionStart,
              GetParam().arguments.contains("--session-start") && command.mode == Mode::Window);
    // The same rule for --json: true for --status --json, false for --service --json, where the
    // mode comes out as Invalid.
    EXPECT_EQ(command.json,
              GetParam().arguments.contains("--json") && command.mode == Mode::Status);
}

// Refusals are compared word for word, so a changed message needs its row changed too. A code is
// measured after other characters are dropped: "--" is taken as the value of --company-code and
// leaves nothing, which is under the minimum of 1, while ABCDEFGHIJK has 11 letters, one over the
// maximum. Hour 25 is one past the limit, and 4am must not be read as 4. The names become part of
// the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        CommandCase{"None", {}, Mode::Window, ""},
        CommandCase{"Service", {"--service"}, Mode::Service, ""},
        CommandCase{"Check", {"--check"}, Mode::Check, ""},
        CommandCase{"Once", {"--once"}, Mode::Once, ""},
        CommandCase{"Help", {"--help"}, Mode::Help, ""},
        CommandCase{"ShortHelp", {"-h"}, Mode::Help, ""},
        CommandCase{"HelpWins", {"--service", "--help"}, Mode::Help, ""},
        CommandCase{"Version", {"--version"}, Mode::Version, ""},
        CommandCase{"Configure", {"--configure"}, Mode::Configure, ""},
        CommandCase{"SessionStart", {"--session-start"}, Mode::Window, ""},
        CommandCase{"Status", {"--status"}, Mode::Status, ""},
        CommandCase{"StatusAsJson", {"--status", "--json"}, Mode::Status, ""},
        CommandCase{"UploadNow", {"--upload-now"}, Mode::UploadNow, ""},
        CommandCase{"JsonWithoutStatus",
                    {"--service", "--json"},
                    Mode::Invalid,
                    "--json goes with --status."},
        CommandCase{"UploadNowWithAMode",
                    {"--upload-now", "--status"},
                    Mode::Invalid,
                    "--upload-now goes without another mode."},
        CommandCase{"MetricsFileWithoutConfigure",
                    {"--service", "--metrics-file", "/tmp/m.prom"},
                    Mode::Invalid,
                    "--metrics-file goes with --configure."},
        CommandCase{"SessionStartWithAMode",
                    {"--service", "--session-start"},
                    Mode::Invalid,
                    "--session-start goes with the window alone."},
        CommandCase{"TwoModes",
                    {"--service", "--once"},
                    Mode::Invalid,
                    "Give only one of --service, --check, --once, --configure and --status."},
        CommandCase{"ConfigureAndCheck",
                    {"--configure", "--check"},
                    Mode::Invalid,
                    "Give only one of --service, --check, --once, --configure and --status."},
        CommandCase{"SettingWithoutConfigure",
                    {"--service", "--start-hour", "4"},
                    Mode::Invalid,
                    "--start-hour goes with --configure."},
        CommandCase{"PasswordOnTheCommandLine",
                    {"--configure", "--password", "secret"},
                    Mode::Invalid,
                    "Unknown option 'password'."},
        CommandCase{"CodeWithoutLettersOrDigits",
                    {"--configure", "--company-code", "--", "--store-code", "S1"},
                    Mode::Invalid,
                    "--company-code takes 1 to 10 letters and digits."},
        CommandCase{"CodeTooLong",
                    {"--configure", "--store-code", "ABCDEFGHIJK"},
                    Mode::Invalid,
                    "--store-code takes 1 to 10 letters and digits."},
        CommandCase{"TwoServers",
                    {"--configure", "--server", "10.213.0.5", "--local-server"},
                    Mode::Invalid,
                    "Give only one of --server, --server-name and --local-server."},
        CommandCase{"LoopbackAddress",
                    {"--configure", "--server", "127.0.0.1"},
                    Mode::Invalid,
                    "127.0.0.1 is this computer: give --local-server for the server on this "
                    "computer."},
        CommandCase{"UrlWithoutTls",
                    {"--configure", "--url", "http://dashboard.example"},
                    Mode::Invalid,
                    "--url: the dashboard address must begin with https://."},
        CommandCase{"MissingCaFile",
                    {"--configure", "--ca-file", "/nonexistent/ca.pem"},
                    Mode::Invalid,
                    "--ca-file: /nonexistent/ca.pem is not a file that can be read."},
        CommandCase{"HourPastTheDay",
                    {"--configure", "--start-hour", "25"},
                    Mode::Invalid,
                    "--start-hour takes an hour from 0 to 24."},
        CommandCase{"HourNotANumber",
                    {"--configure", "--start-hour", "4am"},
                    Mode::Invalid,
                    "--start-hour takes an hour from 0 to 24."},
        CommandCase{"UnknownOption", {"--bogus"}, Mode::Invalid, "Unknown option 'bogus'."},
        CommandCase{"StrayArgument", {"extra"}, Mode::Invalid, "Unexpected argument 'extra'."}),
    [](const auto& info) { return std::string(info.param.name); });

// --resend takes days from the oldest that can be sent up to today, FROM not after TO; the
// options of a run go with --once or --resend only.
TEST(CommandLineResend, ReadsTheDaysAndRefusesThoseThatCannotBeSent) {
    // Read once, so that every row and every expected message counts from the same day.
    const QDate today = QDate::currentDate();
    // Counts backwards, so a negative number lies in the future: day(0) is today and day(-1) is
    // tomorrow. The ISO form, yyyy-mm-dd, is the one --resend accepts.
    const auto day = [&](int daysBack) {
        return today.addDays(-daysBack).toString(Qt::ISODate);
    };
    // The limit is tested from both sides: 427 days back is accepted, and 428 in a later row is
    // refused with this day named in the message.
    const QString oldest = day(427);
    // The messages hold days known only at run time, so error is a QString put together in the
    // row. Rows that expect an error leave both days null, since these are not compared for them.
    const struct {
        const char* name;
        QStringList arguments;
        QString error; // empty: read
        QDate from;
        QDate to;
        bool dryRun;
    } cases[] = {
        {"from alone", {"--resend", day(6)}, {}, today.addDays(-6), today, false},
        {"from and to",
         {"--resend", day(6), "--to", day(2)},
         {},
         today.addDays(-6),
         today.addDays(-2),
         false},
        {"the oldest day",
         {"--resend", oldest, "--to", oldest},
         {},
         today.addDays(-427),
         today.addDays(-427),
         false},
        {"a dry run into a folder",
         {"--resend", day(1), "--dry-run", "--out", "/tmp"},
         {},
         today.addDays(-1),
         today,
         true},
        {"not a day",
         {"--resend", "12/3/2026"},
         "--resend takes a day as yyyy-mm-dd, not \"12/3/2026\".",
         {},
         {},
         false},
        {"before the oldest day",
         {"--resend", day(428)},
         "--resend: " + day(428) + " lies before " + oldest +
             ", the oldest day that can be sent (427 days back).",
         {},
         {},
         false},
        {"to after today",
         {"--resend", day(3), "--to", day(-1)},
         "--to: " + day(-1) + " lies after today, " + day(0) + ".",
         {},
         {},
         false},
        {"from after to",
         {"--resend", day(2), "--to", day(3)},
         "--resend: " + day(2) + " lies after --to " + day(3) + ".",
         {},
         {},
         false},
        {"to without resend",
         {"--once", "--to", day(3)},
         "--to goes with --resend.",
         {},
         {},
         false},
        {"out without a dry run",
         {"--once", "--out", "/tmp"},
         "--out goes with --dry-run.",
         {},
         {},
         false},
        {"dry run without once",
         {"--service", "--dry-run"},
         "--dry-run goes with --once or --resend.",
         {},
         {},
         false},
        {"resend and once",
         {"--resend", day(2), "--once"},
         "Give only one of --service, --check, --once, --resend, --configure and --status.",
         {},
         {},
         false},
    };
    for (const auto& c : cases) {
        // All rows run inside one test, so this adds the row's name to a failure message; without
        // it nothing would tell which row failed.
        SCOPED_TRACE(c.name);
        const ProgramCommand command = parseCommandLine(
            QStringList{QStringLiteral("halvane-dashboard-uploader")} + c.arguments);
        EXPECT_EQ(command.error, c.error);
        // A refused command is checked for its mode only. What it holds in its run options is left
        // open, so the loop goes on before the days are compared.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(command.mode, Mode::Invalid);
            continue;
        }
        EXPECT_EQ(command.mode, Mode::Resend);
        // With --resend alone the range runs to today: day(6) gives today minus 6 up to today,
        // seven days with both ends counted. With --to day(2) it ends two days before today.
        EXPECT_EQ(command.run.resendFrom, c.from);
        EXPECT_EQ(command.run.resendTo, c.to);
        EXPECT_EQ(command.run.dryRun, c.dryRun);
    }
}

using Server = ConfigureOptions::Server;

// One row for --configure with what must be read from it. Values that were not given have markers
// of their own, nullptr for a code and -1 for the hour, because 0 is a real hour, midnight. The
// server text is empty both when the server stays unchanged and when it is the local one, so the
// two are told apart by the server column.
struct ConfigureCase {
    const char* name;
    QStringList arguments;
    const char* companyCode; // nullptr: not given
    const char* storeCode;
    Server server;
    const char* serverText;
    int startHour; // -1: not given
    bool verify;
    bool interactive;
};

void PrintTo(const ConfigureCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigureCommandLine : public ::testing::TestWithParam<ConfigureCase> {};

TEST_P(ConfigureCommandLine, ReadsWhatToSetAndWhetherToAsk) {
    const ConfigureCase& c = GetParam();
    const ProgramCommand command =
        parseCommandLine(QStringList{"halvane-dashboard-uploader", "--configure"} + c.arguments);
    // Stops the test here if the command was refused, and shows the parser's message; the
    // configure options compared below mean something only in this mode.
    ASSERT_EQ(command.mode, Mode::Configure) << command.error.toStdString();
    const ConfigureOptions& options = command.configure;
    // Turns a missing value into a visible word, so that an option that was not given cannot pass
    // for one given as empty text.
    const auto text = [](const std::optional<QString>& value) {
        return value ? value->toStdString() : std::string("<none>");
    };
    EXPECT_EQ(text(options.companyCode), c.companyCode ? c.companyCode : "<none>");
    EXPECT_EQ(text(options.storeCode), c.storeCode ? c.storeCode : "<none>");
    EXPECT_EQ(options.server, c.server);
    EXPECT_EQ(options.serverText.toStdString(), c.serverText);
    // The marker -1 lies outside the accepted hours, 0 to 24, so it cannot hide a value that was
    // read.
    EXPECT_EQ(options.startHour.value_or(-1), c.startHour);
    EXPECT_EQ(options.verify, c.verify);
    // True when no option sets a code, the password, the server or the hour. Options that only say
    // how to reach the dashboard leave it true, while a server name alone makes it false.
    EXPECT_EQ(options.interactive(), c.interactive);
}

// Codes lose everything but letters and digits and are put in capitals: "ab-12 c" drops the hyphen
// and the space and becomes AB12C. A typed address loses the blanks around it. Hour 24 is the
// highest accepted; the mode table refuses 25.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ConfigureCommandLine,
    ::testing::Values(
        ConfigureCase{"Nothing", {}, nullptr, nullptr, Server::Unchanged, "", -1, true, true},
        // How to reach the dashboard does not stop the questions.
        ConfigureCase{"DashboardOnly",
                      {"--url", "https://d.example:8443", "--no-verify"},
                      nullptr,
                      nullptr,
                      Server::Unchanged,
                      "",
                      -1,
                      false,
                      true},
        // Codes are kept as the settings dialog keeps them.
        ConfigureCase{"CodesNormalised",
                      {"--company-code", "ab-12 c", "--store-code", "s1", "--password-stdin"},
                      "AB12C",
                      "S1",
                      Server::Unchanged,
                      "",
                      -1,
                      true,
                      false},
        ConfigureCase{"TypedAddress",
                      {"--server", " 10.213.0.5 "},
                      nullptr,
                      nullptr,
                      Server::Address,
                      "10.213.0.5",
                      -1,
                      true,
                      false},
        ConfigureCase{"ServerName",
                      {"--server-name", "SHOP1"},
                      nullptr,
                      nullptr,
                      Server::Name,
                      "SHOP1",
                      -1,
                      true,
                      false},
        ConfigureCase{"LocalServerAndHour",
                      {"--local-server", "--start-hour", "24"},
                      nullptr,
                      nullptr,
                      Server::Local,
                      "",
                      24,
                      true,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpNamesEveryOptionAndVersionTheFullVersion) {
    const QString help = commandLineHelp();
    // Only the beginning is compared, which fixes the order of the modes in the usage line and
    // leaves the rest of the help free to change.
    EXPECT_TRUE(help.startsWith(
        "Usage: halvane-dashboard-uploader [--service | --check | --once [--dry-run] | --resend "
        "FROM [--to TO] [--dry-run] | --status [--json] | --upload-now | --configure"));
    // A new option has to be added to this list by hand to be covered; the failure message names
    // the option that the help lacks.
    for (const char* option :
         {"--service",        "--check",         "--once",         "--status",       "--json",
          "--upload-now",     "--session-start", "--configure",    "--company-code", "--store-code",
          "--password-stdin", "--server",        "--server-name",  "--local-server", "--url",
          "--ca-file",        "--start-hour",    "--metrics-file", "--no-verify",    "--help",
          "--version",        "--resend",        "--to",           "--dry-run",      "--out",
          "--from",           "--resend-days"})
        EXPECT_TRUE(help.contains(option)) << option;
    // Holds the complete version number, so a new version needs this text changed as well.
    EXPECT_EQ(versionText().toStdString(), "Halvane Dashboard Uploader 1.1.0.50");
}

// After --configure: a restart only for a running service whose server changed; the start
// only when nothing runs.
TEST(ConfigureNextSteps, RestartOnlyForARunningServiceWhoseServerChanged) {
    const QString check = "Check the settings with: halvane-dashboard-uploader --check";
    const QString taken =
        "A running uploader takes the new settings at the start of its next upload cycle.";
    // The server counts as changed here, yet no restart may be mentioned: with nothing running, no
    // connection is left over from the old server. The lines are joined to compare the indented
    // block as it is printed.
    EXPECT_EQ(configureNextSteps(std::nullopt, true).join('\n'),
              "Next steps:\n  " + check +
                  "\n  Start the uploads as a service with: systemctl --user enable --now "
                  "halvane-dashboard-uploader.service\n  (or open the window, Halvane Dashboard "
                  "Uploader, and press Start)");
    // A running uploader picks up the settings by itself, so with the same server two lines are
    // enough and no start is offered.
    EXPECT_EQ(configureNextSteps(QString("service"), false), QStringList({taken, check}));
    // The settings are reread but the database connection is kept, so a changed server adds the
    // restart line between the other two.
    EXPECT_EQ(configureNextSteps(QString("service"), true),
              QStringList({taken,
                           "The service keeps its connection to the point-of-sale server: restart "
                           "it to use the new one, with: systemctl --user restart "
                           "halvane-dashboard-uploader.service",
                           check}));
    // The window has no service to restart, so the same advice names its buttons instead of
    // systemctl.
    EXPECT_EQ(configureNextSteps(QString("window"), true),
              QStringList({taken,
                           "The window keeps its connection to the point-of-sale server: press "
                           "Stop, then Start, to use the new one.",
                           check}));
}

} // namespace
