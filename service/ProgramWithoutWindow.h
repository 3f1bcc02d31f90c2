#pragma once

#include "CommandLine.h"

// The program without a window (--service, --check, --once, --configure), once the
// application object exists. Service mode and --once run as the one instance of the user: a second
// service says that one runs and ends with status 0, a second --once ends with 1. A settings folder
// that cannot be made is reported on standard error and ends with status 1. Returns the
// exit status.
int runProgramWithoutWindow(const ProgramCommand& command);
