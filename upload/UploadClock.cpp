/*
 * Gives the upload cycle its time through one replaceable function kept for the process, empty for
 * the local clock.
 */
#include "UploadClock.h"

namespace {

std::function<QDateTime()>& replacement() {
    static std::function<QDateTime()> current;
    return current;
}

} // namespace

QDateTime UploadClockNow() {
    return replacement() ? replacement()() : QDateTime::currentDateTime();
}

void SetUploadClock(std::function<QDateTime()> clock) {
    replacement() = std::move(clock);
}
