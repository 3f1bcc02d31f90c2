#pragma once

class QEventLoop;

// Every wait of the program for a peer (the dashboard service, the database server, the
// answers to a server search) runs its local event loop through here, for two reasons:
//
// - A stop must not wait for a slow peer. abandonAll() ends every wait in progress at once
//   and makes every later one end at once too, until clearAbandoned(): whoever abandons the
//   work (a granted close of the window, a stop signal) clears it before new work starts.
// - While a caller holds a LetUserInputThrough, waits process user input too, so the window
//   keeps answering its user during an upload cycle; its own guards keep that safe. Without
//   one, user input stays queued, so that no second click can start inside a request.
namespace LocalWait {

enum class Result { Finished, Abandoned };

// Runs `loop` until it quits or the waits are abandoned.
Result exec(QEventLoop& loop);

// A peer's answer is first waited for this long on its socket alone: most answers on a local
// network come sooner, and a turn of the event loop costs many times that system call. So a
// window goes this long at most without processing its events during a wait, and a wait
// that goes on longer runs the event loop, where a stop can abandon it.
inline constexpr int DirectWaitMs = 3;

// Waits at most `milliseconds` for `socket` to become readable (or writable, with
// `forWrite`) without the event loop; false when it did not, and at once when the waits are
// abandoned.
bool waitForSocket(int socket, bool forWrite, int milliseconds);

void abandonAll();
void clearAbandoned();
bool isAbandoned();

class LetUserInputThrough {
public:
    LetUserInputThrough();
    ~LetUserInputThrough();
    LetUserInputThrough(const LetUserInputThrough&) = delete;
    LetUserInputThrough& operator=(const LetUserInputThrough&) = delete;
};

} // namespace LocalWait
