/*
 * Shows the upload state as a tray icon, a tooltip and a menu. The window pushes changes in
 * through setState() and setUploads(); each stores its part of the text, and showToolTip() builds
 * the whole tip from both, so neither call wipes out the other's line. Icons are drawn at first
 * need and kept per state. The window also enables and disables the upload actions created here.
 */
#include "UploaderTray.h"

#include "DesktopNotification.h"
#include "MessageBoxes.h"
#include "ProductArt.h"
#include "ProgramLanguage.h"
#include "StandardErrorLog.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

namespace {

const QString ProductName = QStringLiteral("Halvane Dashboard Uploader");

// The product's mark with a badge in its lower right corner: grey square (stopped), green
// dot (running), blue arrow up (uploading), red dot with an exclamation mark (problem). Drawn
// at the size and scale the tray shows it at.
void drawStateBadge(QPainter& p, const QRectF& square, UploaderTray::State state) {
    const qreal side = square.width();
    // The badge takes half the side. In a 22-pixel square the box is 11 wide in the corner, the
    // inset is 1 and the shape drawn is 9 across.
    const qreal badge = side * 0.5;
    const QRectF box(square.right() - badge, square.bottom() - badge, badge, badge);
    const qreal inset = side / 22.0;
    const QRectF disc = box.adjusted(inset, inset, -inset, -inset);
    // The white outline sets the badge off from the mark. It grows with the icon, 2 at a side of
    // 48, but is never thinner than 1: at 22 it would be 0.92.
    p.setPen(QPen(Qt::white, std::max(1.0, side / 24.0)));
    switch (state) {
    case UploaderTray::State::Stopped:
        p.setBrush(QColor(0x80, 0x80, 0x80));
        p.drawRect(disc);
        break;
    case UploaderTray::State::Running:
        p.setBrush(QColor(0x2e, 0xa0, 0x43));
        p.drawEllipse(disc);
        break;
    case UploaderTray::State::Uploading: {
        p.setBrush(QColor(0x1f, 0x6f, 0xd1));
        p.drawEllipse(disc);
        // The arrow's head, as shares of the badge: with a badge of 100 the tip is 20 below the
        // top and the base at 60. The shaft runs from 50 to 82, so it overlaps the head by 10 and
        // no gap shows between them.
        const QPointF arrow[] = {{box.center().x(), box.top() + badge * 0.2},
                                 {box.right() - badge * 0.22, box.center().y() + badge * 0.1},
                                 {box.left() + badge * 0.22, box.center().y() + badge * 0.1}};
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPolygon(arrow, 3);
        p.drawRect(
            QRectF(box.center().x() - badge * 0.09, box.center().y(), badge * 0.18, badge * 0.32));
        break;
    }
    case UploaderTray::State::Problem: {
        p.setBrush(QColor(0xd1, 0x24, 0x2f));
        p.drawEllipse(disc);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // With a badge of 100 the bar is 16 wide and runs from 20 to 58; the dot, 16 square, runs
        // from 68 to 84, which leaves a gap of 10.
        const qreal w = badge * 0.16;
        p.drawRect(QRectF(box.center().x() - w / 2, box.top() + badge * 0.2, w, badge * 0.38));
        p.drawRect(QRectF(box.center().x() - w / 2, box.bottom() - badge * 0.32, w, w));
        break;
    }
    }
}

QIcon stateIcon(UploaderTray::State state) {
    // The state is captured by value, so the drawing function does not depend on this call's
    // parameter. The mark is drawn first, as the badge covers its corner.
    return drawnIcon([state](QPainter& p, const QRectF& square) {
        drawProductMark(p, square);
        drawStateBadge(p, square, state);
    });
}

} // namespace

UploaderTray::UploaderTray(QWidget* window, QAction* startStop, QAction* exit)
    : QObject(window), FWindow(window) {
    // The menu's parent is the window, since a QMenu needs a widget as parent and this object is
    // none.
    FMenu = new QMenu(window);
    actShow = new QAction(tr("Show"), this);
    connect(actShow, &QAction::triggered, this, &UploaderTray::showWindow);
    actUploadNow = new QAction(tr("Upload now"), this);
    actUploadNow->setEnabled(false);
    actUploadDaysAgain = new QAction(tr("Upload &days again…"), this);
    actUploadDaysAgain->setEnabled(false);
    actOpenLogFolder = new QAction(tr("Open log folder"), this);
    // The menus show the log file's full path as the item's tooltip.
    actOpenLogFolder->setToolTip(logFilePath());
    connect(actOpenLogFolder, &QAction::triggered, this, &UploaderTray::openLogFolder);
    // Adding an action to a menu does not hand over its ownership: startStop and exit stay the
    // window's, and the menu follows their text and enabled state.
    FMenu->addAction(startStop);
    FMenu->addAction(actUploadNow);
    FMenu->addAction(actUploadDaysAgain);
    FMenu->addAction(actShow);
    FMenu->addAction(actOpenLogFolder);
    FMenu->addSeparator();
    FMenu->addAction(exit);
    FMenu->setToolTipsVisible(true);

    FTrayIcon = new QSystemTrayIcon(this);
    FTrayIcon->setContextMenu(FMenu);
    connect(FTrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click opens the window; a request for the context menu arrives here
                // with another reason.
                if (reason == QSystemTrayIcon::Trigger)
                    showWindow();
            });
    // FIconState is still empty, so this call sets a picture although FState is Stopped already.
    // It must come before show(), which needs an icon to display.
    setState(State::Stopped, QString());
    // Without a tray the icon stays invisible, and the window's closesToTray() relies on that: it
    // hides the window only when the icon can bring it back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        FTrayIcon->show();
}

QString UploaderTray::stateName(State state) {
    switch (state) {
    case State::Stopped:
        return tr("stopped");
    case State::Running:
        return tr("running");
    case State::Uploading:
        return tr("uploading");
    case State::Problem:
        return tr("problem");
    }
    return {};
}

void UploaderTray::setState(State state, const QString& sStatus) {
    FState = state;
    // The window calls this for every new status text too, with the state unchanged; the icon is
    // then left alone and only the tooltip is renewed.
    if (FIconState != state) {
        auto icon = FIcons.find(state);
        if (icon == FIcons.end())
            icon = FIcons.emplace(state, stateIcon(state)).first;
        FTrayIcon->setIcon(icon->second);
        FIconState = state;
    }
    FStatus = sStatus;
    showToolTip();
}

QString UploaderTray::uploadsText(const QDateTime& lastUpload, const QDateTime& nextCycle,
                                  const QString& sLastProblem) {
    // A problem replaces the times altogether.
    if (!sLastProblem.isEmpty())
        return sLastProblem;
    // Empty when no next cycle is known; the time alone when it falls today, with its date
    // otherwise.
    const QString next = !nextCycle.isValid() ? QString()
                         : nextCycle.date() == QDate::currentDate()
                             ? ProgramLanguage::timeText(nextCycle.time())
                             : ProgramLanguage::dateTimeText(nextCycle);
    if (lastUpload.isValid()) {
        const QString last = ProgramLanguage::dateTimeText(lastUpload);
        return next.isEmpty() ? tr("Last upload %1").arg(last)
                              : tr("Last upload %1, next %2").arg(last, next);
    }
    return next.isEmpty() ? QString() : tr("Next upload %1").arg(next);
}

void UploaderTray::setUploads(const QDateTime& lastUpload, const QDateTime& nextCycle,
                              const QString& sLastProblem) {
    FUploads = uploadsText(lastUpload, nextCycle, sLastProblem);
    showToolTip();
}

void UploaderTray::showToolTip() {
    QString tip = ProductName + QStringLiteral(": ") + stateName(FState);
    for (const QString& line : {FStatus, FUploads}) {
        // A line that the tip already ends with is skipped: when the status and the last problem
        // are the same text, it shows once.
        if (!line.isEmpty() && !tip.endsWith(line))
            tip += u'\n' + line;
    }
    FTrayIcon->setToolTip(tip);
}

bool UploaderTray::notify(const QString& sMessage) {
    return showDesktopNotification(ProductName, sMessage);
}

void UploaderTray::openLogFolder() {
    const QString path = logFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // The folder may not exist yet, and a file manager needs one to open.
    QDir().mkpath(folder);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    // Without a file manager the path is what the user needs, to open the file some other way.
    if (MessageBoxes::askYesNo(tr("No file manager opened the log folder.\n\nThe log file is "
                                  "%1\n\nCopy its path?")
                                   .arg(path),
                               FWindow))
        QGuiApplication::clipboard()->setText(path);
}

void UploaderTray::showWindow() {
    // Brings the window back when it is hidden or minimized; raising and activating then put it in
    // front and ask for the keyboard focus.
    FWindow->showNormal();
    FWindow->raise();
    FWindow->activateWindow();
}
