#include "ProgramWithoutWindow.h"

#include "CheckCommand.h"
#include "ConfigureCommand.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "OnceCommand.h"
#include "ServiceMode.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "StatusCommand.h"

#include <QTextStream>

int runProgramWithoutWindow(const ProgramCommand& command) {
    const ProgramCommand::Mode mode = command.mode;
    QTextStream out(stdout);
    QTextStream err(stderr);
    SingleInstance instance;
    // --check, --configure and --status run beside the user's running uploader.
    const bool beside = mode == ProgramCommand::Mode::Check ||
                        mode == ProgramCommand::Mode::Configure ||
                        mode == ProgramCommand::Mode::Status;
    if (mode == ProgramCommand::Mode::Status)
        return runStatus(out);
    if (!beside && !instance.claim()) {
        err << "Halvane Dashboard Uploader is already running for this user." << Qt::endl;
        return mode == ProgramCommand::Mode::Service ? 0 : 1;
    }
    try {
        DataService()->GetLocalDirectory();
    } catch (const Exception& error) {
        err << error.message() << Qt::endl;
        return 1;
    }
    // What the uploads did is kept after the program ends; the checks of a person at the
    // terminal are not uploads.
    if (!beside)
        keepLogInFile(*DataService());
    switch (mode) {
    case ProgramCommand::Mode::Service:
        return runServiceMode(instance);
    case ProgramCommand::Mode::Check:
        return runCheck(out);
    case ProgramCommand::Mode::Configure:
        return runConfigure(command.configure, out, err);
    default:
        return runOnce(out);
    }
}
