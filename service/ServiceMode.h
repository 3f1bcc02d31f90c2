#pragma once

class SingleInstance;

// The upload service without a window, until SIGTERM or SIGINT: the engine's polling loop,
// every log line on standard error, the remembered, typed or local server used without
// asking; a start that cannot connect is tried again by the engine. A stop signal abandons
// whatever the service waits for and closes the connection; SIGHUP has the settings read
// again. `instance` (held by this process) answers --status with the engine's state.
// Returns the exit status: 0, or 128 plus the number of another signal that ended it.
int runServiceMode(SingleInstance& instance);
