/*
 * Runs FindDataServer against UDP sockets on loopback and checks which server it settles on. Each
 * row scripts the answers and the remembered-server file. Two environment variables then point the
 * search at the test's sockets, and a log callback collects what would otherwise be asked. The
 * order matters: the sockets must be bound before their port can be put into the environment, and
 * both must be done before the search starts.
 */
#include "ConnectToDataServer.h"
#include "DataFolder.h"
#include "RememberedServerFile.h"
#include "TempUserDirs.h"
#include "WaitTimer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

namespace {

// The two main ports differ, so the port that comes back also shows which answer was taken.
const QByteArray kShop1 = "dbsFoundD:SHOP1`22007~22008#4.42 Build 1";
const QByteArray kShop2 = "dbsFoundD:SHOP2`5432~5433#4.42 Build 1";

// Database servers on loopback: every request to requestPort() is answered with each
// scripted answer, each from its own loopback address, to the configured answer port.
class ServersOnLoopback : public QObject {
public:
    ServersOnLoopback(quint16 answerPort, const QList<std::pair<QByteArray, QString>>& answers)
        : FAnswers(answers) {
        // Port 0 lets the system pick a free port, which requestPort() reads back afterwards.
        FRequests.bind(QHostAddress::LocalHost, 0);
        for (const auto& [answer, source] : FAnswers) {
            // QUdpSocket can be neither copied nor moved, so the growing vector holds pointers.
            auto& sender = FSenders.emplace_back(std::make_unique<QUdpSocket>());
            // The search sees this source address, and the expected addresses of the rows rest on
            // it.
            sender->bind(QHostAddress(source), 0);
        }
        // Runs only while this thread processes events, so the answers go out during the search's
        // own waiting.
        connect(&FRequests, &QUdpSocket::readyRead, this, [this, answerPort] {
            while (FRequests.hasPendingDatagrams()) {
                // Takes the request off the queue; without this, hasPendingDatagrams() would stay
                // true and the loop would not end.
                FRequests.receiveDatagram();
                for (size_t i = 0; i < FSenders.size(); ++i)
                    FSenders[i]->writeDatagram(FAnswers[qsizetype(i)].first,
                                               QHostAddress::LocalHost, answerPort);
            }
        });
    }
    quint16 requestPort() const { return FRequests.localPort(); }

private:
    QList<std::pair<QByteArray, QString>> FAnswers;
    QUdpSocket FRequests;
    std::vector<std::unique_ptr<QUdpSocket>> FSenders;
};

} // namespace

// The choice of server without a window: rules instead of questions, every decision logged.
class ServerSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WaitTimer::setTimeScale(0.02); }

    // Qt Test calls this slot for the rows of the test of the same name. An empty address means
    // that no server may be chosen, and the main port of such a row is not compared.
    void choosesByRulesAndLogsWhatAPersonWouldBeAsked_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QByteArray>("rememberedFile");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("mainPort");
        QTest::addColumn<QStringList>("logged");

        QTest::newRow("one server")
            << QList<QByteArray>{kShop2} << QByteArray() << "127.0.0.2" << 5432 << QStringList();
        QTest::newRow("several, none remembered")
            << QList<QByteArray>{kShop1, kShop2} << QByteArray() << QString() << 0
            << QStringList{"Database server found: SHOP1  (127.0.0.2)",
                           "Database server found: SHOP2  (127.0.0.3)",
                           "Several database servers answered and none is chosen. To choose one, "
                           "set \"ServerName\" in section [Database] of %1 to its name (one of: "
                           "SHOP1, SHOP2), or \"ServerIP\" to its address."};
        QTest::newRow("several, the default remembered")
            << QList<QByteArray>{kShop1, kShop2} << QByteArray("[Database]\nServerName=SHOP2\n")
            << "127.0.0.3" << 5432 << QStringList();
        QTest::newRow("another server than the last")
            << QList<QByteArray>{kShop2} << QByteArray("[Database]\nLastServerName=SHOP1\n")
            << "127.0.0.2" << 5432
            << QStringList{"The database server \"SHOP1\" was not found; connecting to the new "
                           "server \"SHOP2\"."};
        QTest::newRow("none") << QList<QByteArray>() << QByteArray() << QString() << 0
                              << QStringList{"A Database Server cannot be found on this network."};
        QTest::newRow("a typed address, no search")
            << QList<QByteArray>{kShop1} << QByteArray("[Database]\nServerIP=10.213.0.9\n")
            << "10.213.0.9" << 22007 << QStringList();
    }

    void choosesByRulesAndLogsWhatAPersonWouldBeAsked() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QByteArray, rememberedFile);
        QFETCH(QString, address);
        QFETCH(int, mainPort);
        QFETCH(QStringList, logged);

        TempUserDirs dirs;
        const QString fileName = discoveryDataFolder("HVN") + "/HVNDS.ini";
        // A row with no content gets no file, so it tests a missing file rather than an empty one.
        if (!rememberedFile.isEmpty()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rememberedFile);
        }
        QList<std::pair<QByteArray, QString>> script;
        for (int i = 0; i < answers.size(); ++i)
            script.append({answers[i], QStringLiteral("127.0.0.%1").arg(i + 2)});
        // Must be set before the run; Qt returns 0 when the variable is absent or no number.
        const quint16 answerPort = quint16(qEnvironmentVariableIntValue("HVN_TEST_ANSWER_PORT"));
        ServersOnLoopback servers(answerPort, script);
        qputenv("HVN_DISCOVERY_TARGET", "127.0.0.1:" + QByteArray::number(servers.requestPort()));
        qputenv("HVN_DISCOVERY_ANSWER_PORT", QByteArray::number(answerPort));
        QStringList lines;
        setDiscoveryLog([&lines](const QString& sText) { lines << sText; });

        QString name, version, chosenAddress;
        int chosenMainPort = 0, adminPort = 0;
        FindDataServer("HVN", false, name, version, chosenMainPort, adminPort, false,
                       chosenAddress);

        // Comes before the first QCOMPARE, which returns from the function on failure and would
        // leave the callback with a reference to the destroyed list.
        setDiscoveryLog({});
        QCOMPARE(chosenAddress, address);
        if (!address.isEmpty())
            QCOMPARE(chosenMainPort, mainPort);
        // The file's path is known only at run time, so the rows carry %1 in its place.
        logged.replaceInStrings(QStringLiteral("%1"), fileName);
        QCOMPARE(lines, logged);
        // Only servers found by the search have 127.* addresses here. A new object reads the file,
        // so the name must have reached the disk.
        if (address.startsWith("127."))
            QCOMPARE(RememberedServerFile(fileName).text("LastServerName"), name);
    }
};

// Supplies the QCoreApplication that socket notifications need, without requiring a display.
QTEST_GUILESS_MAIN(ServerSelectionTest)
#include "ServerSelectionTest.moc"
