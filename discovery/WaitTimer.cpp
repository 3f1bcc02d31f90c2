/*
 * Repeats a timeout until stopped, at an interval scaled on starting.
 */
#include "WaitTimer.h"

#include <cmath>

namespace {
double gTimeScale = 1.0;
}

WaitTimer::WaitTimer(QObject* parent) : QObject(parent) {
    FTimer.setSingleShot(false);
    connect(&FTimer, &QTimer::timeout, this, &WaitTimer::timeout);
}

void WaitTimer::start() {
    // At scale 0.01, 10000 ms runs as 100 ms; a later change of scale needs another start().
    FTimer.start(int(std::lround(FInterval * gTimeScale)));
}

void WaitTimer::setTimeScale(double nScale) {
    gTimeScale = nScale;
}
