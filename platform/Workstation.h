#pragma once

#include <QString>

// The name by which this computer knows itself: the host name, followed directly by the
// remote client's name ("CLIENTNAME") when the process runs in a remote session.
// Raises Exception "Win32 error %d: %s" when the host name cannot be read.
QString GetWorkstationName();

// True when the process runs in a remote session (SSH_CONNECTION or XRDP_SESSION set).
bool isRemoteSession();
