#include "LocalWait.h"

#include <QEventLoop>
#include <QPointer>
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
    loop.exec(gUserInputScopes > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    gLoops.pop_back();
    return gAbandoned ? Result::Abandoned : Result::Finished;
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
