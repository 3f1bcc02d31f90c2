/*
 * Runs nested event loops and short socket polls, both governed by the flag gAbandoned. exec()
 * lists each loop in gLoops while it runs, so that abandonAll() can quit them all. The globals
 * have no lock, so the calls belong on one thread.
 */
#include "LocalWait.h"

#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <vector>

namespace LocalWait {

namespace {

bool gAbandoned = false;
int gUserInputScopes = 0;
// The loops waiting now, innermost last.
std::vector<QPointer<QEventLoop>> gLoops;

} // namespace

Result exec(QEventLoop& loop) {
    if (gAbandoned)
        return Result::Abandoned;
    gLoops.emplace_back(&loop);
    // The scope count is read once, here: a LetUserInputThrough created during the wait affects
    // only loops started later.
    loop.exec(gUserInputScopes > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    gLoops.pop_back();
    return gAbandoned ? Result::Abandoned : Result::Finished;
}

bool waitForSocket(int socket, bool forWrite, int milliseconds) {
    if (gAbandoned)
        return false;
    // POLLIN stays set with forWrite, so arriving data also ends a wait for writing.
    pollfd descriptor{socket, static_cast<short>(POLLIN | (forWrite ? POLLOUT : 0)), 0};
    int ready;
    do
        ready = ::poll(&descriptor, 1, std::max(milliseconds, 0));
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void abandonAll() {
    gAbandoned = true;
    // Each waiting loop returns as soon as the loops nested in it have returned.
    for (const QPointer<QEventLoop>& loop : gLoops) {
        if (loop)
            loop->quit();
    }
}

void clearAbandoned() {
    gAbandoned = false;
}

bool isAbandoned() {
    return gAbandoned;
}

LetUserInputThrough::LetUserInputThrough() {
    ++gUserInputScopes;
}

LetUserInputThrough::~LetUserInputThrough() {
    --gUserInputScopes;
}

} // namespace LocalWait
