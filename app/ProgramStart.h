#pragma once

// The program with its window, once the application object exists: one instance per user
// (a second start brings the running window forward and ends with status 0), a settings
// folder that cannot be made is shown in a box and ends with status 1. Returns the exit
// status. With `sessionStart` (the desktop session's start opened it) the upload service
// starts by itself after the countdown of "Delay Seconds".
int runWindowProgram(bool sessionStart = false);
