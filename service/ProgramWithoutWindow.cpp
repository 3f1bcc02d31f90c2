#include "ProgramWithoutWindow.h"

#include "CheckCommand.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "OnceCommand.h"
#include "ServiceMode.h"
#include "SingleInstance.h"

#include <QTextStream>

int runProgramWithoutWindow(ProgramCommand::Mode mode) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    SingleInstance instance;
    if (mode != ProgramCommand::Mode::Check && !instance.claim()) {
        err << "Halvane Dashboard Uploader is already running for this user." << Qt::endl;
        return mode == ProgramCommand::Mode::Service ? 0 : 1;
    }
    try {
        DataService()->GetLocalDirectory();
    } catch (const Exception& error) {
        err << error.message() << Qt::endl;
        return 1;
    }
    switch (mode) {
    case ProgramCommand::Mode::Service:
        return runServiceMode();
    case ProgramCommand::Mode::Check:
        return runCheck(out);
    default:
        return runOnce(out);
    }
}
