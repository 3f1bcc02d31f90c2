#include "UploadProgressDisplay.h"

#include "QtTestMain.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

// The progress display in a status panel as the main window has it (a frame whose box
// layout holds a stretch and the status label) and in a panel without a layout.
class UploadProgressDisplayTest : public QObject {
    Q_OBJECT

    static QFrame* statusPanel() {
        auto* frame = new QFrame;
        auto* layout = new QHBoxLayout(frame);
        layout->addStretch();
        layout->addWidget(new QLabel(QStringLiteral("Processing"), frame));
        return frame;
    }

private slots:
    void busyPutsTheDisplayFirstInThePanelAndDoneTakesItOut() {
        std::unique_ptr<QFrame> panel(statusPanel());
        TUploadProgressDisplay display(panel.get());
        display.setBusy(true);
        auto* box = qobject_cast<QBoxLayout*>(panel->layout());
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemAt(0)->widget(), display.LayoutClient.data());
        QCOMPARE(box->stretch(0), 1);
        QCOMPARE(display.AniIndicator->maximum(), 0);
        QVERIFY(display.ProgressBar->isVisibleTo(panel.get()));

        display.setProgress(3, 8);
        QCOMPARE(display.ProgressBar->maximum(), 8);
        QCOMPARE(display.ProgressBar->value(), 3);

        display.setBusy(false);
        QCOMPARE(box->count(), 2);
        QVERIFY(display.LayoutClient.isNull());
        QVERIFY(display.ProgressBar.isNull());
    }

    void aPanelWithoutABoxLayoutIsCovered() {
        QWidget panel;
        panel.resize(200, 40);
        TUploadProgressDisplay display(&panel);
        display.setBusy(true);
        QCOMPARE(display.LayoutClient->parentWidget(), &panel);
        QCOMPARE(display.LayoutClient->geometry(), panel.rect());
        display.setBusy(false);
        QVERIFY(panel.findChildren<QWidget*>().isEmpty());
    }

    // The window closes while a cycle is suspended: the panel goes first.
    void aPanelThatWentIsNotTouched() {
        auto* panel = statusPanel();
        TUploadProgressDisplay display(panel);
        display.setBusy(true);
        delete panel;
        QVERIFY(display.ProgressBar.isNull());
        display.setProgress(1, 2);
        display.setBusy(false);
        display.setBusy(true);
        QVERIFY(display.LayoutClient.isNull());
    }
};

HVN_QTEST_MAIN(UploadProgressDisplayTest)
#include "UploadProgressDisplayTest.moc"
