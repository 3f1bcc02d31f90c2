#include "RepaintThrottle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

RepaintThrottle::RepaintThrottle(QWidget* window, int intervalMs)
    : QObject(window), FWindow(window), FIntervalMs(intervalMs) {
    FDeferred.setSingleShot(true);
    connect(&FDeferred, &QTimer::timeout, this, &RepaintThrottle::repaintNow);
    window->installEventFilter(this);
}

bool RepaintThrottle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FWindow || event->type() != QEvent::UpdateRequest)
        return false;
    const qint64 sinceRepaint = FSinceRepaint.isValid() ? FSinceRepaint.elapsed() : FIntervalMs;
    if (sinceRepaint >= FIntervalMs) {
        FDeferred.stop();
        FSinceRepaint.start();
        return false;
    }
    // The window's pending request is answered later by one of ours; until then further
    // updates only add to what is painted then.
    if (!FDeferred.isActive())
        FDeferred.start(static_cast<int>(FIntervalMs - sinceRepaint));
    return true;
}

void RepaintThrottle::repaintNow() {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(FWindow, &request);
}
