#pragma once

#include "CommandLine.h"

class QTextStream;

// The settings dialog's work without a window. Asks on the terminal (standard input must be
// one) when `options` set nothing, else asks nothing and keeps what the options leave out:
// the store's codes and upload password, verified with the dashboard service as Verify
// Company Information does (unless options.verify is off), the business day's start hour
// and the point-of-sale server (a search and its answers, a typed address or this
// computer; a session to it must open), then saves as the dialog's Save does, with the
// password protected. A refusal or a failure saves nothing. Progress goes to `out`, reasons
// to `err` (terminal questions to `out`). Returns the exit status: 0 saved, 1 refused or
// failed, 2 when the options leave a required value unset or no terminal can be asked.
int runConfigure(const ConfigureOptions& options, QTextStream& out, QTextStream& err);
