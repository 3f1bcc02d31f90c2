#include "RepaintThrottle.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWidget>
#include <QtTest>

namespace {

// Paints its value and counts its paints.
class Gauge : public QWidget {
public:
    int value = 0;
    int painted = -1;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        painted = value;
    }
};

} // namespace

class RepaintThrottleTest : public QObject {
    Q_OBJECT

private slots:
    // A window updated at every pass of a busy loop repaints at most once an interval, and
    // its last state is painted all the same.
    void repaintsWaitForTheIntervalAndTheLastStateIsPainted() {
        constexpr int IntervalMs = 40;
        constexpr int BusyMs = 400;
        Gauge window;
        window.resize(100, 40);
        new RepaintThrottle(&window, IntervalMs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.painted, window.value);

        const int paintsBefore = window.paints;
        QElapsedTimer clock;
        clock.start();
        int passes = 0;
        while (clock.elapsed() < BusyMs) {
            ++window.value;
            window.update();
            QCoreApplication::processEvents();
            ++passes;
        }
        const qint64 elapsed = clock.elapsed();
        const int paints = window.paints - paintsBefore;
        QVERIFY2(paints <= elapsed / IntervalMs + 1,
                 qPrintable(QStringLiteral("%1 paints in %2 ms").arg(paints).arg(elapsed)));
        QVERIFY(passes > paints);
        QTRY_COMPARE(window.painted, window.value);
    }
};

QTEST_MAIN(RepaintThrottleTest)
#include "RepaintThrottleTest.moc"
