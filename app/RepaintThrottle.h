#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Holds a window's repaints to a human rate. A repaint asked for sooner than the interval
// after the last one waits for the rest of the interval, and whatever changed meanwhile is
// painted then, at once. Events are processed as often as before; only painting waits.
class RepaintThrottle : public QObject {
public:
    static constexpr int DefaultIntervalMs = 40; // 25 repaints a second at most

    explicit RepaintThrottle(QWidget* window, int intervalMs = DefaultIntervalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaintNow();

    QWidget* FWindow;
    int FIntervalMs;
    QElapsedTimer FSinceRepaint;
    QTimer FDeferred;
};
