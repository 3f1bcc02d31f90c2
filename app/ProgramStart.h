#pragma once

// The program with its window, once the application object exists: one instance per user
// (a second start brings the running window forward and ends with status 0), a settings
// folder that cannot be made is shown in a box and ends with status 1. Returns the exit
// status.
int runWindowProgram();
