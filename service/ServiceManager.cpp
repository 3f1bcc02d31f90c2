/*
 * Reports the service's state to systemd; the constructor only prepares the keep-alive timer,
 * which runs from ready() to stopping().
 */
#include "ServiceManager.h"

#include <QTimer>
#include <systemd/sd-daemon.h>

ServiceManager::ServiceManager(QObject* parent) : QObject(parent) {
    uint64_t watchdogMicroseconds = 0;
    if (sd_watchdog_enabled(0, &watchdogMicroseconds) <= 0 || watchdogMicroseconds == 0)
        return;
    FWatchdog = new QTimer(this);
    // Dividing by 2000 halves the interval and turns it into milliseconds: 30000000 becomes 15000.
    // The floor of 1 prevents a zero-interval timer, which would fire constantly.
    FWatchdog->setInterval(static_cast<int>(qMax<uint64_t>(watchdogMicroseconds / 2000, 1)));
    connect(FWatchdog, &QTimer::timeout, this, [this] { send("WATCHDOG=1"); });
}

void ServiceManager::ready() {
    send("READY=1");
    if (FWatchdog) {
        send("WATCHDOG=1");
        FWatchdog->start();
    }
}

void ServiceManager::status(const QString& text) {
    // One line: the manager shows it as it is.
    send("STATUS=" + text.simplified().toUtf8());
}

void ServiceManager::stopping() {
    if (FWatchdog)
        FWatchdog->stop();
    send("STOPPING=1");
}

void ServiceManager::send(const QByteArray& state) {
    // Without NOTIFY_SOCKET this does nothing.
    sd_notify(0, state.constData());
}
