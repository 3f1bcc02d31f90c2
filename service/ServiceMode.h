#pragma once

// The upload service without a window, until SIGTERM or SIGINT: the engine's polling loop,
// every log line on standard error, the remembered, typed or local server used without
// asking. A start that cannot connect (no server, several servers and none chosen) is
// tried again after ConnectRetryMs. A stop signal ends a running cycle at its next pause
// and closes the connection. Returns the exit status (0).
int runServiceMode();

inline constexpr int ConnectRetryMs = 60000;
