/*
 * Builds a progress row in a panel when a cycle turns busy and deletes it when the cycle ends. The
 * guarded pointers are the only state: they turn null when Qt destroys the widgets, so late
 * progress or a vanished panel does no harm.
 */
#include "UploadProgressDisplay.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QWidget>

TUploadProgressDisplay::TUploadProgressDisplay(QWidget* panel, QObject* parent)
    : QObject(parent), FPanel(panel) {}

TUploadProgressDisplay::~TUploadProgressDisplay() {
    removeClient();
}

void TUploadProgressDisplay::removeClient() {
    delete LayoutClient.data();
}

void TUploadProgressDisplay::setBusy(bool busy) {
    if (!busy) {
        removeClient();
        return;
    }
    // A repeated busy signal keeps the existing row, so its progress is not lost.
    if (!FPanel || LayoutClient)
        return;
    LayoutClient = new QWidget;
    LayoutClient->setObjectName(QStringLiteral("LayoutClient"));
    auto* clientLayout = new QHBoxLayout(LayoutClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    ProgressBar = new QProgressBar(LayoutClient);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    AniIndicator = new QProgressBar(LayoutClient);
    AniIndicator->setObjectName(QStringLiteral("AniIndicator"));
    AniIndicator->setTextVisible(false);
    AniIndicator->setFixedWidth(48);
    // No range: the bar runs to and fro while the cycle works.
    AniIndicator->setRange(0, 0);
    clientLayout->addWidget(ProgressBar, 1);
    clientLayout->addWidget(AniIndicator);
    if (auto* box = qobject_cast<QBoxLayout*>(FPanel->layout())) {
        box->insertWidget(0, LayoutClient, 1);
    } else {
        // Without a box layout the row takes the panel's present size and does not follow later
        // resizing.
        LayoutClient->setParent(FPanel);
        LayoutClient->setGeometry(FPanel->rect());
    }
    LayoutClient->show();
}

void TUploadProgressDisplay::setProgress(int value, int maximum) {
    if (!ProgressBar)
        return;
    // The range goes first because QProgressBar ignores a value outside it: moving from 5 of 10 to
    // 30 of 50, the 30 would be dropped.
    ProgressBar->setRange(0, maximum);
    ProgressBar->setValue(value);
}
