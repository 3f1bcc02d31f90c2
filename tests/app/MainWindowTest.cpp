/*
 * Drives the uploader's main window as a user and its timers would, and checks the status,
 * actions, timers, log rows and message boxes that follow. Each test function gets a new
 * UiTestEnvironment, and settings that a window needs at its opening are written through
 * DataService() before the window is built. Timer handlers are mostly called directly instead of
 * waiting out their intervals. A modal dialog blocks the call that opens it, so the tests set a
 * timer beforehand that works from inside the dialog's event loop. Several tests need a reference
 * dashboard service and a database, which they find through HVN_TEST_ environment variables.
 */
#include "About.h"
#include "Autostart.h"
#include "DashboardControl.h"
#include "DataFolder.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "FindServer.h"
#include "MessageBoxes.h"
#include "QtTestMain.h"
#include "ResendDaysDialog.h"
#include "ResponderProcess.h"
#include "Settings.h"
#include "StandardErrorLog.h"
#include "StartChoice.h"
#include "UiTestSupport.h"
#include "UploadEngine.h"
#include "UploaderTray.h"
#include "WaitTimer.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>
#include <qpa/qwindowsysteminterface.h>

// Closes whatever modal dialog is open once the event loop gets to it.
static void closeModalSoon() {
    // The zero timer must be set before the call that opens the dialog: it then fires in the
    // dialog's own event loop, while that call is still blocked. With no modal widget open it does
    // nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// Qt Test runs each private slot as a test function, apart from init, cleanup and the _data
// functions, so the helpers stand above the slots section.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestEnvironment> FEnvironment;

    // Leaves the store codes and the password alone, so a test that also needs a search for a
    // server calls writeStoreCodes() as well. The delay is the number the countdown begins from:
    // with 3, the first tick shows 2.
    void writeSettings(bool delayStart, int delaySeconds) {
        ThvnDataServices* data = DataService();
        data->setCompanyName(QStringLiteral("Harbour Foods"));
        data->setStoreName(QStringLiteral("Quay Street"));
        data->setDelayStart(delayStart);
        data->setDelaySeconds(delaySeconds);
        data->SaveLocalSettings();
    }

    // Store codes, without which Start does not search for a server.
    void writeStoreCodes() {
        ThvnDataServices* data = DataService();
        data->setCompanyCode(QStringLiteral("HARB01"));
        data->setStoreCode(QStringLiteral("QUAY"));
        data->setUploadPassword(QStringLiteral("harbour-password"));
        data->SaveLocalSettings();
    }

    // Codes of a store the reference service knows, with a wrong password so that the
    // service refuses the cycle's first request without touching any database.
    void writeServiceSettings(const QString& url) {
        ThvnDataServices* data = DataService();
        data->setCompanyCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"));
        data->setStoreCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"));
        data->setUploadPassword(QStringLiteral("not the password"));
        saveSettingsForDashboard(url);
    }

    // Fills in the store's codes in the settings dialog once it is open, and saves.
    static void saveCodesInTheSettingsDialogSoon() {
        // Has to be called before actSettingsExecute(), which blocks while the dialog is open. If
        // another modal widget were active, the cast would give null and the check would fail.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TFormSettings*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->edCompanyCode->setText(QStringLiteral("HARB01"));
            dialog->edStoreCode->setText(QStringLiteral("QUAY"));
            dialog->edUploadPassword->setText(QStringLiteral("harbour-password"));
            // Save goes through the dialog's action instead of a direct write of the settings, so
            // that the dialog closes as saved and actSettingsExecute() goes on to its question.
            dialog->actSave->trigger();
        });
    }

    static void writeLogFile(const QString& path, int firstLine, int lines) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime start(QDate(2026, 12, 1), QTime(4, 0));
        for (int line = firstLine; line < firstLine + lines; ++line)
            file.write(start.addSecs(line * 60).toString(Qt::ISODate).toUtf8() + " Line " +
                       QByteArray::number(line) + '\n');
    }

    // A request to the reference service's test controls.
private slots:
    // Qt Test calls this before each data row too, so the second row of a data-driven test starts
    // with an environment of its own.
    void init() { FEnvironment = std::make_unique<UiTestEnvironment>(); }

    // Runs after the test function has returned and its local window is destroyed, so the
    // environment outlives the window.
    void cleanup() { FEnvironment.reset(); }

    // Before the codes are set, the window says where to set them; after Save the hint goes
    // and the user is asked once whether the uploads should go on without the window.
    void firstStartHintAndTheStartChoiceAskedOnce_data() {
        // The flag is the user's answer and also the expected value of AutoStart, DelayStart and
        // the existence of the autostart entry.
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes turns both starts on") << true;
        QTest::newRow("no changes nothing") << false;
    }
    void firstStartHintAndTheStartChoiceAskedOnce() {
        QFETCH(bool, yes);
        TformMain window;
        // A child's isVisible() is false while its window is hidden, so the window has to be shown
        // before the hint can be checked.
        window.show();
        QVERIFY(window.labFirstStartHint->isVisible());
        QVERIFY2(
            window.labFirstStartHint->text().contains(QStringLiteral("open Settings and "
                                                                     "enter the company code")),
            qPrintable(window.labFirstStartHint->text()));
        QVERIFY(!window.labUploads->isVisible());

        // Must exist before actSettingsExecute(), which asks its question in the same call once
        // the dialog has been saved.
        const MessageBoxRecorder answers(yes ? MessageBoxes::Answer::Yes
                                             : MessageBoxes::Answer::No);
        saveCodesInTheSettingsDialogSoon();
        window.actSettingsExecute();
        QVERIFY(!window.labFirstStartHint->isVisible());
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(answers.requests()[0].yesNo);
        QVERIFY2(answers.requests()[0].text.contains(
                     QStringLiteral("they stop when it is closed, and they do not start again "
                                    "after the next login")),
                 qPrintable(answers.requests()[0].text));
        ThvnDataServices* data = DataService();
        // Reads the settings back from where they are stored, so the checks below see what was
        // saved and not just values left in memory.
        data->LoadLocalSettings();
        QCOMPARE(data->AutoStart(), yes);
        QCOMPARE(data->DelayStart(), yes);
        QCOMPARE(QFile::exists(autostartEntryPath()), yes);

        // The next Save does not ask again.
        saveCodesInTheSettingsDialogSoon();
        window.actSettingsExecute();
        // The recorder counts the boxes of both saves, so 1 means that the second Save asked
        // nothing, after a No as well as after a Yes.
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(!StartChoice::isDue(*data));
    }

    // The log opens with the newest lines of the lasting log (the older file's before them),
    // the newest row current and in view.
    void logOpensWithItsHistoryOnTheNewestRow() {
        const QString path = logFilePath();
        // The history is written before a window exists, so the folder may still have to be made
        // here.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        writeLogFile(path + QStringLiteral(".1"), 0, 100);
        writeLogFile(path, 100, 450);
        TformMain window;
        window.resize(633, 423);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QAbstractItemModel* model = window.gridActivityLog->model();
        QCOMPARE(model->rowCount(), 500);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Line 50"));
        const QModelIndex newest = model->index(499, 1);
        QCOMPARE(newest.data().toString(), QStringLiteral("Line 549"));
        QCOMPARE(model->index(499, 0).data().toString(), QStringLiteral("12-1-2026  1:09 PM"));
        // Polled, because the view may move to the newest row and scroll only after the event loop
        // has run.
        QTRY_COMPARE(window.gridActivityLog->currentIndex().row(), 499);
        QTRY_VERIFY(window.gridActivityLog->viewport()->rect().contains(
            window.gridActivityLog->visualRect(newest)));
    }

    // Upload now is a button of the window while the service runs (see the state table's
    // test); a stopped window keeps the room for its countdown.
    void uploadNowIsReachableFromTheWindow() {
        TformMain window;
        window.show();
        // The window is shown, so false here means that the button itself is hidden. The enabled
        // state is checked apart, because a hidden button can still be enabled.
        QVERIFY(!window.btnUploadNow->isVisible());
        QVERIFY(!window.btnUploadNow->isEnabled());
        QCOMPARE(window.btnUploadNow->text(), QStringLiteral("&Upload now"));
        // Measured without the ampersand, which marks the shortcut key and is not drawn as a
        // character.
        QVERIFY(window.btnUploadNow->width() >=
                window.btnUploadNow->fontMetrics().horizontalAdvance(QStringLiteral("Upload now")));
    }

    // The dialog of "Upload days again…" starts from the last seven days and keeps each end
    // within the look-back and today and on its side of the other.
    void uploadDaysAgainKeepsItsDaysInRange() {
        // Today is passed in, so the expected days do not depend on the clock. Seven days that end
        // on March 1 begin on February 23, since February 2026 has 28 days.
        const QDate today(2026, 3, 1);
        ResendDaysDialog dialog(today);
        QCOMPARE(dialog.days(), ResendDaysDialog::Days(QDate(2026, 2, 23), today));
        QVERIFY(dialog.btnUpload->isEnabled());
        QVERIFY(dialog.labProblem->isHidden());
        dialog.edTo->setDate(today.addDays(5));
        QCOMPARE(dialog.edTo->date(), today);
        dialog.edFrom->setDate(QDate(2020, 1, 1));
        // The earliest day allowed is 427 days before today: 365 from 2024-12-29 to 2025-12-29,
        // and 62 more to 2026-03-01.
        QCOMPARE(dialog.edFrom->date(), QDate(2024, 12, 29));
        dialog.edTo->setDate(QDate(2025, 6, 1));
        // From may not pass To: asking for July 1 while To is June 1 leaves both on June 1, a
        // range of one day.
        dialog.edFrom->setDate(QDate(2025, 7, 1));
        QCOMPARE(dialog.days(), ResendDaysDialog::Days(QDate(2025, 6, 1), QDate(2025, 6, 1)));
        // The same rule from the other side: To cannot go before From, so it stays on June 1.
        // Moving the whole range to earlier days therefore means setting From first.
        dialog.edTo->setDate(QDate(2025, 5, 1));
        QCOMPARE(dialog.edTo->date(), QDate(2025, 6, 1));
        QVERIFY(dialog.btnUpload->isEnabled());
    }

    // Without "Delay Start" no countdown runs, although a delay of 10 seconds is stored. The
    // polling timer already holds its regular interval, 600000 ms or ten minutes, while it is
    // idle.
    void opensStoppedWithTheStoreNames() {
        writeSettings(false, 10);
        TformMain window;
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Start"));
        QVERIFY(window.actSettings->isEnabled());
        QVERIFY(!window.TimerAutoStart->isActive());
        QVERIFY(!window.TimerPolling->isActive());
        QCOMPARE(window.labCompanyName->text(), QStringLiteral("Harbour Foods"));
        QCOMPARE(window.labStoreName->text(), QStringLiteral("Quay Street"));
        QCOMPARE(window.TimerPolling->interval(), 600000);
    }

    void logKeepsTheLast500RowsAndCutsLongMessages() {
        TformMain window;
        const int before = window.tblActivityLog.recordCount();
        for (int i = 1; i <= 501 - before; ++i)
            DataService()->AddToLog(QStringLiteral("line %1").arg(i), false);
        QCOMPARE(window.tblActivityLog.recordCount(), 500);
        QCOMPARE(window.gridActivityLog->model()->rowCount(), 500);
        // recNo() counts from 1, so 500 is the last row: adding a line leaves the table's cursor
        // on it.
        QCOMPARE(window.tblActivityLog.recNo(), 500);
        window.tblActivityLog.first();
        QCOMPARE(window.tblActivityLog.fieldByName(QStringLiteral("Message")).asString(),
                 QStringLiteral("line %1").arg(2 - before));

        const QString longText(300, QLatin1Char('x'));
        // The row and the box treat the message differently: the row is cut to 250 characters,
        // while the box carries all 300 after its prefix. The second argument, true, is what asks
        // for the box.
        DataService()->AddToLog(longText, true);
        window.tblActivityLog.last();
        QCOMPARE(window.tblActivityLog.fieldByName(QStringLiteral("Message")).asString().size(),
                 250);
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QCOMPARE(FEnvironment->messageBoxes()[0].icon, MessageBoxes::Icon::Error);
        QCOMPARE(FEnvironment->messageBoxes()[0].text, QStringLiteral("ERROR: ") + longText);
    }

    void logTimeUsesTheGridFormat() {
        TformMain window;
        // Called directly, not through AddToLog(), because only here can the time be given.
        window.AddActivityLogItem(QDateTime(QDate(2026, 3, 1), QTime(14, 5)), QStringLiteral("x"),
                                  false);
        const QAbstractItemModel* model = window.gridActivityLog->model();
        // The last row is read, since the window may have logged rows of its own before. Day,
        // month and hour have no leading zero, two spaces part the date from the time, and the
        // text after 2:05 is left open.
        const QString shown = model->index(model->rowCount() - 1, 0).data().toString();
        QVERIFY2(shown.startsWith(QStringLiteral("3-1-2026  2:05 ")), qPrintable(shown));
    }

    // The log's context menu copies the picked rows (all when none is), each with its time,
    // and opens the log's folder; picked rows stay picked while new lines come.
    void logRowsAreCopiedWithTheirTimes() {
        TformMain window;
        const QDate day(2026, 3, 1);
        window.AddActivityLogItem(QDateTime(day, QTime(14, 5)), QStringLiteral("first"), false);
        window.AddActivityLogItem(QDateTime(day, QTime(14, 6)), QStringLiteral("second"), false);
        window.AddActivityLogItem(QDateTime(day, QTime(14, 7)), QStringLiteral("third"), false);
        // Counted instead of written as 3, since the window may already hold rows from its
        // opening.
        const int rows = window.gridActivityLog->model()->rowCount();
        // The clipboard is emptied first, so that the result of an earlier copy cannot pass for a
        // new one. Each row becomes one line, and an empty piece after a last line break is
        // skipped.
        const auto copied = [&window] {
            QApplication::clipboard()->clear();
            QTest::keySequence(window.gridActivityLog, QKeySequence::Copy);
            return QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        };
        window.gridActivityLog->clearSelection();
        QCOMPARE(copied().size(), rows);
        window.gridActivityLog->selectRow(rows - 3);
        // Select without Clear adds this row to the one picked before. The row between them stays
        // out, so a copy that took the whole range would be noticed.
        window.gridActivityLog->selectionModel()->select(
            window.gridActivityLog->model()->index(rows - 1, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A line that comes between picking and copying must neither clear the pick nor join it,
        // so two lines are still expected.
        DataService()->AddToLog(QStringLiteral("fourth"), false);
        const QStringList lines = copied();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("3-1-2026  2:05 ")), qPrintable(lines[0]));
        // A tab stands between the time and the message, so the two land in separate columns when
        // pasted into a spreadsheet.
        QVERIFY(lines[0].endsWith(QStringLiteral("\tfirst")));
        QVERIFY(lines[1].endsWith(QStringLiteral("\tthird")));

        QStringList menuTexts;
        // Reads the entries while the menu is open and then closes it; an open menu would hold the
        // emit below.
        QTimer::singleShot(0, [&menuTexts] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (QAction* action : popup->actions())
                    menuTexts << action->text();
                popup->close();
            }
        });
        // The signal is emitted by hand in place of a right click. Its handler returns once the
        // popup is closed, so menuTexts is filled by the next line.
        emit window.gridActivityLog->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(menuTexts, (QStringList{"&Copy", "Open log folder"}));
    }

    // close() ends the log table, but the window object lives on as a local and its log handler is
    // still set. A line logged with true therefore adds no row and still brings up the box.
    void stopFlagShowsTheErrorBoxAlsoAfterTheLogIsClosed() {
        TformMain window;
        QVERIFY(window.close());
        const int rows = window.tblActivityLog.recordCount();
        DataService()->AddToLog(QStringLiteral("refused"), true);
        QCOMPARE(window.tblActivityLog.recordCount(), rows);
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QCOMPARE(FEnvironment->messageBoxes()[0].text, QStringLiteral("ERROR: refused"));
    }

    void closingWhileStoppedLogsServerStopped() {
        QStringList lines;
        TformMain window;
        // Set after the window is built, so the list holds what the closing logs and nothing from
        // the opening. The list is declared before the window and so outlives it.
        DataService()->setOnAddLogItem(
            [&lines](const QDateTime&, const QString& sMessage, bool) { lines << sMessage; });
        QVERIFY(window.close());
        QCOMPARE(lines, QStringList{QStringLiteral("Server stopped")});
    }

    // A tick counts down first and then shows the number, so a stored 3 gives 2, 1 and 0, and the
    // label stays hidden until the first tick. Showing 0 does not start the service yet: that
    // takes one more tick, which is why the status is still "Server is stopped" at the end.
    void countdownShowsNMinusOneFirstAndAnyActionCancelsIt() {
        writeSettings(true, 3);
        TformMain window;
        QVERIFY(window.TimerAutoStart->isActive());
        QCOMPARE(window.TimerAutoStart->interval(), 1000);
        QVERIFY(window.labAutoStartMessage->isHidden());
        window.TimerAutoStartTimer();
        QVERIFY(!window.labAutoStartMessage->isHidden());
        QCOMPARE(window.labAutoStartMessage->text(),
                 QStringLiteral("Server will start in 2 seconds"));
        window.TimerAutoStartTimer();
        window.TimerAutoStartTimer();
        QCOMPARE(window.labAutoStartMessage->text(),
                 QStringLiteral("Server will start in 0 seconds"));

        closeModalSoon();
        // About has nothing to do with starting the service, which is the point: using an action
        // is enough to end the countdown.
        window.actAbout->trigger();
        QVERIFY(!window.TimerAutoStart->isActive());
        QVERIFY(window.labAutoStartMessage->isHidden());
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
    }

    // Opened by the desktop session's start, the window counts down "Delay Seconds" and
    // starts the service even without "Delay Start"; a countdown that runs is not restarted.
    void theSessionStartCountsDownWithoutDelayStart() {
        writeSettings(false, 3);
        TformMain window;
        QVERIFY(!window.TimerAutoStart->isActive());
        // With "Delay Start" off the constructor leaves the countdown alone, so it has to be asked
        // for through the engine.
        window.engine().StartCountdown();
        QVERIFY(window.TimerAutoStart->isActive());
        QCOMPARE(window.engine().state(), UploadEngine::State::CountingDown);
        window.TimerAutoStartTimer();
        QCOMPARE(window.labAutoStartMessage->text(),
                 QStringLiteral("Server will start in 2 seconds"));
        // One tick has brought the count from 3 to 2. A restart would put it back to 3, so 2 shows
        // that the second call changed nothing.
        window.engine().StartCountdown();
        QCOMPARE(window.engine().countdown(), 2);
    }

    // The service answers 401 to a wrong password: the cycle logs it and succeeds. An
    // unreachable service fails the cycle.
    void failedCycleRetriesAfterThirtyMinutesThenReturnsToThePollingInterval() {
        // Nothing is expected to listen on port 1 of the loopback address, so the connection is
        // refused and the cycle fails without a long wait.
        writeServiceSettings(QStringLiteral("https://127.0.0.1:1"));
        TformMain window;
        // The call runs a whole cycle and returns when it has ended, so the status and the
        // interval can be checked at once.
        window.TimerPollingTimer();
        // The status says the retry once; the line under it gives the cause and the clock
        // time of the next try.
        QCOMPARE(window.status(),
                 QStringLiteral("Data upload problem, will try again in 30 minutes."));
        // The next try is read from the engine, so the test has no second clock reading that could
        // be a minute off. The date is added when the try falls on another day: after a failure at
        // 11:45 PM it is at 12:15 AM.
        const QDateTime next = window.engine().nextCycleTime();
        const QString nextTry =
            next.toString(next.date() == QDate::currentDate() ? QStringLiteral("h:mm AP")
                                                              : QStringLiteral("M-d-yyyy h:mm AP"));
        // fullText() gives the whole text, however little of it the label has room to show. The
        // spaces inside the time are no-break spaces, so a line break cannot split "2:05 PM".
        QCOMPARE(window.labUploads->fullText(),
                 QStringLiteral("The dashboard service at 127.0.0.1:1 refused the connection: the "
                                "service may be down, or the address may be wrong. Next try ") +
                     QString(nextTry).replace(u' ', QChar(0x00A0)) + u'.');
        QCOMPARE(window.TimerPolling->interval(), 1800000);
        QVERIFY(window.TimerPolling->isActive());
        QVERIFY(window.actStartStop->isEnabled());
        QVERIFY(!window.isProcessing());

        // The refusal of the password is a successful cycle, with the reason in the status.
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
        window.TimerPollingTimer();
        QCOMPARE(window.status(),
                 QStringLiteral("The dashboard refused the store's codes or password (HTTP status "
                                "401); nothing is uploaded."));
        // The successful cycle puts the interval back from 1800000 ms to the regular ten minutes.
        QCOMPARE(window.TimerPolling->interval(), 600000);
        QVERIFY(window.TimerPolling->isActive());
    }

    // A refused upload shows a box that does not wait: the tick returns with the timer armed
    // again, and a second refusal leaves one box, with its own text.
    void aRefusedUploadShowsOneBoxThatDoesNotHoldTheLoop() {
        ThvnDataServices* data = DataService();
        data->setCompanyCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"));
        data->setStoreCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"));
        data->setUploadPassword(qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        saveSettingsForDashboard(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
        // The session is pointed at the test database by hand, in place of the search that Start
        // would make, so that the ticks have sales to upload.
        data->sesAppSession.setRemoteAddress(QStringLiteral("127.0.0.1"));
        data->sesAppSession.setRemotePort(qEnvironmentVariableIntValue("HVN_TEST_PG_PORT"));
        data->sesAppSession.setRemoteUser(QStringLiteral("HVN User"));
        data->sesAppSession.setRemotePassword(QStringLiteral("brunsax"));
        data->DatabaseApp.setConnected(true);
        // Makes the service forget earlier uploads; otherwise a cycle might find no hourly sales
        // left to send and never meet the fault set next.
        QCOMPARE(dashboardControl(RestMethod::Put, QStringLiteral("admin/reset")).statusCode, 200);
        // The count of 2 gives one refusal to each of the two ticks below. The body is HTML so
        // that the test can see the answer reach Details unchanged.
        QCOMPARE(dashboardControl(RestMethod::Put, QStringLiteral("admin/faults"),
                                  R"({"path": "api/upload/hourlysales", "count": 2, "status": 500,
                                      "contentType": "text/html", "body": "<b>down</b>"})")
                     .statusCode,
                 200);
        // Takes the recorder out of the way, so that real QMessageBox windows open and can be
        // found among the top-level widgets.
        MessageBoxes::setHandler({});
        TformMain window;
        window.show();
        // A box that waited would hold the tick; this closes it and says so.
        bool held = false;
        QTimer guard;
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                held = true;
                modal->close();
            }
        });
        // The guard fires when an event loop runs, as it would inside a box that holds the tick.
        // Such a box is closed after about two seconds, and the test fails on `held` instead of
        // hanging.
        guard.start(2000);

        // What was refused, why, and when the program tries again; the address, the status
        // and the answer behind Details.
        const QRegularExpression refused(QStringLiteral(
            "^The dashboard service refused the hourly sales upload for \\d+-\\d+-\\d{4}\\.\n\n"
            "The dashboard service had a problem of its own\\.\n\nThe program tries again "
            "(at|on \\d+-\\d+-\\d{4} at) \\d+:\\d\\d [AP]M\\.$"));
        // The second tick finds the first one's box still open. One box must remain afterwards;
        // two would mean that refusals pile up on the screen of an unattended computer.
        for (int tick = 0; tick < 2; ++tick) {
            window.TimerPollingTimer();
            QVERIFY(!held);
            QVERIFY(window.TimerPolling->isActive());
            QCOMPARE(window.TimerPolling->interval(), 1800000);
            QList<QMessageBox*> boxes;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // A closed box can stay among the top-level widgets, hidden, until it is deleted,
                // so only visible ones count.
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    boxes << box;
            }
            QCOMPARE(boxes.size(), 1);
            QVERIFY(!boxes[0]->isModal());
            // The format is checked because Qt's default, AutoText, would render a text that looks
            // like HTML.
            QCOMPARE(boxes[0]->textFormat(), Qt::PlainText);
            QVERIFY2(refused.match(boxes[0]->text()).hasMatch(), qPrintable(boxes[0]->text()));
            QCOMPARE(boxes[0]->detailedText(),
                     QStringLiteral("Address: %1/api/upload/hourlysales\nHTTP status: 500\n"
                                    "Answer: <b>down</b>")
                         .arg(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL")));
            // Closed only in the second round: closing it in the first would hide whether the next
            // refusal adds a box.
            if (tick == 1)
                boxes[0]->close();
        }
    }

    // First run: without the store codes, Start (here through Enter on the focused button)
    // searches for nothing and the status says what to set first and where.
    void startWithoutStoreCodesSaysWhatToSetFirst() {
        // Should a search be made after all, it goes to a loopback port and not out to the
        // network.
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
        QStringList lines;
        TformMain window;
        // Ends a countdown that may run from the opening, so that the key press alone can start
        // the service.
        window.CancelAutoStart();
        DataService()->setOnAddLogItem(
            [&lines](const QDateTime&, const QString& sMessage, bool) { lines << sMessage; });
        bool searched = false;
        QTimer watch;
        // Looks through the top-level widgets every 5 ms. The flag stays set once the search
        // dialog was seen, so one that has closed again by the time of the check still counts.
        connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                searched = searched || qobject_cast<TformFindDatabaseServer*>(widget);
        });
        watch.start(5);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.btnStart->setFocus();
        QTest::keyClick(window.btnStart, Qt::Key_Return);
        // Leaves room for about ten more looks of the watch, in case a search begins late.
        QTest::qWait(50);
        // Unset before the checks that follow, because a failed check returns at once and would
        // leave the variable set.
        qunsetenv("HVN_DISCOVERY_TARGET");
        QVERIFY(!searched);
        QVERIFY(!window.isStarted());
        QCOMPARE(window.engine().state(), UploadEngine::State::Stopped);
        QVERIFY(!window.engine().TimerConnectRetry->isActive());
        QCOMPARE(window.status(), QStringLiteral("Enter the company code, store code and upload "
                                                 "password in Settings, then press Start."));
        QVERIFY(window.actSettings->isEnabled());
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Start"));
        // The list is compared whole: there is no "Server started" or "Server stopped" line, as
        // the start was turned down before the service counted as started.
        QCOMPARE(lines, QStringList{QStringLiteral(
                            "The store codes are not set: enter the company code, store code and "
                            "upload password in Settings first; nothing is uploaded until then.")});
    }

    // "Abort Connection" on the not-found page is the user's stop: no retries follow, the
    // service is stopped and Settings can be opened.
    void abortConnectionStopsWithoutRetries() {
        writeStoreCodes();
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
        // Shrinks the waits to a twentieth, so that the search gives up quickly. The setting is
        // static and not tied to the window, hence the return to 1 below.
        WaitTimer::setTimeScale(0.05);
        TformMain window;
        window.CancelAutoStart();
        QString headlineTip;
        QTimer abort;
        connect(&abort, &QTimer::timeout, [&] {
            auto* dialog =
                qobject_cast<TformFindDatabaseServer*>(QApplication::activeModalWidget());
            // While the dialog is still searching, its message page is hidden. The callback then
            // leaves and tries again 10 ms later.
            if (!dialog || !dialog->messageVisible())
                return;
            // The label and the button are looked up by object name, so a rename in the dialog has
            // to be followed here.
            headlineTip = dialog->findChild<QLabel*>(QStringLiteral("labMessage1"))->toolTip();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnAbort")),
                              Qt::LeftButton);
        });
        abort.start(10);
        // Does not return until the search dialog is closed, which the abort timer does from
        // inside the dialog's event loop.
        window.actStartStop->trigger();
        abort.stop();
        WaitTimer::setTimeScale(1);
        qunsetenv("HVN_DISCOVERY_TARGET");
        QVERIFY2(headlineTip.contains(QStringLiteral("Double-click")), qPrintable(headlineTip));
        QVERIFY(!window.isStarted());
        QCOMPARE(window.engine().state(), UploadEngine::State::Stopped);
        // This sets the user's stop apart from a search that found nothing during an unattended
        // start: there the state is ConnectRetryPending and the service stays started.
        QVERIFY(!window.engine().TimerConnectRetry->isActive());
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Start"));
        QVERIFY(window.actSettings->isEnabled());
    }

    // The countdown's start asks nothing: when no server answers, it goes on to retry
    // instead of waiting on the discovery dialog for a click.
    void theCountdownStartChoosesWithoutAskingAndRetries() {
        writeStoreCodes();
        // With zero seconds left to count, the one tick below goes straight to the start.
        writeSettings(true, 0);
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:9");
        // The test's own answer port, not the program's, which another run may hold.
        qputenv("HVN_DISCOVERY_ANSWER_PORT", qgetenv("HVN_TEST_ANSWER_PORT"));
        WaitTimer::setTimeScale(0.05);
        TformMain window;
        bool asked = false;
        QTimer guard;
        // A modal widget of whatever kind counts as a question. Closing it lets the start return,
        // so the test fails on `asked` instead of hanging.
        connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = true;
                modal->close();
            }
        });
        guard.start(100);
        window.TimerAutoStartTimer();
        WaitTimer::setTimeScale(1);
        qunsetenv("HVN_DISCOVERY_TARGET");
        qunsetenv("HVN_DISCOVERY_ANSWER_PORT");
        QVERIFY(!asked);
        QVERIFY(window.isStarted());
        QCOMPARE(window.engine().state(), UploadEngine::State::ConnectRetryPending);
        QVERIFY2(window.status().endsWith(QStringLiteral("No Data Servers were selected.")),
                 qPrintable(window.status()));
        // The action means Stop here, because the service counts as started while a retry is
        // pending.
        window.actStartStop->trigger();
        QVERIFY(!window.isStarted());
    }

    // A start that cannot connect keeps the service started while it retries; Stop ends it.
    void aStartThatCannotConnectRetriesUntilStopped() {
        writeStoreCodes();
        // The address in this file is used without a search, as the status below shows. It lies in
        // the loopback range, where nothing is expected to listen, so the connection is refused at
        // once.
        QFile file(discoveryDataFolder(QStringLiteral("HVN")) + QStringLiteral("/HVNDS.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Database]\nServerIP=127.213.0.9\n");
        // Closed before the start, so that the text is in the file and not still in the buffer
        // when the program reads it.
        file.close();
        QStringList lines;
        TformMain window;
        DataService()->setOnAddLogItem(
            [&lines](const QDateTime&, const QString& sMessage, bool) { lines << sMessage; });
        window.actStartStop->trigger();
        QVERIFY(window.isStarted());
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Stop"));
        QVERIFY(window.actStartStop->isEnabled());
        QVERIFY(!window.actSettings->isEnabled());
        // A failed connection is tried again after one minute, a failed upload cycle after thirty.
        QVERIFY2(window.status().startsWith(QStringLiteral(
                     "No connection to the point-of-sale database, will try again in 1 minute: ")),
                 qPrintable(window.status()));
        QVERIFY(window.status().contains(QStringLiteral("127.213.0.9")));
        QVERIFY(window.engine().TimerConnectRetry->isActive());
        // The library's text in the log, then its cause in a person's words.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("Cannot connect to the database server: ")));
        QCOMPARE(lines[1], QStringLiteral("Cause: The point-of-sale database server at "
                                          "127.213.0.9:22007 refused the connection: the server "
                                          "may not be running, or the address or port may be "
                                          "wrong."));
        // The library's own question belongs to the first log line; the status carries the worded
        // cause.
        QVERIFY(!window.status().contains(QStringLiteral("Is the server running")));

        window.actStartStop->trigger();
        QVERIFY(!window.isStarted());
        // A timer left running would try to connect again by itself after the user's Stop.
        QVERIFY(!window.engine().TimerConnectRetry->isActive());
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Start"));
        QCOMPARE(lines.last(), QStringLiteral("Server stopped"));
    }

    // Makes three attempts to close inside one cycle. The first two return false and the third is
    // granted, after which the cycle has to unwind without a word: no box, no new status, no timer
    // armed again.
    void closingIsRefusedTwiceDuringACycleAndTheThirdEndsItQuietly() {
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
        TformMain window;
        window.show();
        QStringList statuses;
        bool granted = false;
        // Runs inside the cycle's first pass through the event loop.
        QTimer::singleShot(0, &window, [&] {
            // Makes sure that the callback runs within the cycle; closing before or after it would
            // be granted at once and prove nothing.
            QVERIFY(window.isProcessing());
            QVERIFY(!window.close());
            statuses << window.status();
            QVERIFY(!window.close());
            granted = window.close();
        });
        window.TimerPollingTimer();
        // Set in the callback alone, so this also fails if the cycle never let the event loop run.
        QVERIFY(granted);
        QCOMPARE(statuses, QStringList{QStringLiteral(
                               "Processing messages... The server cannot close right now")});
        QVERIFY(!window.isVisible());
        QVERIFY(!window.tblActivityLog.active());
        QVERIFY(!window.TimerPolling->isActive());
        // Nothing after the close touched the window: no status of a finished cycle.
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QVERIFY(FEnvironment->messageBoxes().isEmpty());
    }

    // A server that does not answer holds no click: while the cycle waits for it, the window
    // takes the clicks on Exit that the user made (queued as the window system queues them),
    // refuses the first two with its status, and the third ends the wait within a second.
    void clicksOnExitDuringAStalledRequestAreTakenAndTheThirdEndsIt() {
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
        dashboardControl(RestMethod::Put, QStringLiteral("admin/reset"));
        // The stalled request gets no answer, so the cycle would sit in it until something ends
        // the wait.
        dashboardControl(RestMethod::Put, QStringLiteral("admin/faults"),
                         R"({"path": "api/upload/getLastDayOrders", "stall": true})");
        TformMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The status each click on Exit leaves behind.
        QStringList statuses;
        // Slots run in the order they were connected, and the window's own handler was there
        // first. Each entry is therefore the status after that click was dealt with.
        connect(window.actExit, &QAction::triggered, this, [&] { statuses << window.status(); });
        QElapsedTimer sinceClicks;
        // The second gives the cycle time to reach the stalled request. The callback then runs in
        // the event loop that the waiting cycle keeps turning.
        QTimer::singleShot(1000, &window, [&] {
            QWindow* handle = window.windowHandle();
            const QPoint local = window.btnExit->mapTo(&window, window.btnExit->rect().center());
            const QPoint global = window.mapToGlobal(local);
            for (int click = 0; click < 3; ++click) {
                // Asynchronous delivery queues the event and returns, so all three clicks are
                // waiting when the callback ends. QTest::mouseClick would handle each one on the
                // spot and bypass the queue. Every press needs its release, because a button
                // triggers on the release.
                QWindowSystemInterface::handleMouseEvent<
                    QWindowSystemInterface::AsynchronousDelivery>(handle, local, global,
                                                                  Qt::LeftButton, Qt::LeftButton,
                                                                  QEvent::MouseButtonPress);
                QWindowSystemInterface::handleMouseEvent<
                    QWindowSystemInterface::AsynchronousDelivery>(handle, local, global,
                                                                  Qt::NoButton, Qt::LeftButton,
                                                                  QEvent::MouseButtonRelease);
            }
            // Started once the clicks are queued, so the time runs from the user's last click to
            // the end of the cycle.
            sinceClicks.start();
        });
        window.TimerPollingTimer();
        // An invalid timer means that the callback never ran: the cycle ended within its first
        // second and was not stalled at all.
        QVERIFY(sinceClicks.isValid());
        QVERIFY2(sinceClicks.elapsed() < 1000, qPrintable(QString::number(sinceClicks.elapsed())));
        QVERIFY(!window.isVisible());
        const QString refused =
            QStringLiteral("Processing messages... The server cannot close right now");
        // The third click leaves a different status because it was granted: the window closed and
        // the wait was broken off.
        QCOMPARE(statuses, (QStringList{refused, refused, QStringLiteral("Server is stopped")}));
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QVERIFY(FEnvironment->messageBoxes().isEmpty());
    }

    // Start finds the stand-in server through the responder on loopback and opens the
    // data connection; Stop closes it again.
    void startAndStopFollowTheStateTable() {
        writeStoreCodes();
        // Held in an optional so that it can be ended in the middle of the test, before the
        // window's state is checked.
        auto responder = std::make_optional<ResponderProcess>(
            QStringLiteral(HVN_RESPONDER_PATH), qEnvironmentVariableIntValue("HVN_TEST_PG_PORT"));
        // The responder has to listen before Start is triggered, or the search could go
        // unanswered.
        QVERIFY(responder->listening());

        QStringList lines;
        TformMain window;
        DataService()->setOnAddLogItem(
            [&lines](const QDateTime&, const QString& sMessage, bool) { lines << sMessage; });
        window.actStartStop->trigger();
        // The responder is needed just for the search. What follows works over the open database
        // connection.
        responder.reset();
        QVERIFY2(window.isStarted(), qPrintable(lines.join('|')));
        QCOMPARE(window.status(), QStringLiteral("Server is running"));
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Stop"));
        QVERIFY(!window.actSettings->isEnabled());
        QVERIFY(window.TimerPolling->isActive());
        // After a start the first cycle is due in 3000 ms, not after the regular ten minutes.
        QCOMPARE(window.TimerPolling->interval(), 3000);
        // isHidden() reads the button's own flag. isVisible() would be false in any case, as this
        // window is never shown.
        QVERIFY(!window.btnUploadNow->isHidden());
        QVERIFY(window.btnUploadNow->isEnabled());
        QCOMPARE(lines, QStringList{QStringLiteral("Server started")});
        QCOMPARE(DataService()->ServerName(), QStringLiteral("TESTPOS"));
        QVERIFY(DataService()->sesAppSession.Active());
        // An open table shows that the connection serves data, beyond the session merely being
        // active.
        QVERIFY(DataService()->tblProgramOptions.active());

        window.actStartStop->trigger();
        QVERIFY(!window.isStarted());
        QCOMPARE(window.status(), QStringLiteral("Server is stopped"));
        QCOMPARE(window.actStartStop->text(), QStringLiteral("Start"));
        QVERIFY(window.actSettings->isEnabled());
        QVERIFY(!window.TimerPolling->isActive());
        QVERIFY(window.btnUploadNow->isHidden());
        QVERIFY(!DataService()->sesAppSession.Active());
        QCOMPARE(lines.last(), QStringLiteral("Server stopped"));
    }

    // A cycle that backfills several days shows each day and how far it has come.
    void statusShowsTheDayAndNOfMDaysDuringACycle() {
        ResponderProcess responder(QStringLiteral(HVN_RESPONDER_PATH),
                                   qEnvironmentVariableIntValue("HVN_TEST_PG_PORT"));
        QVERIFY(responder.listening());
        ThvnDataServices* data = DataService();
        data->setCompanyCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"));
        data->setStoreCode(qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"));
        data->setUploadPassword(qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        saveSettingsForDashboard(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
        // The service forgets earlier uploads, so every day of the sample data is sent.
        QCOMPARE(dashboardControl(RestMethod::Put, QStringLiteral("admin/reset")).statusCode, 200);

        TformMain window;
        window.actStartStop->trigger();
        QVERIFY(window.isStarted());
        QStringList statuses;
        QList<UploaderTray::State> trayStates;
        // Connected after the window's own handler, so it sees what the window shows.
        connect(&window.engine(), &UploadEngine::cycleProgress, &window, [&] {
            statuses << window.status();
            trayStates << window.tray()->state();
        });
        // Called at once, without waiting for the first tick that the start has scheduled.
        window.TimerPollingTimer();
        window.actStartStop->trigger();

        const int count = int(statuses.size());
        // With a single day the text would read "1 of 1 days" and could not show that the number
        // moves on.
        QVERIFY2(count >= 2, qPrintable(statuses.join('|')));
        // The first day is worked out from the number of entries, with today as the last: for 3
        // entries it is today plus (1 - 3), two days ago.
        const QDate first = QDate::currentDate().addDays(1 - count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(statuses[i], QStringLiteral("Processing %1 (%2 of %3 days)")
                                      .arg(first.addDays(i).toString(QStringLiteral("M-d-yyyy")))
                                      .arg(i + 1)
                                      .arg(count));
        }
        // Compares length and content together: one tray state for each status, all of them
        // Uploading.
        QCOMPARE(trayStates, QList<UploaderTray::State>(count, UploaderTray::State::Uploading));
        QVERIFY(FEnvironment->messageBoxes().isEmpty());
    }

    // The server's name decides whether its two labels are shown. Without one both are hidden,
    // even though version 4.42 is given; with a name and no version both appear, and nothing
    // follows "Version ".
    void aboutBoxShowsVersionAndHidesUnknownServer() {
        // The number is written out, so this line changes with each new program version.
        QCOMPARE(GetProgramVersion(), QStringLiteral("1.1.50"));
        TformAbout box;
        box.PrepareAboutBox(QString(), QStringLiteral("4.42"));
        QCOMPARE(box.labProductName->text(), QStringLiteral("Dashboard Uploader"));
        QCOMPARE(box.labProductVersion->text(), QStringLiteral("Version 1.1.50"));
        // The box is never shown here, so isHidden() is asked: it tells the label's own state
        // apart from that of its window.
        QVERIFY(box.labServerProductName->isHidden());
        QVERIFY(box.labServerVersion->isHidden());
        QVERIFY(box.labLegalTrademarks->text().startsWith(QStringLiteral("Trademarks: ")));
        QVERIFY(box.websiteURL().startsWith(QStringLiteral("https://")));
        QVERIFY(box.websiteURL().endsWith(QStringLiteral("/cloud-dashboard")));
        QCOMPARE(box.size(), QSize(361, 306));
        // The lasting log's full path, whole.
        QCOMPARE(box.labLogFile->text(), QStringLiteral("Log file: ") + logFilePath());
        QVERIFY(box.labLogFile->wordWrap());

        box.PrepareAboutBox(QStringLiteral("Point of Sale Server"), QString());
        QVERIFY(!box.labServerProductName->isHidden());
        QCOMPARE(box.labServerVersion->text(), QStringLiteral("Version "));
    }

    // Under a dark theme the whole window stays light, the log and the buttons included: no
    // text in it is light, no background dark. Last of the tests: it changes the
    // application's palette for its own time only.
    void aDarkThemeLeavesTheWholeWindowLightAndReadable() {
        const QPalette original = QApplication::palette();
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2b, 0x2b, 0x2b));
        // The two-colour constructor takes the button and the window colour and derives the rest;
        // the roles set here complete the dark theme. A part that took over these colours would
        // fail both limits below: its text has a lightness of 238 where at most 60 is allowed, and
        // its Base 30 where at least 200 is required.
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        // In force before the window is built, as a desktop theme is when the program starts.
        QApplication::setPalette(dark);
        {
            // The inner scope destroys the window before the earlier palette is put back.
            TformMain window;
            window.show();
            const auto lightness = [](const QColor& color) {
                return color.lightness();
            };
            // Pairs each part with its own background and text roles: a table paints with Base and
            // Text, a button with Button and ButtonText, so checking Window alone would miss them.
            const QList<std::pair<QWidget*, std::pair<QPalette::ColorRole, QPalette::ColorRole>>>
                parts{{window.gridActivityLog, {QPalette::Base, QPalette::Text}},
                      {window.btnStart, {QPalette::Button, QPalette::ButtonText}},
                      {window.labFirstStartHint, {QPalette::Window, QPalette::WindowText}},
                      {window.labCompanyName, {QPalette::Window, QPalette::WindowText}},
                      {&window, {QPalette::Window, QPalette::WindowText}}};
            for (const auto& [part, roles] : parts) {
                const QPalette& colors = part->palette();
                QVERIFY2(lightness(colors.color(roles.first)) >= 200,
                         part->metaObject()->className());
                QVERIFY2(lightness(colors.color(roles.second)) <= 60,
                         part->metaObject()->className());
            }
            // The log's titles are drawn light, with dark text: a picture of the header has
            // a light background and some dark pixels.
            const QImage header = window.gridActivityLog->horizontalHeader()->grab().toImage();
            QVERIFY(!header.isNull());
            int darkPixels = 0;
            // Scans the middle row of pixels, which crosses the letters of the titles. The
            // comparison adds 1 for each pixel with a lightness of 60 or less.
            for (int x = 0; x < header.width(); ++x)
                darkPixels += header.pixelColor(x, header.height() / 2).lightness() <= 60;
            // A pixel close to the top right corner is taken for the background, as titles are
            // unlikely to reach it.
            QVERIFY(header.pixelColor(header.width() - 3, 2).lightness() >= 200);
            QVERIFY(darkPixels > 0);
        }
        QApplication::setPalette(original);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, below this macro.
HVN_QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
