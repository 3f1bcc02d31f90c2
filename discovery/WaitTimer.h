#pragma once

#include <QObject>
#include <QTimer>

// A single-purpose wait timer whose interval is the program's own; a process-wide time
// scale (1 in the program) lets tests run the same waits faster without changing them.
class WaitTimer : public QObject {
    Q_OBJECT
public:
    explicit WaitTimer(QObject* parent = nullptr);

    void setInterval(int nMilliseconds) { FInterval = nMilliseconds; }
    int interval() const { return FInterval; }
    void start();
    void stop() { FTimer.stop(); }

    static void setTimeScale(double nScale);

signals:
    void timeout();

private:
    QTimer FTimer;
    int FInterval = 0;
};
