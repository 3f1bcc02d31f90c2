#pragma once

#include <QObject>

class QSocketNotifier;

// Signals from outside as Qt signals, delivered through the event loop of the thread that
// made the object (the handlers only write to a pipe). SIGTERM and SIGINT ask for a stop.
// With `serviceSignals`, SIGHUP asks for the settings to be read again (the daemon
// convention), and the other signals whose default would end the process quietly (SIGUSR1,
// SIGUSR2, SIGALRM, ...) are reported as endingSignal, so that they can be logged before the
// program ends. One object at a time; the default handling comes back when it goes.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr, bool serviceSignals = false);
    ~StopSignals() override;

    // "SIGTERM", "SIGUSR1", ...
    static QString signalName(int signalNumber);

signals:
    void stopRequested(int signalNumber);
    void reloadRequested(int signalNumber);
    void endingSignal(int signalNumber);

private:
    QSocketNotifier* FNotifier = nullptr;
};
