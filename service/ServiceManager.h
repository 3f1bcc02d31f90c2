#pragma once

#include <QObject>
#include <QString>

class QTimer;

// What a service manager (systemd, through NOTIFY_SOCKET) is told of the service: that it is
// ready, that its event loop still turns (the watchdog's keep-alive, sent from a timer at
// half the manager's watchdog interval, so a hung loop gets the service restarted), its
// status line, and that it stops. Nothing is sent when NOTIFY_SOCKET is not set.
class ServiceManager : public QObject {
    Q_OBJECT
public:
    explicit ServiceManager(QObject* parent = nullptr);

    void ready();
    void status(const QString& text);
    void stopping();

private:
    void send(const QByteArray& state);

    QTimer* FWatchdog = nullptr;
};
