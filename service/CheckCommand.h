#pragma once

class QTextStream;

// Reads the settings, reaches the point-of-sale server and asks the dashboard service for
// the store's names, writing one line per step to `out`: its name and "OK" with what it
// found, or "FAILED" with the reason. Log lines go to standard error. Returns the exit
// status: 0 when every step passed, else 1.
int runCheck(QTextStream& out);
