#include "DBISAMSession.h"
#include "DataFolder.h"
#include "DiscoveryTestSupport.h"
#include "Exception.h"
#include "FindServer.h"
#include "PosServerTestSupport.h"
#include "QtTestMain.h"
#include "RememberedServerFile.h"
#include "TcpRelay.h"
#include "WaitTimer.h"
#include "Workstation.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <optional>

namespace {

// Reads as superuser, so it works while the application login's right is revoked. Nothing here
// clears the table, so the tests compare the count before and after instead of expecting a fixed
// number.
QString unregistrationCount() {
    return PosServerTest::superuserValue(
        "HVN System Data", "SELECT count(*) FROM \"AppUnregistrations\" WHERE \"Code\" = 'HVN'");
}

// Takes the right to run "UnRegApp" from its login while it lives, unless given back sooner.
class UnregistrationRightRevoked {
public:
    UnregistrationRightRevoked() {
        PosServerTest::superuserExec(
            "HVN System Data", "REVOKE EXECUTE ON FUNCTION \"UnRegApp\"(varchar) FROM \"SUser\"");
    }
    // An exception escaping a destructor would end the test program, so a failure is only logged.
    // After an earlier restore() this grants the right a second time, which PostgreSQL accepts
    // without a change.
    ~UnregistrationRightRevoked() {
        try {
            restore();
        } catch (const std::exception& error) {
            qCritical("The right to run UnRegApp could not be given back: %s", error.what());
        }
    }
    void restore() {
        PosServerTest::superuserExec(
            "HVN System Data", "GRANT EXECUTE ON FUNCTION \"UnRegApp\"(varchar) TO \"SUser\"");
    }
};

// A loopback TCP port on which nothing listens.
quint16 closedTcpPort() {
    // Port 0 lets the system pick a free port. The listening socket closes when probe goes out of
    // scope, after the port number has been read, so a later connection to that port finds no
    // listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Builds the datagram with which a server announces itself; the second port is always one above
// the first. For example, "SHOP1" and 22007 give "dbsFoundD:SHOP1`22007~22008#4.42 Build 1", from
// which discovery reads SHOP1 as the name and 22007 as the main port.
QByteArray answerFor(const QString& sName, int nPort) {
    return QStringLiteral("dbsFoundD:%1`%2~%3#4.42 Build 1")
        .arg(sName)
        .arg(nPort)
        .arg(nPort + 1)
        .toLatin1();
}

} // namespace

// ConnectToDataServer and the unregistration against the stand-in point-of-sale server.
class ConnectToDataServerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    quint16 FAnswerPort = 0;
    std::unique_ptr<AnswerScript> FServers;
    RecordingBoxes FBoxes;

    // Opening with WriteOnly empties the file, so each call replaces what init() or an earlier
    // call wrote. The extra lines follow the password line and so belong to the same [Database]
    // section; each must bring its own line end.
    void writeServerFile(const QByteArray& extraLines) {
        QFile file(discoveryDataFolder("HVN") + "/HVNDS.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Database]\nRemoteLoginPassword=" + PosServerTest::password().toUtf8() + "\n" +
                   extraLines);
    }

    struct Outcome {
        bool connected = false;
        QString name;
        bool isLocal = false;
        QString result;
    };
    // The name is both input and output: sName seeds it, and ConnectToDataServer may overwrite it
    // with the name or address it settled on. Tests can therefore check the name even when the
    // connection failed.
    Outcome connectSession(TDBISAMSession& session, bool boSetupMode = false,
                           bool boDetectOnly = false, const QString& sName = {}) {
        Outcome outcome;
        outcome.name = sName;
        outcome.connected = ConnectToDataServer("HVN", boSetupMode, outcome.name, session,
                                                outcome.isLocal, outcome.result, boDetectOnly);
        return outcome;
    }

private slots:
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        FAnswerPort = freeUdpPort();
        // The order matters from here on: the script needs the answer port, useLoopbackDiscovery()
        // needs the port the script is bound to, and the server file can be written only once the
        // configuration home points at the temporary folder.
        FServers = std::make_unique<AnswerScript>(FAnswerPort);
        useLoopbackDiscovery(FDir->path(), *FServers, FBoxes);
        writeServerFile({});
    }

    void cleanup() {
        // The failures are taken out and the shared list emptied first, so that they cannot count
        // against the next test. The comparison comes last because a failing QCOMPARE returns at
        // once and would skip the resets.
        const QStringList failures = std::exchange(gStepFailures, {});
        MessageBoxes::setHandler({});
        FServers.reset();
        FDir.reset();
        QCOMPARE(failures, QStringList());
    }

    void connectsToTheFoundServer_data() {
        QTest::addColumn<bool>("setupMode");
        QTest::addColumn<QString>("sessionName");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("keptName");
        // The two rows cover both choices made for the session: set-up mode selects the login
        // user, and a session without a name is given "AppSession" while an existing name is kept.
        QTest::newRow("application user, unnamed session") << false << QString() << "HVN User"
                                                           << "AppSession";
        QTest::newRow("set-up user, named session") << true << "RemoteSession"
                                                    << "SUser"
                                                    << "RemoteSession";
    }
    void connectsToTheFoundServer() {
        QFETCH(bool, setupMode);
        QFETCH(QString, sessionName);
        QFETCH(QString, user);
        QFETCH(QString, keptName);
        FServers->answer(answerFor("POSHOST", PosServerTest::port()), "127.0.0.1");
        TDBISAMSession session;
        session.setSessionName(sessionName);
        const Outcome outcome = connectSession(session, setupMode);
        QCOMPARE(outcome.result, "Connected to POSHOST");
        QVERIFY(outcome.connected);
        QCOMPARE(outcome.name, "POSHOST");
        QVERIFY(!outcome.isLocal);
        QVERIFY(session.Active());
        QCOMPARE(session.RemoteAddress(), "127.0.0.1");
        QCOMPARE(session.RemotePort(), PosServerTest::port());
        QCOMPARE(session.RemoteUser(), user);
        QCOMPARE(session.SessionType(), stRemote);
        QVERIFY(!session.RemoteEncryption());
        QCOMPARE(session.RemoteEncryptionPassword(), "kawmel7354");
        QVERIFY(session.RemotePing());
        QVERIFY(session.KeepConnections());
        QCOMPARE(session.SessionName(), keptName);
    }

    void givingUpLeavesAnOpenSessionClosed() {
        FServers->answer(answerFor("POSHOST", PosServerTest::port()), "127.0.0.1");
        TDBISAMSession session;
        QVERIFY(connectSession(session).connected);
        // The new script is built while the old one still holds its port, so it gets a different
        // one and the target variable must be set again. It has no answers, so the second search
        // finds nothing, and the session opened before must end up closed.
        FServers = std::make_unique<AnswerScript>(FAnswerPort);
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(FServers->port()));
        const Outcome outcome = connectSession(session, false, true);
        QVERIFY(!outcome.connected);
        QCOMPARE(outcome.result, "No Data Servers were selected.");
        QVERIFY(!session.Active());
    }

    void loginErrorBecomesTheResultText() {
        // The file now holds two RemoteLoginPassword lines, the valid one and then this one; the
        // test relies on the later line taking effect.
        writeServerFile("RemoteLoginPassword=not-the-password\n");
        FServers->answer(answerFor("POSHOST", PosServerTest::port()), "127.0.0.1");
        TDBISAMSession session;
        const Outcome outcome = connectSession(session);
        QVERIFY(!outcome.connected);
        QVERIFY(!session.Active());
        QVERIFY2(outcome.result.contains("password", Qt::CaseInsensitive),
                 qPrintable(outcome.result));
    }

    // The address is typed on the not-found page. A server under the fixed port of typed
    // addresses is a relay to the stand-in server on a loopback address of its own, typed in
    // its IPv6 form (an address typed as 127... is never remembered).
    void typedAddressIsRememberedOnlyOnceConnected_data() {
        QTest::addColumn<bool>("serverBehind");
        QTest::addColumn<QByteArray>("loginPassword");
        QTest::newRow("nothing behind it") << false << PosServerTest::password().toUtf8();
        QTest::newRow("wrong password") << true << QByteArray("not-the-password");
        QTest::newRow("connects") << true << PosServerTest::password().toUtf8();
    }
    void typedAddressIsRememberedOnlyOnceConnected() {
        QFETCH(bool, serverBehind);
        QFETCH(QByteArray, loginPassword);
        QFile file(discoveryDataFolder("HVN") + "/HVNDS.ini");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Database]\nRemoteLoginPassword=" + loginPassword + "\n");
        file.close();
        // Held in an optional so that one row can drop the relay before connecting. Its address
        // must be read before that, which is why typed is built first: the address stays well
        // formed but nothing listens behind it.
        std::optional<TcpRelay> relay(std::in_place, 22007, quint16(PosServerTest::port()));
        QVERIFY(relay->listening());
        const QString typed = "::ffff:" + relay->address();
        if (!serverBehind)
            relay.reset();
        const auto remembered = [] {
            return RememberedServerFile(discoveryDataFolder("HVN") + "/HVNDS.ini")
                .text("ServerIP", "<none>");
        };

        DialogDriver driver;
        driver.then([&typed](TformFindDatabaseServer& dialog) {
            // A step that returns false stays first in the queue and is tried again on the
            // driver's next tick. This one waits until the dialog has left the off-screen position
            // y = -5000 before it sends clicks and keys.
            if (dialog.pos().y() == -5000)
                return false;
            QTest::mouseClick(part<QPushButton>(dialog, "btnStopSearching"), Qt::LeftButton);
            QTest::mouseDClick(part<QLabel>(dialog, "labMessage1"), Qt::LeftButton);
            QTest::keyClicks(part<QLineEdit>(dialog, "edComputerIP"), typed);
            QTest::mouseClick(part<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
            return true;
        });
        TDBISAMSession session;
        const Outcome outcome = connectSession(session);
        QVERIFY(driver.allStepsDone());
        // True only for the "connects" row; the other two lack either the server or the right
        // password.
        const bool connects = serverBehind && loginPassword == PosServerTest::password().toUtf8();
        QVERIFY2(outcome.connected == connects, qPrintable(outcome.result));
        QCOMPARE(outcome.name, typed);
        QCOMPARE(remembered(), connects ? typed : QStringLiteral("<none>"));
        if (!connects)
            return;

        // The next connection goes to the remembered address without a search.
        const int requests = FServers->requestCount();
        // The session is still open from the first connection, so it is closed to make the second
        // call connect anew. An unchanged request count then proves that no search datagram was
        // sent.
        session.setActive(false);
        const Outcome again = connectSession(session);
        QVERIFY2(again.connected, qPrintable(again.result));
        QCOMPARE(again.name, typed);
        QCOMPARE(FServers->requestCount(), requests);
    }

    void localServerNamesAreRecognised_data() {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<bool>("local");
        QTest::newRow("LocalHost") << "LocalHost" << true;
        // Differs from the row above only in case, which shows that the comparison with
        // "LocalHost" is case-sensitive.
        QTest::newRow("localhost") << "localhost" << false;
        QTest::newRow("loopback prefix") << "127.0.0.1" << true;
        QTest::newRow("this computer") << GetWorkstationName() << true;
        QTest::newRow("another computer") << "POSHOST" << false;
    }
    void localServerNamesAreRecognised() {
        QFETCH(QString, serverName);
        QFETCH(bool, local);
        FServers->answer(answerFor(serverName, PosServerTest::port()), "127.0.0.1");
        TDBISAMSession session;
        const Outcome outcome = connectSession(session);
        QVERIFY2(outcome.connected, qPrintable(outcome.result));
        QCOMPARE(outcome.name, serverName);
        QCOMPARE(outcome.isLocal, local);
    }

    void rememberedLocalServerIsUsedWithoutASearch_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("nameIn");
        // The two rows reach the local server by different ways: a setting in the file with no
        // name passed in, or the name "LocalHost" passed in with no such setting.
        QTest::newRow("LocalServer=1") << QByteArray("LocalServer=1\n") << QString();
        QTest::newRow("LocalHost given") << QByteArray() << "LocalHost";
    }
    void rememberedLocalServerIsUsedWithoutASearch() {
        QFETCH(QByteArray, file);
        QFETCH(QString, nameIn);
        writeServerFile(file);
        TDBISAMSession session;
        const Outcome outcome = connectSession(session, false, false, nameIn);
        // Whether the connection succeeded is deliberately left unchecked: the test looks only at
        // where the session was pointed, the fixed port 22007 on loopback, and at the absence of
        // any search request.
        QCOMPARE(outcome.name, "127.0.0.1");
        QVERIFY(outcome.isLocal);
        QCOMPARE(session.RemoteAddress(), "127.0.0.1");
        QCOMPARE(session.RemotePort(), 22007);
        QCOMPARE(FServers->requestCount(), 0);
    }

    void otherServersAreUnregistered_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<bool>("tickDoNotClear");
        QTest::addColumn<int>("calls");
        const QByteArray remembered = "LastServerName=SHOP1\n";
        // Only this row expects a call. Each later row changes one thing that prevents it: the
        // setting in the file, the tick box in the dialog, a reserved name for the other server,
        // or no LastServerName from an earlier run.
        QTest::newRow("cleared") << remembered << "SHOP2" << false << 1;
        QTest::newRow("ClearAppRegistries=0") << remembered + "ClearAppRegistries=0\n"
                                              << "SHOP2" << false << 0;
        QTest::newRow("do not clear ticked now") << remembered << "SHOP2" << true << 0;
        QTest::newRow("reserved name") << remembered << "hvnSupport" << false << 0;
        QTest::newRow("first run") << QByteArray() << "SHOP2" << false << 0;
    }
    void otherServersAreUnregistered() {
        QFETCH(QByteArray, file);
        QFETCH(QString, otherName);
        QFETCH(bool, tickDoNotClear);
        QFETCH(int, calls);
        writeServerFile(file);
        FServers->answer(answerFor("SHOP1", 22007), "127.0.0.2");
        FServers->answer(answerFor(otherName, PosServerTest::port()), "127.0.0.1");
        DialogDriver driver;
        driver.then([tickDoNotClear](TformFindDatabaseServer& dialog) {
            if (!dialog.messageVisible())
                return false;
            if (tickDoNotClear) {
                QTest::mouseClick(part<QWidget>(dialog, "layoutServerList"), Qt::LeftButton, {},
                                  QPoint(2, 2));
                part<QCheckBox>(dialog, "ckDoNotClear")->setChecked(true);
            }
            // Double-clicking row 0 chooses SHOP1, the first answer scripted; the other entry is
            // then the one to be unregistered.
            clickRow(dialog, 0, true);
            return true;
        });
        const int before = unregistrationCount().toInt();
        QString name, version, address;
        int mainPort = 0, adminPort = 0;
        // Called directly instead of through connectSession(), so that no login to SHOP1 is
        // attempted after the choice.
        FindDataServer("HVN", false, name, version, mainPort, adminPort, false, address);
        QCOMPARE(address, "127.0.0.2");
        QCOMPARE(name, "SHOP1");
        QCOMPARE(mainPort, 22007);
        // In the "cleared" row the count rises by one, for the other server alone; in the
        // remaining rows it must not move.
        QCOMPARE(unregistrationCount().toInt(), before + calls);
        QCOMPARE(FBoxes.shown, QStringList());
    }

    void failingUnregistrationIsWarnedAndTheRestGoOn() {
        writeServerFile("LastServerName=SHOP1\n");
        for (const char* name : {"SHOP1", "SHOP2", "SHOP3"})
            FServers->answer(answerFor(name, PosServerTest::port()), "127.0.0.1");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!dialog.messageVisible())
                return false;
            STEP_CHECK(part<QListWidget>(dialog, "lbServers")->count() == 3);
            clickRow(dialog, 0, true);
            return true;
        });
        UnregistrationRightRevoked revoked;
        // SHOP2's call fails; the right is back before SHOP3's.
        MessageBoxes::setHandler([this, &revoked](const MessageBoxes::Request& request) {
            // The warning box appears between the two calls, which makes it the moment to give the
            // right back. The box is still passed on to FBoxes, so the checks below can count it
            // and read its text.
            revoked.restore();
            return FBoxes.answer(request);
        });
        const int before = unregistrationCount().toInt();
        TDBISAMSession session;
        const Outcome outcome = connectSession(session);
        QCOMPARE(FBoxes.shown.size(), 1);
        QVERIFY2(FBoxes.shown.at(0).startsWith("warning: "), qPrintable(FBoxes.shown.at(0)));
        QVERIFY2(FBoxes.shown.at(0).contains("permission denied for function UnRegApp"),
                 qPrintable(FBoxes.shown.at(0)));
        // Two servers were not chosen, but only SHOP3's call succeeded, so the count rises by one
        // and not by two.
        QCOMPARE(unregistrationCount().toInt(), before + 1);
        QCOMPARE(outcome.result, "Connected to SHOP1");
        QVERIFY(outcome.connected);
        QVERIFY(session.Active());
    }

    void unreachableServerForUnregistrationEndsTheChoice() {
        writeServerFile("LastServerName=SHOP1\n");
        FServers->answer(answerFor("SHOP1", PosServerTest::port()), "127.0.0.1");
        // SHOP2 is listed like any other server, but the unregistration call cannot reach it.
        // Unlike a call that the server refuses, which only brings a warning, this makes the whole
        // connection attempt fail although SHOP1 itself is reachable.
        FServers->answer(answerFor("SHOP2", closedTcpPort()), "127.0.0.1");
        DialogDriver driver;
        driver.then([](TformFindDatabaseServer& dialog) {
            if (!dialog.messageVisible())
                return false;
            clickRow(dialog, 0, true);
            return true;
        });
        TDBISAMSession session;
        const Outcome outcome = connectSession(session);
        QVERIFY(!outcome.connected);
        QVERIFY(!outcome.result.isEmpty());
        // This text is the result when no server was chosen. Ruling it out shows that the attempt
        // ended with an error of its own and not as a plain abort of the dialog.
        QVERIFY(outcome.result != "No Data Servers were selected.");
        QVERIFY(!session.Active());
    }
};

HVN_QTEST_MAIN(ConnectToDataServerTest)
#include "ConnectToDataServerTest.moc"
