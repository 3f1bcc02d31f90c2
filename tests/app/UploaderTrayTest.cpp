#include "UploaderTray.h"

#include "DataServiceMain.h"
#include "IniFile.h"
#include "QtTestMain.h"
#include "StandardErrorLog.h"
#include "UiTestSupport.h"
#include "UploadEngine.h"
#include "mainHVNUpload.h"

#include <QAction>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>

// Plays the desktop's notification service on the test's own session bus (the test runs
// under dbus-run-session) and keeps what it was asked to show.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString application;
        QString summary;
        QString body;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString& application, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        shown.append({application, summary, body});
        return uint(shown.size());
    }
};

// Store codes: without them Start tries no connection and a cycle asks nothing.
static void writeStoreCodes() {
    ThvnDataServices* data = DataService();
    data->setCompanyCode(QStringLiteral("HARB01"));
    data->setStoreCode(QStringLiteral("QUAY"));
    data->setUploadPassword(QStringLiteral("harbour-password"));
    data->SaveLocalSettings();
}

class UploaderTrayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<NotificationService> FNotifications;
    QDBusConnection FServiceBus{QString()};

    static QImage picture(const QSystemTrayIcon& tray) {
        return tray.icon().pixmap(32, 32).toImage();
    }

private slots:
    void init() {
        FServiceBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("service"));
        QVERIFY2(FServiceBus.isConnected(), "no session bus: run the test under dbus-run-session");
        FNotifications = std::make_unique<NotificationService>();
        QVERIFY(FServiceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                           FNotifications.get(), QDBusConnection::ExportAllSlots));
        QVERIFY(FServiceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void cleanup() {
        FServiceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FServiceBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        FNotifications.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    void stateShowsInIconAndToolTip_data() {
        QTest::addColumn<UploaderTray::State>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("stopped") << UploaderTray::State::Stopped << "Server is stopped"
                                 << "Halvane Dashboard Uploader: stopped\nServer is stopped";
        QTest::newRow("running") << UploaderTray::State::Running << "Server is running"
                                 << "Halvane Dashboard Uploader: running\nServer is running";
        QTest::newRow("uploading")
            << UploaderTray::State::Uploading << "Uploading 12-14-2026: 3 of 40 days"
            << "Halvane Dashboard Uploader: uploading\nUploading 12-14-2026: 3 of 40 days";
        QTest::newRow("problem")
            << UploaderTray::State::Problem << "Data upload problem, will try again in 30 minutes."
            << "Halvane Dashboard Uploader: problem\nData upload problem, will try again in 30 "
               "minutes.";
    }

    void stateShowsInIconAndToolTip() {
        QFETCH(UploaderTray::State, state);
        QFETCH(QString, status);
        QFETCH(QString, toolTip);
        QWidget window;
        QAction startStop(QStringLiteral("Start"));
        QAction exit(QStringLiteral("E&xit"));
        UploaderTray tray(&window, &startStop, &exit);
        const QImage stopped = picture(*tray.trayIcon());
        tray.setState(state, status);
        QCOMPARE(tray.state(), state);
        QCOMPARE(tray.trayIcon()->toolTip(), toolTip);
        // Each state but the first has a picture of its own.
        QCOMPARE(picture(*tray.trayIcon()) == stopped, state == UploaderTray::State::Stopped);
    }

    // Each state's picture is drawn at the size and scale it is shown at, however large:
    // a tray scaled eight times gets 176 device pixels for its 22, not a small picture.
    void iconsAreDrawnAtTheScaleTheyAreShownAt_data() {
        QTest::addColumn<UploaderTray::State>("state");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.5, 2.0, 8.0}) {
            for (const auto state : {UploaderTray::State::Stopped, UploaderTray::State::Running,
                                     UploaderTray::State::Uploading, UploaderTray::State::Problem})
                QTest::addRow("%s at %.1f", qPrintable(UploaderTray::stateName(state)), scale)
                    << state << scale;
        }
    }

    void iconsAreDrawnAtTheScaleTheyAreShownAt() {
        QFETCH(UploaderTray::State, state);
        QFETCH(qreal, scale);
        QWidget window;
        QAction startStop(QStringLiteral("Start"));
        QAction exit(QStringLiteral("E&xit"));
        UploaderTray tray(&window, &startStop, &exit);
        tray.setState(state, QString());
        const QPixmap shown = tray.trayIcon()->icon().pixmap(QSize(22, 22), scale);
        const int side = qRound(22 * scale);
        QCOMPARE(shown.size(), QSize(side, side));
        QCOMPARE(shown.devicePixelRatio(), scale);
        // Drawn, not left empty: the mark's corner is clear, its middle solid.
        const QImage image = shown.toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(side / 2, side / 4)), 255);
    }

    void menuStartsStopsShowsAndExits() {
        QWidget window;
        QAction startStop(QStringLiteral("Start"));
        QAction exit(QStringLiteral("E&xit"));
        int startStopCount = 0;
        int exitCount = 0;
        connect(&startStop, &QAction::triggered, [&] { ++startStopCount; });
        connect(&exit, &QAction::triggered, [&] { ++exitCount; });
        UploaderTray tray(&window, &startStop, &exit);
        QMenu* menu = tray.trayIcon()->contextMenu();
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"Start", "Upload now", "Upload &days again…", "Show",
                                     "Open log folder", "E&xit"}));
        QVERIFY(!tray.actUploadNow->isEnabled());
        QVERIFY(!tray.actUploadDaysAgain->isEnabled());
        // The menu's Start/Stop is the window's: its text and state follow it.
        startStop.setText(QStringLiteral("Stop"));
        startStop.setEnabled(false);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Stop"));
        QVERIFY(!menu->actions().first()->isEnabled());
        startStop.setEnabled(true);

        menu->actions().first()->trigger();
        menu->actions().last()->trigger();
        QCOMPARE(startStopCount, 1);
        QCOMPARE(exitCount, 1);
        QVERIFY(window.isHidden());
        tray.actShow->trigger();
        QVERIFY(window.isVisible());
    }

    // The tooltip's line on the uploads: the problem, else the last upload and the next.
    void uploadsLineNamesTheLastUploadAndTheNextOrTheProblem() {
        const QDate today = QDate::currentDate();
        const QDateTime last(today, QTime(22, 8));
        const QDateTime next(today, QTime(22, 18));
        const QString day = today.toString(QStringLiteral("M-d-yyyy"));
        QCOMPARE(UploaderTray::uploadsText(last, next, {}),
                 QStringLiteral("Last upload %1 10:08 PM, next 10:18 PM").arg(day));
        QCOMPARE(UploaderTray::uploadsText(last, next.addDays(1), {}),
                 QStringLiteral("Last upload %1 10:08 PM, next %2 10:18 PM")
                     .arg(day, today.addDays(1).toString(QStringLiteral("M-d-yyyy"))));
        QCOMPARE(UploaderTray::uploadsText({}, next, {}), QStringLiteral("Next upload 10:18 PM"));
        QCOMPARE(UploaderTray::uploadsText(last, {}, {}),
                 QStringLiteral("Last upload %1 10:08 PM").arg(day));
        QCOMPARE(UploaderTray::uploadsText(last, next, QStringLiteral("Cause: refused")),
                 QStringLiteral("Cause: refused"));
        QCOMPARE(UploaderTray::uploadsText({}, {}, {}), QString());
    }

    void problemsReachTheDesktopsNotificationService() {
        NotificationService& notifications = *FNotifications;
        QWidget window;
        QAction startStop(QStringLiteral("Start"));
        QAction exit(QStringLiteral("E&xit"));
        UploaderTray tray(&window, &startStop, &exit);
        QVERIFY(tray.notify(QStringLiteral("The upload cycle failed.")));
        QTRY_COMPARE(notifications.shown.size(), 1);
        QCOMPARE(notifications.shown[0].application, QStringLiteral("Halvane Dashboard Uploader"));
        QCOMPARE(notifications.shown[0].summary, QStringLiteral("Halvane Dashboard Uploader"));
        QCOMPARE(notifications.shown[0].body, QStringLiteral("The upload cycle failed."));
    }

    // The main window's tray follows the upload service; a failed cycle is told on the
    // desktop besides the status line (no dashboard service answers at 127.0.0.1:1).
    void windowTrayShowsAFailedCycleAsAProblem() {
        UiTestEnvironment environment;
        writeStoreCodes();
        saveSettingsForDashboard(QStringLiteral("https://127.0.0.1:1"));
        TformMain window;
        UploaderTray* tray = window.tray();
        QCOMPARE(tray->state(), UploaderTray::State::Stopped);
        QCOMPARE(tray->trayIcon()->toolTip(),
                 QStringLiteral("Halvane Dashboard Uploader: stopped\nServer is stopped"));
        QCOMPARE(tray->trayIcon()->contextMenu()->actions().first(), window.actStartStop);

        window.TimerPollingTimer();
        QCOMPARE(tray->state(), UploaderTray::State::Problem);
        // The problem's cause follows the status line, which says the retry once.
        const QString status = window.status();
        QCOMPARE(status, QStringLiteral("Data upload problem, will try again in 30 minutes."));
        QCOMPARE(tray->trayIcon()->toolTip(),
                 QStringLiteral("Halvane Dashboard Uploader: problem\n") + status +
                     QStringLiteral("\nCause: The dashboard service at 127.0.0.1:1 refused the "
                                    "connection: the service may be down, or the address may be "
                                    "wrong."));
        QVERIFY(tray->actUploadNow->isEnabled());
        QTRY_COMPARE(FNotifications->shown.size(), 1);
        QCOMPARE(FNotifications->shown[0].body, status);
    }

    // The remembered-server file's folder cannot be made, so no connection is opened: the
    // service tries again later and the desktop is told once.
    void windowTellsAConnectionThatCannotBeMade() {
        UiTestEnvironment environment;
        const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u'/' +
                               QFileInfo(QCoreApplication::applicationDirPath()).fileName();
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        writeStoreCodes();
        TformMain window;
        window.engine().setConnectRetryIntervals(10, 20);
        QSignalSpy tries(window.engine().TimerConnectRetry, &QTimer::timeout);
        window.actStartStop->trigger();
        QCOMPARE(window.engine().state(), UploadEngine::State::ConnectRetryPending);
        QCOMPARE(window.tray()->state(), UploaderTray::State::Problem);
        QVERIFY(window.status().startsWith(
            QStringLiteral("No connection to the point-of-sale database, will try again in ")));
        const QString firstStatus = window.status();
        // The next tries fail the same way; a notification of the test's own, sent after
        // them, arrives right after the first: nothing more was told in between.
        QTRY_VERIFY(tries.count() >= 3);
        QCOMPARE(window.engine().state(), UploadEngine::State::ConnectRetryPending);
        QVERIFY(window.tray()->notify(QStringLiteral("marker")));
        QTRY_COMPARE(FNotifications->shown.size(), 2);
        QCOMPARE(FNotifications->shown[0].body, firstStatus);
        QCOMPARE(FNotifications->shown[1].body, QStringLiteral("marker"));
        window.actStartStop->trigger();
        QCOMPARE(window.tray()->state(), UploaderTray::State::Stopped);
    }

    // With "Close To Tray", the title bar's close button hides the window to a real tray
    // (said once); Exit ends it, as does the close button without the setting. Needs a
    // system tray: the test runs under a window manager with one as well.
    // The log folder's item names the file's full path; when no file manager answers (none
    // can be started here), the user is told so and offered the path on the clipboard.
    void openLogFolderNamesThePathAndOffersToCopyIt() {
        QWidget window;
        UploaderTray tray(&window, new QAction(&window), new QAction(&window));
        QCOMPARE(tray.actOpenLogFolder->toolTip(), logFilePath());
        QVERIFY(tray.menu()->toolTipsVisible());

        const QTemporaryDir noPrograms;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(noPrograms.path()));
        const MessageBoxRecorder answers(MessageBoxes::Answer::Yes);
        QGuiApplication::clipboard()->clear();
        tray.actOpenLogFolder->trigger();
        qputenv("PATH", path);
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(answers.requests()[0].yesNo);
        QVERIFY2(answers.requests()[0].text.contains(QStringLiteral("No file manager opened the "
                                                                    "log folder")),
                 qPrintable(answers.requests()[0].text));
        QVERIFY(answers.requests()[0].text.contains(logFilePath()));
        QCOMPARE(QGuiApplication::clipboard()->text(), logFilePath());
    }

    void closeToTrayHidesTheWindowUntilExit() {
        if (qEnvironmentVariableIsSet("HVN_TEST_NEEDS_TRAY"))
            QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
        else if (!QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("needs a system tray (run under a window manager with a tray)");
        for (const bool closeToTray : {true, false}) {
            UiTestEnvironment environment;
            FNotifications->shown.clear();
            TIniFile ini(DataService()->settingsFilePath());
            ini.WriteBool(QStringLiteral("id"), QStringLiteral("Close To Tray"), closeToTray);
            ini.UpdateFile();
            TformMain window;
            QSignalSpy closed(&window, &TformMain::closed);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(window.tray()->trayIcon()->isVisible());

            window.close();
            if (!closeToTray) {
                QCOMPARE(closed.count(), 1);
                QVERIFY(FNotifications->shown.isEmpty());
                continue;
            }
            QVERIFY(window.isHidden());
            QCOMPARE(closed.count(), 0);
            QTRY_COMPARE(FNotifications->shown.size(), 1);
            QVERIFY(FNotifications->shown[0].body.contains(QStringLiteral("goes on in the tray")));
            // The tray's Show brings it back; closing again says nothing more.
            window.tray()->actShow->trigger();
            QVERIFY(window.isVisible());
            window.close();
            QVERIFY(window.isHidden());
            QTest::qWait(200);
            QCOMPARE(FNotifications->shown.size(), 1);
            // Exit, from the tray's menu, ends the program even while hidden.
            window.tray()->trayIcon()->contextMenu()->actions().last()->trigger();
            QCOMPARE(closed.count(), 1);
        }
    }
};

HVN_QTEST_MAIN(UploaderTrayTest)
#include "UploaderTrayTest.moc"
