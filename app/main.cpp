#include "CommandLine.h"
#include "ProcessHardening.h"
#include "ProgramLanguage.h"
#include "ProgramStart.h"
#include "ProgramWithoutWindow.h"
#include "UploaderApplication.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char* argv[]) {
    disableCoreDumps();
    // A reader of standard error or standard output that goes away (`| head`) must not end
    // the program in the middle of a cycle: the write fails instead, and the log goes on in
    // its file.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (parseCommandLine(arguments).mode == ProgramCommand::Mode::Window) {
        UploaderApplication application(argc, argv);
        ProgramLanguage::install(application);
        return runWindowProgram(parseCommandLine(arguments).sessionStart);
    }
    // No display needed without a window. The command line is read again once the
    // translation is loaded, so that its complaints come in the user's language.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("HVNDashboard"));
    ProgramLanguage::install(application);
    const ProgramCommand command = parseCommandLine(arguments);
    switch (command.mode) {
    case ProgramCommand::Mode::Help:
        std::fputs(qPrintable(commandLineHelp()), stdout);
        return 0;
    case ProgramCommand::Mode::Version:
        std::printf("%s\n", qPrintable(versionText()));
        return 0;
    case ProgramCommand::Mode::Invalid:
        std::fprintf(stderr, "%s\n%s\n", qPrintable(command.error),
                     qPrintable(QCoreApplication::translate("main", "Try --help.")));
        return 2;
    default:
        return runProgramWithoutWindow(command);
    }
}
