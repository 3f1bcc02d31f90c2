// Saves a picture of each window of the program into a folder, so a person can check
// how they look on a real display (scripts/screenshots runs it under Xvfb); or a picture of
// the whole screen.
#include "About.h"
#include "CauseText.h"
#include "DataServiceMain.h"
#include "FindServer.h"
#include "IniFile.h"
#include "MessageBoxes.h"
#include "ProgramLanguage.h"
#include "ResendDaysDialog.h"
#include "Settings.h"
#include "StartChoice.h"
#include "UploaderApplication.h"
#include "UploaderTray.h"
#include "mainHVNUpload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {

// On an X display the picture is cut from the screen, so the window manager's frame and
// title bar show too; elsewhere the window draws itself.
QPixmap picture(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window.grab();
    const QRect frame = window.frameGeometry();
    // A grab now and then comes back empty while the server is busy: it is taken again.
    QPixmap shot;
    for (int attempt = 0; attempt < 5; ++attempt) {
        shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (shot.size() == frame.size())
            break;
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return shot;
}

void save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    window.raise();
    window.activateWindow();
    // Time for the window manager to frame and place the window: at least 600 ms, and on a
    // busy machine until the frame is there (up to 5 s).
    QElapsedTimer shown;
    shown.start();
    const bool framed = QGuiApplication::platformName() == QLatin1String("xcb");
    while (shown.elapsed() < 600 ||
           (framed && window.frameGeometry() == window.geometry() && shown.elapsed() < 5000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString path = folder + QLatin1Char('/') + name;
    if (!picture(window).save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
    window.hide();
}

// The modal box that opens next, once it shows; closed after its picture is taken. With
// `screenName`, a picture of the whole screen too, the box over its window.
void saveNextModalBox(const QString& folder, const QString& name,
                      const QString& screenName = QString(), int triesLeft = 5) {
    QTimer::singleShot(800, [folder, name, screenName, triesLeft] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        // On a busy machine the window manager frames the box later: it is looked at again.
        if (QGuiApplication::platformName() == QLatin1String("xcb") &&
            box->frameGeometry() == box->geometry() && triesLeft > 0) {
            saveNextModalBox(folder, name, screenName, triesLeft - 1);
            return;
        }
        const QString path = folder + QLatin1Char('/') + name;
        if (picture(*box).save(path))
            std::printf("%s\n", qPrintable(path));
        const QString screenPath = folder + QLatin1Char('/') + screenName;
        if (!screenName.isEmpty() && box->screen()->grabWindow(0).save(screenPath))
            std::printf("%s\n", qPrintable(screenPath));
        box->close();
    });
}

// A sample text of the program in the language loaded: the source text and the context its
// code translates it in.
QString sample(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

// The screen's corner with the tray, where the tray's tooltip and menu open.
void saveTrayCorner(QWidget& window, const QString& folder, const QString& name, QSize size,
                    int waitMs = 600) {
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < waitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QRect screen = window.screen()->geometry();
    const QString path = folder + QLatin1Char('/') + name;
    if (window.screen()
            ->grabWindow(0, screen.width() - size.width(), screen.height() - size.height(),
                         size.width(), size.height())
            .save(path))
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[]) {
    UploaderApplication application(argc, argv);
    // The language of the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), as the program
    // loads it.
    ProgramLanguage::install(application);
    // HVN_DARK=1: a dark theme's palette, as a desktop with a dark theme gives it.
    if (qEnvironmentVariableIntValue("HVN_DARK") == 1) {
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            dark.setColor(role, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    // HVN_FONT_POINTS: the desktop's font at another size, as a user may have set it.
    if (const int points = qEnvironmentVariableIntValue("HVN_FONT_POINTS"); points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    // "--screen FILE": only a picture of the whole screen as it is, with whatever programs
    // show on it (the uploader's own window and tray icon, say).
    if (argc == 3 && QByteArrayView(argv[1]) == "--screen") {
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        return 0;
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    ThvnDataServices* data = DataService();
    {
        // The first start: no codes yet, and the question asked once after the first Save.
        TformMain window;
        window.CancelAutoStart();
        save(window, folder, QStringLiteral("main-window-first-start.png"));
        window.show();
        saveNextModalBox(folder, QStringLiteral("start-choice.png"));
        MessageBoxes::askYesNo(StartChoice::question(window.tray()->trayIcon()->isVisible()),
                               &window);
        window.hide();
    }
    data->setCompanyCode(QStringLiteral("HALV01"));
    data->setStoreCode(QStringLiteral("MAIN"));
    data->setUploadPassword(QStringLiteral("sample-password"));
    // Names as long as shops give them: 68 and 98 characters.
    data->setCompanyName(QStringLiteral(
        "Harbourside Hospitality Group of Restaurants, Caf\u00e9s and Bakeries Ltd"));
    data->setStoreName(QStringLiteral("Quay Street Kitchen & Bar at the Old Customs House, Ground "
                                      "Floor, 14\u201318 Waterfront Promenade, East"));
    data->setStartHour(4);
    data->setDelayStart(true);
    data->setDelaySeconds(10);
    data->SaveLocalSettings();

    {
        TformMain window;
        window.CancelAutoStart();
        const QString day13 = ProgramLanguage::dateText(QDate(2026, 12, 13));
        const QString day14 = ProgramLanguage::dateText(QDate(2026, 12, 14));
        const char* const upload = "TformUploadData";
        for (const QString& line :
             {sample("UploadEngine", "Server started"),
              sample(upload, "Uploaded hourly sales data (%1) for %2").arg(16).arg(day13),
              sample(upload, "Uploaded category sales data (%1) for %2").arg(12).arg(day13),
              sample(upload, "Uploaded labor costs data (%1) for %2").arg(18).arg(day13),
              sample(upload, "Uploaded hourly sales data (%1) for %2").arg(16).arg(day14)})
            data->AddToLog(line, false);
        window.setStatus(sample("UploadEngine", "Server is running"));
        save(window, folder, QStringLiteral("main-window.png"));
        // A status longer than two lines of the panel: cut, and the window keeps its size.
        window.setStatus(
            (sample("TformMain", "Processing messages... The server cannot close right now") +
             QStringLiteral(". "))
                .repeated(3));
        save(window, folder, QStringLiteral("main-window-long-status.png"));
        // A cycle at its third of 60 days, with the upload's progress bar.
        emit window.engine().busyStarted();
        emit window.engine().cycleProgress(QDate(2026, 12, 13), 3, 60);
        emit window.engine().uploadProgress(5, 16);
        save(window, folder, QStringLiteral("main-window-progress.png"));
        // The whole screen: where the window stands and the tray beside it; and the tray's
        // corner of it, close up.
        window.show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QString path = folder + QStringLiteral("/screen.png");
        if (window.screen()->grabWindow(0).save(path))
            std::printf("%s\n", qPrintable(path));
        const QRect screen = window.screen()->geometry();
        const QString corner = folder + QStringLiteral("/tray-corner.png");
        if (window.screen()
                ->grabWindow(0, screen.width() - 120, screen.height() - 60, 120, 60)
                .save(corner))
            std::printf("%s\n", qPrintable(corner));
        emit window.engine().busyFinished();

        // A refused upload as the box tells it: which upload and why, when the program tries
        // again, and the technical detail behind Details, closed and then opened.
        const QDateTime now = QDateTime::currentDateTime();
        MessageBoxes::showErrorWithoutWaiting(
            sample("UploadData", "The dashboard service refused the %1 upload for %2.\n\n%3")
                    .arg(sample("TformUploadData", "hourly sales"), day14,
                         CauseText::uploadRefused(413)) +
                QStringLiteral("\n\n") + CauseText::nextTry(now.addSecs(1800), now),
            sample("TformUploadData", "Address: %1\nHTTP status: %2")
                    .arg(QStringLiteral("https://dashboard.halvane.com/api/upload/hourlysales"))
                    .arg(413) +
                sample("TformUploadData", "\nAnswer: %1")
                    .arg(QStringLiteral("413 Request Entity Too Large nginx")),
            &window);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            save(*box, folder, QStringLiteral("error-box.png"));
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            }
            save(*box, folder, QStringLiteral("error-box-details.png"));
            box->close();
        }
    }
    {
        // A cycle that cannot reach the dashboard service: the status says the retry once,
        // the line under it the cause and the time of the next try.
        const QString url = data->ServerURL();
        TIniFile ini(data->settingsFilePath());
        ini.WriteString(QStringLiteral("web"), QStringLiteral("URL"),
                        QStringLiteral("https://127.0.0.1:1"));
        ini.UpdateFile();
        TformMain window;
        window.CancelAutoStart();
        window.TimerPollingTimer();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget))
                widget->close();
        }
        save(window, folder, QStringLiteral("main-window-retry.png"));
        // The tray's tooltip as hovering the icon shows it, and its menu.
        window.show();
        const QRect icon = window.tray()->trayIcon()->geometry();
        QCursor::setPos(icon.isValid() ? icon.center() : window.geometry().bottomRight());
        QElapsedTimer hovered;
        hovered.start();
        while (hovered.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The corner that holds the tooltip, as wide as the tooltip is.
        QSize corner(640, 160);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                const QPoint reach = widget->screen()->geometry().bottomRight() -
                                     widget->frameGeometry().topLeft() + QPoint(9, 9);
                corner = corner.expandedTo(QSize(reach.x(), reach.y()));
            }
        }
        saveTrayCorner(window, folder, QStringLiteral("tray-tooltip.png"), corner, 0);
        QToolTip::hideText();
        QMenu* menu = window.tray()->menu();
        menu->popup(icon.isValid() ? icon.topLeft() - QPoint(0, menu->sizeHint().height())
                                   : window.geometry().bottomRight());
        saveTrayCorner(window, folder, QStringLiteral("tray-menu.png"), QSize(400, 220));
        menu->hide();
        window.hide();
        // The menu's grab of the pointer is let go before the next window opens.
        QElapsedTimer closed;
        closed.start();
        while (closed.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ini.WriteString(QStringLiteral("web"), QStringLiteral("URL"), url);
        ini.UpdateFile();
    }
    {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        save(dialog, folder, QStringLiteral("settings.png"));
    }
    // HVN_SCREENSHOT_DASHBOARD (URL) and HVN_SCREENSHOT_DASHBOARD_CA: a dashboard service that
    // refuses a wrong password, and the box Verify shows then.
    if (const QString url = qEnvironmentVariable("HVN_SCREENSHOT_DASHBOARD"); !url.isEmpty()) {
        TIniFile ini(data->settingsFilePath());
        ini.WriteString(QStringLiteral("web"), QStringLiteral("URL"), url);
        ini.WriteString(QStringLiteral("web"), QStringLiteral("CA File"),
                        qEnvironmentVariable("HVN_SCREENSHOT_DASHBOARD_CA"));
        ini.UpdateFile();
        data->setUploadPassword(QStringLiteral("wrong-password"));
        data->SaveLocalSettings();
        TFormSettings dialog;
        dialog.LoadFromSettings();
        save(dialog, folder, QStringLiteral("settings-before-verify.png"));
        dialog.show();
        saveNextModalBox(folder, QStringLiteral("settings-password-refused.png"),
                         QStringLiteral("settings-password-refused-screen.png"));
        dialog.actGetNamesExecute();
        dialog.hide();
    }
    {
        TformAbout box;
        box.PrepareAboutBox(data->ServerProductName(), data->ServerVersion());
        save(box, folder, QStringLiteral("about.png"));
    }
    {
        ResendDaysDialog dialog(QDate(2026, 12, 18));
        save(dialog, folder, QStringLiteral("upload-days-again.png"));
    }
    {
        // Two servers answer; the list page asks the user to choose. Nothing is sent.
        TformFindDatabaseServer dialog;
        dialog.UDPListenUDPRead("dbsFoundD:SHOP-OFFICE`22007~22008#4.42 Build 1",
                                QStringLiteral("10.213.0.11"));
        dialog.UDPListenUDPRead("dbsFoundD:SHOP-TILL2`22007~22008#4.42 Build 1",
                                QStringLiteral("10.213.0.12"));
        dialog.EvaluateResponses();
        save(dialog, folder, QStringLiteral("discovery-list.png"));
    }
    {
        // The searching page as a retry shows it, with the firewall advice. Nothing is sent.
        TformFindDatabaseServer dialog;
        dialog.ShowPage(1);
        save(dialog, folder, QStringLiteral("discovery-searching.png"));
    }
    {
        // Nobody answered: the not-found page.
        TformFindDatabaseServer dialog;
        dialog.EvaluateResponses();
        save(dialog, folder, QStringLiteral("discovery-not-found.png"));
    }
    {
        // The tray icon of each state, side by side: stopped, running, uploading, problem; at
        // 64 and at a tray's 22 pixels, drawn at the screen's scale.
        TformMain window;
        window.CancelAutoStart();
        const qreal scale = window.devicePixelRatioF();
        QPixmap strip(QSize(4 * 72, 104) * scale);
        strip.setDevicePixelRatio(scale);
        strip.fill(Qt::white);
        QPainter painter(&strip);
        int x = 4;
        for (const UploaderTray::State state :
             {UploaderTray::State::Stopped, UploaderTray::State::Running,
              UploaderTray::State::Uploading, UploaderTray::State::Problem}) {
            window.tray()->setState(state, QString());
            const QIcon icon = window.tray()->trayIcon()->icon();
            icon.paint(&painter, QRect(x, 4, 64, 64));
            icon.paint(&painter, QRect(x + 21, 76, 22, 22));
            x += 72;
        }
        painter.end();
        const QString path = folder + QStringLiteral("/tray-icons.png");
        if (strip.save(path))
            std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
