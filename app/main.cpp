#include "CommandLine.h"
#include "ProcessHardening.h"
#include "ProgramStart.h"
#include "ProgramWithoutWindow.h"
#include "UploaderApplication.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    disableCoreDumps();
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
