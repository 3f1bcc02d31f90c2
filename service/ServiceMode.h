#pragma once

// The upload service without a window, until SIGTERM or SIGINT: the engine's polling loop,
// every log line on standard error, the remembered, typed or local server used without
// asking; a start that cannot connect is tried again by the engine. A stop signal ends a
// running cycle at its next pause and closes the connection. Returns the exit status (0).
int runServiceMode();
