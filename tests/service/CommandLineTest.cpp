#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Mode = ProgramCommand::Mode;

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
    const ProgramCommand command = parseCommandLine(
        QStringList{QStringLiteral("halvane-dashboard-uploader")} + GetParam().arguments);
    EXPECT_EQ(command.mode, GetParam().mode);
    EXPECT_EQ(command.error.toStdString(), GetParam().error);
}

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
        CommandCase{"TwoModes",
                    {"--service", "--once"},
                    Mode::Invalid,
                    "Give only one of --service, --check and --once."},
        CommandCase{"UnknownOption", {"--bogus"}, Mode::Invalid, "Unknown option 'bogus'."},
        CommandCase{"StrayArgument", {"extra"}, Mode::Invalid, "Unexpected argument 'extra'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpNamesEveryOptionAndVersionTheFullVersion) {
    const QString help = commandLineHelp();
    EXPECT_TRUE(
        help.startsWith("Usage: halvane-dashboard-uploader [--service | --check | --once]"));
    for (const char* option : {"--service", "--check", "--once", "--help", "--version"})
        EXPECT_TRUE(help.contains(option)) << option;
    EXPECT_EQ(versionText().toStdString(), "Halvane Dashboard Uploader 1.1.0.50");
}

} // namespace
