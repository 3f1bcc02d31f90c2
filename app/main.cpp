#include "CommandLine.h"
#include "ProcessHardening.h"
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
    const ProgramCommand command = parseCommandLine(arguments);
    switch (command.mode) {
    case ProgramCommand::Mode::Help:
        std::fputs(qPrintable(commandLineHelp()), stdout);
        return 0;
    case ProgramCommand::Mode::Version:
        std::printf("%s\n", qPrintable(versionText()));
        return 0;
    case ProgramCommand::Mode::Invalid:
        std::fprintf(stderr, "%s\nTry --help.\n", qPrintable(command.error));
        return 2;
    case ProgramCommand::Mode::Window: {
        UploaderApplication application(argc, argv);
        return runWindowProgram(command.sessionStart);
    }
    default: {
        // No display needed without a window.
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("HVNDashboard"));
        return runProgramWithoutWindow(command);
    }
    }
}
