/*
 * Runs FindDataServer over loopback UDP and checks which server it picks, which pages and boxes it
 * shows and what it writes to HVNDS.ini. For a test, init prepares a new folder, an answer port
 * and an answer script; the test then scripts answers, queues steps in a DialogDriver and calls
 * run, which blocks until the search is over. Meanwhile the steps work the dialog: one that
 * returns false is called again later, one that returns true makes way for the next. Steps must
 * therefore be queued before run, and results are compared after it.
 */
#include "FindServer.h"

#include "DataFolder.h"
#include "DiscoveryTestSupport.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "QtTestMain.h"
#include "RememberedServerFile.h"
#include "WaitTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <memory>

namespace {

// Holds what FindDataServer hands back through its arguments, so that a test can compare the
// fields after the call. An empty address means that no server was chosen.
struct Choice {
    QString name;
    QString version;
    int mainPort = 0;
    int adminPort = 0;
    QString address;
};

// An answer is the marker dbsFound, one letter and a colon, then name`mainPort~adminPort#version.
// This one reads as name SHOP1, main port 22007, admin port 22008 and version "4.42 Build 1".
const QByteArray kShop1 = "dbsFoundD:SHOP1`22007~22008#4.42 Build 1";
const QByteArray kShop2 = "dbsFoundD:SHOP2`5432~5433#4.42 Build 1";
const QString kMultiple = "Multiple databases for this program found.";
const QString kNotFound = "A Database Server cannot be found on this network.";

// Gives the object name of the page on top, "tsSearching" while a search runs and "tsServerList"
// once it has stopped, so steps can check the page without relying on its index.
QString currentPage(TformFindDatabaseServer& dialog) {
    return part<QStackedWidget>(dialog, "TabControl")->currentWidget()->objectName();
}

} // namespace

class FindServerTest : public QObject {
    Q_OBJECT

private:
    // Owned by the test object: created in init and deleted in cleanup, which also removes the
    // folder from disk, so no remembered server carries over into the next test.
    QTemporaryDir* FDir = nullptr;
    // The port on which the dialog listens for answers. Tests also use it directly, to send an
    // extra answer or to occupy the port beforehand.
    quint16 FAnswerPort = 0;
    std::unique_ptr<AnswerScript> FServers;
    // Stands in for the message boxes. A box is recorded in "shown" as its kind and text, such as
    // "warning: ...", and "answers" holds the replies to questions, so no real box blocks a run.
    RecordingBoxes FBoxes;

    // Copies the name into the result first, because FindDataServer takes the name as input and
    // overwrites it with the name of the server it chose.
    Choice run(const QString& sChosenName = {}, bool boSetupMode = false,
               bool boDetectOnly = false) {
        Choice choice;
        choice.name = sChosenName;
        FindDataServer("HVN", boSetupMode, choice.name, choice.version, choice.mainPort,
                       choice.adminPort, boDetectOnly, choice.address);
        return choice;
    }
    QString serverFile() const { return discoveryDataFolder("HVN") + "/HVNDS.ini"; }
    // Returns void because QVERIFY leaves the function with a bare return. The file is closed, and
    // its content flushed, when the QFile goes out of scope, so it is complete before run reads
    // it.
    void writeServerFile(const QByteArray& content) {
        QFile file(serverFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString remembered(const char* sKey) const {
        return RememberedServerFile(serverFile()).text(sKey, "<none>");
    }

private slots:
    // Qt Test calls this before each test function and each data row. The order matters: the
    // script needs the port, and useLoopbackDiscovery needs the folder, the script and the boxes.
    void init() {
        FDir = new QTemporaryDir;
        FAnswerPort = freeUdpPort();
        FServers = std::make_unique<AnswerScript>(FAnswerPort);
        useLoopbackDiscovery(FDir->path(), *FServers, FBoxes);
    }

    // Takes the failures of the dialog steps out of the global list first, so that they cannot
    // spill into the next test. The comparison comes last because a failing QCOMPARE returns at
    // once and would skip the teardown.
    void cleanup() {
        const QStringList failures = std::exchange(gStepFailures, {});
        MessageBoxes::setHandler({});
        FServers.reset();
        delete FDir;
        QCOMPARE(failures, QStringList());
    }

    // Three datagrams arrive but they describe one server: the second repeats the first and the
    // third lacks the marker. One distinct server is taken without a list.
    void oneServerIsTakenWithoutShowingAnything() {
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer("not an answer", "127.0.0.4");
        // No steps are queued; the driver is here to tell afterwards whether the dialog came on
        // screen.
        DialogDriver driver;
        const Choice choice = run();
        QCOMPARE(choice.address, "127.0.0.2");
        QCOMPARE(choice.name, "SHOP1");
        QCOMPARE(choice.version, "4.42 Build 1");
        QCOMPARE(choice.mainPort, 22007);
        QCOMPARE(choice.adminPort, 22008);
        QCOMPARE(FServers->requestCount(), 1);
        QCOMPARE(FServers->lastRequest(), QByteArray("Helloooo dbserver:HVN"));
        QVERIFY(!driver.cameOnScreen());
        QCOMPARE(FBoxes.shown, QStringList());
        // The name is remembered after the search, while the address is not.
        QCOMPARE(remembered("LastServerName"), "SHOP1");
        QCOMPARE(remembered("ServerIP"), "<none>");

        QFile trace(discoveryDataFolder("HVN") + "/SDTraceLog.txt");
        QVERIFY(trace.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on each line, which is why the
        // expected endings contain it.
        const QList<QByteArray> lines = trace.readAll().split('\n');
        QVERIFY(lines.first().endsWith(" - Broadcast sent<<\r"));
        QVERIFY(lines.at(1).contains(" - Response 1: " + kShop1 + "   Server IP: 127.0.0.2<<\r"));
        QVERIFY(lines.at(3).contains(" - Response 3: not an answer   Server IP: 127.0.0.4<<\r"));
        QVERIFY(lines.at(4).endsWith(" - No more responses<<\r"));
        QVERIFY(lines.at(5).endsWith(" - <<\r"));
    }

    void answerMarkedXCountsOnlyInSetupMode_data() {
        QTest::addColumn<bool>("setupMode");
        QTest::newRow("normal") << false;
        QTest::newRow("set-up") << true;
    }
    // In normal mode the X answer is ignored, which leaves SHOP2 as the single server, taken
    // without a list. In set-up mode both count, the list opens and the step picks row 0, which is
    // SHOP1 at 127.0.0.2.
    void answerMarkedXCountsOnlyInSetupMode() {
        QFETCH(bool, setupMode);
        FServers->answer("dbsFoundX:SHOP1`22007~22008#4.42", "127.0.0.2");
        FServers->answer(kShop2, "127.0.0.3");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, "Multiple Database Servers Found."))
                return false;
            STEP_CHECK(part<QListWidget>(dialog, "lbServers")->count() == 2);
            // With true the click on the row also ends the dialog. With false it just selects the
            // row, and btnClose has to be pressed afterwards.
            clickRow(dialog, 0, true);
            return true;
        });
        const Choice choice = run({}, setupMode);
        QCOMPARE(choice.address, setupMode ? "127.0.0.2" : "127.0.0.3");
        // In normal mode the step must stay undone: it waits for the list page, so a completed
        // step would mean that the list was shown.
        QCOMPARE(driver.allStepsDone(), setupMode);
        QCOMPARE(driver.cameOnScreen(), setupMode);
        // Set-up mode writes nothing to the remembered-server file.
        QCOMPARE(QFile::exists(serverFile()), !setupMode);
    }

    // Two servers would normally open the list. The remembered ServerName matches one of them,
    // SHOP2, and that settles the choice.
    void defaultServerIsTakenWithoutTheList() {
        writeServerFile("[Database]\nServerName=SHOP2\n");
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer(kShop2, "127.0.0.3");
        DialogDriver driver;
        const Choice choice = run();
        QCOMPARE(choice.address, "127.0.0.3");
        QCOMPARE(choice.mainPort, 5432);
        QVERIFY(!driver.cameOnScreen());
        QCOMPARE(FBoxes.shown, QStringList());
        QCOMPARE(remembered("ServerName"), "SHOP2");
    }

    // The default name is matched as a part of the answering name, so SHOP1 fits both SHOP1 and
    // SHOP10 and decides nothing. The list opens, and pressing btnClose without a row brings a
    // warning and leaves the dialog open for the second step.
    void ambiguousDefaultShowsTheListAndNeedsARow() {
        // The other server is not asked to unregister here; that has its own test.
        writeServerFile("[Database]\nServerName=SHOP1\nClearAppRegistries=0\n");
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer("dbsFoundD:SHOP10`24007~24008#4.42", "127.0.0.3");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kMultiple))
                return false;
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        driver.then([this](TformFindDatabaseServer& dialog) {
            STEP_CHECK(
                FBoxes.shown ==
                QStringList{"warning: A computer (database server) must be selected to continue."});
            STEP_CHECK(dialog.windowTitle() == QString("Select Data Server"));
            clickRow(dialog, 1, false);
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(choice.address, "127.0.0.3");
        QCOMPARE(choice.name, "SHOP10");
        QCOMPARE(choice.mainPort, 24007);
        // The warning from the first press and the question about the changed server. The size is
        // checked before at(1), which must not be called past the end of the list.
        QCOMPARE(FBoxes.shown.size(), 2);
        QVERIFY(FBoxes.shown.at(1).startsWith(
            "question: Normally this application should connect to server \"SHOP1\" which is not "
            "found\n(or was not selected). A new server called \"SHOP10\" is found (or was "
            "selected).\n\n"));
        QVERIFY(FBoxes.shown.at(1).endsWith("\r\n\r\nDo you want to connect to the new server?"));
    }

    void equalCaptionsKeepRowsAndServersOneToOne() {
        FServers->answer("dbsFoundD:SHOP1`22007~22008#4.42", "127.0.0.2");
        FServers->answer("dbsFoundD:SHOP1`23007~23008#5.0", "127.0.0.2");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kMultiple))
                return false;
            auto* list = part<QListWidget>(dialog, "lbServers");
            STEP_CHECK(list->count() == 2);
            STEP_CHECK(list->item(0)->text() != list->item(1)->text());
            // A click on the empty area shows the check boxes.
            STEP_CHECK(part<QCheckBox>(dialog, "ckSaveDefault")->isHidden());
            QTest::mouseClick(part<QWidget>(dialog, "layoutServerList"), Qt::LeftButton, {},
                              QPoint(2, 2));
            STEP_CHECK(!part<QCheckBox>(dialog, "ckSaveDefault")->isHidden());
            // Both boxes are set before the row is clicked, because that click ends the dialog.
            // They lead to the two values checked at the end: ckSaveDefault to ServerName,
            // ckDoNotClear to ClearAppRegistries=0.
            part<QCheckBox>(dialog, "ckSaveDefault")->setChecked(true);
            part<QCheckBox>(dialog, "ckDoNotClear")->setChecked(true);
            clickRow(dialog, 1, true);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(choice.mainPort, 23007);
        QCOMPARE(choice.version, "5.0");
        // No server was remembered before, so nothing is asked.
        QCOMPARE(FBoxes.shown, QStringList());
        QCOMPARE(remembered("ServerName"), "SHOP1");
        QCOMPARE(remembered("ClearAppRegistries"), "0");
    }

    // The dialog keeps listening while the list is on screen. The first step sends a third answer
    // and the second waits until its row has appeared, since the datagram is handled only after
    // the step has returned to the event loop.
    void lateAnswerAddsItsRowToTheShownList() {
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer(kShop2, "127.0.0.3");
        QUdpSocket lateServer;
        // Binding fixes the sender address of the datagram, which is the address the dialog shows
        // for the server. Port 0 lets the system pick a free port.
        lateServer.bind(QHostAddress("127.0.0.4"), 0);
        DialogDriver driver;
        driver.then([&](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kMultiple))
                return false;
            STEP_CHECK(part<QListWidget>(dialog, "lbServers")->count() == 2);
            lateServer.writeDatagram("dbsFoundD:SHOP3`26007~26008#4.42", QHostAddress::LocalHost,
                                     FAnswerPort);
            return true;
        });
        driver.then([](TformFindDatabaseServer& dialog) {
            auto* list = part<QListWidget>(dialog, "lbServers");
            if (list->count() < 3)
                return false;
            STEP_CHECK(list->item(2)->text() == "SHOP3  (127.0.0.4)");
            clickRow(dialog, 2, true);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(choice.address, "127.0.0.4");
        QCOMPARE(choice.mainPort, 26007);
    }

    // Eleven requests are the first one plus ten retries. Only then does the not-found page come
    // up, and btnAbort leaves it without a choice.
    void nothingHeardGivesElevenRequestsThenTheNotFoundPage() {
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kNotFound))
                return false;
            STEP_CHECK(part<QLabel>(dialog, "labMessage2")
                           ->text()
                           .startsWith("To correct this problem:\r\n1. "));
            // The firewall advice names the Linux way of letting the answers in.
            STEP_CHECK(part<QLabel>(dialog, "labMessage2")
                           ->text()
                           .endsWith("and lets the answers in on UDP port 22010 (for example: sudo "
                                     "ufw allow 22010/udp)"));
            STEP_CHECK(part<QLabel>(dialog, "Label2")->text().contains("sudo ufw allow 22010/udp"));
            STEP_CHECK(part<QListWidget>(dialog, "lbServers")->isHidden());
            STEP_CHECK(part<QPushButton>(dialog, "btnClose")->isHidden());
            QTest::mouseClick(part<QPushButton>(dialog, "btnAbort"), Qt::LeftButton);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(FServers->requestCount(), 11);
        QCOMPARE(choice.address, QString());
        QVERIFY(driver.cameOnScreen());
        // The file may be absent or may exist without a remembered name; either way a search
        // without a result has recorded no server.
        QVERIFY(!QFile::exists(serverFile()) || remembered("LastServerName") == "<none>");
    }

    // Stopping during the first retry leads straight to the not-found page. A double click on the
    // message then reveals the address field and btnClose, which are hidden there at first.
    void stopSearchingThenATypedAddressIsChosen() {
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            // The dialog is parked above the screen, at y = -5000, while the first request waits
            // for answers. Once it has moved, the retry has begun, which makes two requests in
            // all.
            if (dialog.pos().y() == -5000)
                return false;
            STEP_CHECK(dialog.timerClose().interval() == 10000);
            QTest::mouseClick(part<QPushButton>(dialog, "btnStopSearching"), Qt::LeftButton);
            STEP_CHECK(listPageShows(dialog, kNotFound));
            QTest::mouseDClick(part<QLabel>(dialog, "labMessage1"), Qt::LeftButton);
            STEP_CHECK(!part<QLineEdit>(dialog, "edComputerIP")->isHidden());
            STEP_CHECK(!part<QPushButton>(dialog, "btnClose")->isHidden());
            QTest::keyClicks(part<QLineEdit>(dialog, "edComputerIP"), "10.213.0.15");
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        const Choice typed = run();
        QVERIFY(driver.allStepsDone());
        // The retry's datagram may still be under way when run returns, so this compares
        // repeatedly, with events processed in between, until the count fits or the time is up.
        QTRY_COMPARE(FServers->requestCount(), 2);
        QCOMPARE(typed.address, "10.213.0.15");
        // No server has answered, so the typed address doubles as the name and the ports are the
        // defaults 22007 and 22008.
        QCOMPARE(typed.name, "10.213.0.15");
        QCOMPARE(typed.mainPort, 22007);
        QCOMPARE(typed.adminPort, 22008);
        // Chosen, not yet remembered: "ServerIP" is written once a connection to it has
        // opened (the connection tests show it).
        QCOMPARE(remembered("ServerIP"), "<none>");
    }

    void changeOfServerIsAsked_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The file names SHOP1 but only SHOP2 answers, so the user is asked. "No" gives an empty
    // address, yet the new name is remembered in both rows of the test data.
    void changeOfServerIsAsked() {
        QFETCH(bool, yes);
        writeServerFile("[Database]\nLastServerName=SHOP1\n");
        FServers->answer(kShop2, "127.0.0.3");
        FBoxes.answers = {yes};
        const Choice choice = run();
        QCOMPARE(FBoxes.shown.size(), 1);
        QVERIFY(FBoxes.shown.at(0).contains("server \"SHOP1\" which is not found"));
        QVERIFY(FBoxes.shown.at(0).contains("A new server called \"SHOP2\" is found"));
        QCOMPARE(choice.address, yes ? "127.0.0.3" : "");
        QCOMPARE(remembered("LastServerName"), "SHOP2");

        // The file already remembers the new server, so the next run does not ask.
        const Choice next = run();
        // The list of boxes runs on over both runs, so a size still at 1 means that the second run
        // asked nothing. The scripted answer serves the second run's request as well.
        QCOMPARE(FBoxes.shown.size(), 1);
        QCOMPARE(next.address, "127.0.0.3");
    }

    void localServerSettingSkipsTheSearch() {
        writeServerFile("[Database]\nLocalServer=1\nServerIP=10.213.0.199\n");
        const Choice choice = run();
        QCOMPARE(FServers->requestCount(), 0);
        QCOMPARE(choice.address, "127.0.0.1");
        QCOMPARE(choice.name, "127.0.0.1");
        QCOMPARE(choice.mainPort, 22007);
        QCOMPARE(remembered("ServerIP"), "10.213.0.199");
        QCOMPARE(remembered("LastServerName"), "127.0.0.1");
    }

    // Detect-only mode sends one request without retries, takes the first answer even if there are
    // several, and leaves the file unwritten.
    void detectOnlyClosesQuietly() {
        const Choice nothing = run({}, false, true);
        QCOMPARE(nothing.address, QString());
        QCOMPARE(FServers->requestCount(), 1);
        // SHOP2 is scripted ahead of SHOP1, so the expected address shows that the order of
        // arrival decides, not the order of the names.
        FServers->answer(kShop2, "127.0.0.3");
        FServers->answer(kShop1, "127.0.0.2");
        DialogDriver driver;
        const Choice found = run({}, false, true);
        QCOMPARE(found.address, "127.0.0.3");
        QVERIFY(!driver.cameOnScreen());
        QVERIFY(!QFile::exists(serverFile()));
        QCOMPARE(FBoxes.shown, QStringList());
    }

    void sendErrorIsReportedOutsideDetectOnlyMode_data() {
        QTest::addColumn<bool>("detectOnly");
        QTest::newRow("normal") << false;
        QTest::newRow("detect-only") << true;
    }
    // A send error must not end the attempt: the dialog stays on its search page, still parked,
    // and its wait runs on. Normal mode shows one message and then retries; detect-only mode stays
    // silent and ends after its single request.
    void sendErrorIsReportedOutsideDetectOnlyMode() {
        QFETCH(bool, detectOnly);
        DialogDriver driver;
        driver.then([this](TformFindDatabaseServer& dialog) {
            STEP_CHECK(FServers->requestCount() == 1);
            // Linux keeps the errors of undeliverable datagrams from unconnected UDP sockets,
            // so the sending socket reports its error here as it would on its own.
            emit part<QUdpSocket>(dialog, "UDPSend")->errorOccurred(QAbstractSocket::NetworkError);
            STEP_CHECK(dialog.timerClose().interval() == 10000);
            STEP_CHECK(currentPage(dialog) == "tsSearching");
            STEP_CHECK(dialog.pos().y() == -5000);
            // The attempt goes on: its wait ends and the retry is answered.
            FServers->answer(kShop1, "127.0.0.2");
            return true;
        });
        const Choice choice = run({}, false, detectOnly);
        QVERIFY(driver.allStepsDone());
        if (detectOnly) {
            QCOMPARE(FBoxes.shown, QStringList());
            QCOMPARE(FServers->requestCount(), 1);
            QCOMPARE(choice.address, QString());
        } else {
            QCOMPARE(FBoxes.shown,
                     QStringList{"message: The server discovery message could not be sent. This "
                                 "computer must be connected to a network to run it in network "
                                 "mode.\r(:)"});
            QCOMPARE(FServers->requestCount(), 2);
            QCOMPARE(choice.address, "127.0.0.2");
        }
    }

    void searchAgainStartsANewAttempt_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("not-found page") << kNotFound;
        QTest::newRow("list page") << kMultiple;
    }
    void searchAgainStartsANewAttempt() {
        QFETCH(QString, page);
        const bool listPage = page == kMultiple;
        if (listPage) {
            FServers->answer(kShop1, "127.0.0.2");
            FServers->answer(kShop2, "127.0.0.3");
        }
        DialogDriver driver;
        // Two answers open the list page by themselves. The not-found page would take all eleven
        // tries, so an extra step stops the search early.
        if (!listPage) {
            driver.then([](TformFindDatabaseServer& dialog) {
                if (dialog.pos().y() == -5000)
                    return false;
                QTest::mouseClick(part<QPushButton>(dialog, "btnStopSearching"), Qt::LeftButton);
                return true;
            });
        }
        driver.then([&](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, page))
                return false;
            STEP_CHECK(dialog.serverList().count() == (listPage ? 2 : 0));
            // Only SHOP2 answers from now on.
            FServers->clearAnswers();
            FServers->answer(kShop2, "127.0.0.3");
            QTest::mouseClick(part<QPushButton>(dialog, "btnSearchAgain"), Qt::LeftButton);
            // These hold right after the click. An entry or index left from the first attempt
            // would count towards the new one, and SHOP1 could still be chosen although it no
            // longer answers.
            STEP_CHECK(!dialog.messageVisible());
            STEP_CHECK(currentPage(dialog) == "tsSearching");
            STEP_CHECK(part<QProgressBar>(dialog, "ProgressBarRetry")->value() == 10);
            STEP_CHECK(dialog.serverList().isEmpty());
            STEP_CHECK(dialog.serverIndex() == -1);
            STEP_CHECK(part<QListWidget>(dialog, "lbServers")->count() == 0);
            STEP_CHECK(dialog.timerClose().interval() == 10000);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        // One request from "Search Again", after the first attempt (and its retry).
        QCOMPARE(FServers->requestCount(), listPage ? 2 : 3);
        QCOMPARE(choice.address, "127.0.0.3");
        QCOMPARE(choice.name, "SHOP2");
        QCOMPARE(FBoxes.shown, QStringList());
        QCOMPARE(remembered("LastServerName"), "SHOP2");
    }

    // The highlighted row is the selected one: the focus alone marks no row, and the arrow
    // keys select from the first row on, which Connect to Server then takes.
    void theHighlightedRowIsTheOneConnectTakes() {
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer(kShop2, "127.0.0.3");
        QString firstRow;
        DialogDriver driver;
        driver.then([&firstRow](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kMultiple))
                return false;
            auto* list = part<QListWidget>(dialog, "lbServers");
            list->setFocus();
            // setFocus delivers a focus event only if the window is active, which a test run
            // cannot count on, so the event is also sent directly. On focus, Qt's item views make
            // the first row current if none is.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(list, &focusIn);
            // The list lets the row go once it has handled the focus.
            for (int wait = 0; wait < 100 && list->currentRow() != -1; ++wait)
                QTest::qWait(10);
            STEP_CHECK(list->currentRow() == -1);
            STEP_CHECK(dialog.serverIndex() == -1);
            QTest::keyClick(list, Qt::Key_Down);
            STEP_CHECK(list->currentRow() == 0);
            STEP_CHECK(list->currentItem()->isSelected());
            STEP_CHECK(dialog.serverIndex() == 0);
            // The rows come in the order the answers came.
            firstRow = list->item(0)->text();
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        // A caption is the name, two spaces and the address in parentheses. Including the spaces
        // makes the whole name count: "SHOP1  " would not match a row of SHOP10.
        QVERIFY2(firstRow.startsWith(choice.name + "  "), qPrintable(firstRow));
        QCOMPARE(FBoxes.shown, QStringList());
    }

    // On the not-found page a button, reached with the keyboard, opens the field for the
    // server's address with the focus in it; the search page says how long it waits.
    void theKeyboardReachesTheAddressFieldWhenNoServerIsFound() {
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (dialog.pos().y() == -5000)
                return false;
            STEP_CHECK(part<QLabel>(dialog, "labWaitTime")->isVisibleTo(&dialog));
            // The figures belong together: 11 tries of 10 seconds make 110 seconds, given as about
            // 2 minutes.
            STEP_CHECK(part<QLabel>(dialog, "labWaitTime")->text() ==
                       "Each try waits 10 seconds for an answer; after 11 tries (about 2 "
                       "minutes) the search ends. Stop Searching ends it at once.");
            QTest::mouseClick(part<QPushButton>(dialog, "btnStopSearching"), Qt::LeftButton);
            STEP_CHECK(listPageShows(dialog, kNotFound));
            auto* typeAddress = part<QPushButton>(dialog, "btnTypeAddress");
            // isVisibleTo asks whether the button would show if the dialog did, so the result does
            // not depend on the state of the window itself.
            STEP_CHECK(typeAddress->isVisibleTo(&dialog));
            // The policy is a set of bits, so the test is for the Tab bit; a policy that adds
            // focus by mouse click passes too.
            STEP_CHECK(typeAddress->focusPolicy() & Qt::TabFocus);
            typeAddress->setFocus();
            QTest::keyClick(typeAddress, Qt::Key_Space);
            auto* field = part<QLineEdit>(dialog, "edComputerIP");
            STEP_CHECK(field->isVisibleTo(&dialog));
            // The dialog's focus (whether or not the window is active just now).
            STEP_CHECK(dialog.focusWidget() == field);
            QTest::keyClicks(field, "10.213.0.15");
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        const Choice typed = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(typed.address, "10.213.0.15");
    }

    void onlyTheUsersSelectionChoosesARow() {
        FServers->answer(kShop1, "127.0.0.2");
        FServers->answer(kShop2, "127.0.0.3");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!listPageShows(dialog, kMultiple))
                return false;
            // The dialog comes back to the front (Alt+Tab): the list gets the focus again.
            auto* list = part<QListWidget>(dialog, "lbServers");
            QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(list, &focusIn);
            // Focus may make a row current, but that must not count as a choice. With the index
            // still at -1, btnClose gives the warning and the dialog stays open.
            STEP_CHECK(dialog.serverIndex() == -1);
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        driver.then([this](TformFindDatabaseServer& dialog) {
            STEP_CHECK(
                FBoxes.shown ==
                QStringList{"warning: A computer (database server) must be selected to continue."});
            // Choosing with the keyboard is the user's selection too.
            auto* list = part<QListWidget>(dialog, "lbServers");
            // NoUpdate makes row 0 current without selecting it, the state that focus alone
            // produces. The Down key then moves on to row 1 and selects it, hence index 1.
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            QTest::keyClick(list, Qt::Key_Down);
            STEP_CHECK(dialog.serverIndex() == 1);
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(choice.address, "127.0.0.3");
        QCOMPARE(choice.name, "SHOP2");
    }

    // The request of the retry may still be on its way to the answering side when Escape is
    // pressed, so the requests are counted once the dialog has ended: the first attempt's and
    // the retry's, none after Escape.
    void escapeWhileRetryingStopsTheWait() {
        QElapsedTimer sinceEscape;
        DialogDriver driver;
        driver.then([&](TformFindDatabaseServer& dialog) {
            if (dialog.pos().y() == -5000)
                return false;
            QTest::keyClick(&dialog, Qt::Key_Escape);
            STEP_CHECK(listPageShows(dialog, kNotFound));
            sinceEscape.start();
            return true;
        });
        // Five times the (shortened) wait after a request.
        driver.then([&](TformFindDatabaseServer& dialog) {
            // With an interval of 10000 this is 5 * 10000 / 50 = 1000 ms. A wait still running
            // after Escape would have sent further requests in that time or left the page.
            if (sinceEscape.elapsed() < 5 * dialog.timerClose().interval() / 50)
                return false;
            STEP_CHECK(listPageShows(dialog, kNotFound));
            STEP_CHECK(currentPage(dialog) == "tsServerList");
            QTest::mouseClick(part<QPushButton>(dialog, "btnAbort"), Qt::LeftButton);
            return true;
        });
        const Choice choice = run();
        QVERIFY(driver.allStepsDone());
        QCOMPARE(choice.address, QString());
        QCOMPARE(FServers->requestCount(), 2);
    }

    // Another socket holds the answer port without sharing it, so the dialog cannot listen. The
    // exception comes before any request is sent, hence the count of 0.
    void answerPortInUseIsRaised() {
        QUdpSocket squatter;
        QVERIFY(
            squatter.bind(QHostAddress::AnyIPv4, FAnswerPort, QAbstractSocket::DontShareAddress));
        QVERIFY_THROWS_EXCEPTION(Exception, run());
        QCOMPARE(FServers->requestCount(), 0);
    }

    // An ordinary file is set as the configuration root. No folder can be created beneath a file,
    // so the search ends with an exception.
    void dataFolderThatCannotBeCreatedIsRaised() {
        QFile blocker(FDir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", blocker.fileName().toUtf8());
        QVERIFY_THROWS_EXCEPTION(Exception, run());
    }

    // Talks to the responder program instead of the answer script: requests go to a port of its
    // own, while its replies come back on FAnswerPort.
    void realResponderIsFound() {
        const quint16 requestPort = freeUdpPort();
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(requestPort));
        QProcess responder;
        responder.start(HVN_RESPONDER_PATH,
                        {"--listen-address", "127.0.0.1", "--listen-port",
                         QString::number(requestPort), "--reply-port", QString::number(FAnswerPort),
                         "--server-address", "127.0.0.7", "--server-name", "POSHOST", "--main-port",
                         "5433", "--admin-port", "5434"});
        // The responder prints a line once it is listening. Waiting for it keeps the first request
        // from going to a port that nobody has opened yet.
        QVERIFY(responder.waitForReadyRead(10000));
        QVERIFY(responder.readLine().startsWith("listening"));
        const Choice choice = run();
        // Stopped before the comparisons, because a failing one returns from the test at once.
        responder.terminate();
        responder.waitForFinished();
        QCOMPARE(choice.address, "127.0.0.7");
        QCOMPARE(choice.name, "POSHOST");
        QCOMPARE(choice.mainPort, 5433);
        QCOMPARE(choice.adminPort, 5434);
        QCOMPARE(choice.version, "4.42 Build 1");
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class. Without
// it the meta-object, through which Qt Test finds the test slots, would be missing at link time.
HVN_QTEST_MAIN(FindServerTest)
#include "FindServerTest.moc"
