/*
 * Asks the source set by setSource() if there is one, else the system clock.
 */
#include "Clock.h"

namespace {
const IClock* gSource = nullptr;
}

namespace Clock {

QDateTime now() {
    return gSource ? gSource->now() : QDateTime::currentDateTime();
}

void setSource(const IClock* clock) {
    gSource = clock;
}

} // namespace Clock
