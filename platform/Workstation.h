#pragma once

#include <QString>

// True when the process runs in a remote session: a login over SSH or an xrdp desktop.
bool isRemoteSession();

// The computer's host name; in a remote session the remote client's name (the
// environment variable "CLIENTNAME", when set) is appended with no separator.
// Raises EOSError "Win32 error %d: %s" when the host name cannot be read.
QString GetWorkstationName();
