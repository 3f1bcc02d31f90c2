// Connects to the point-of-sale server as the uploader does, through ConnectToDataServer and a
// real broadcast. Broadcasts for real, so it runs only on the test's own network (below).
//
//   hvn_broadcast_probe connect   opens the session and counts the orders; prints
//                                 "result", "address", "port" and "orders" lines
//   hvn_broadcast_probe choose    waits for the list of several servers, prints its headline
//                                 and rows, aborts, and prints the result
//
// Exit code 0 when the case went as it should, 1 when not, 2 when refused.

#include "DBISAMDatabase.h"
#include "DBISAMQuery.h"
#include "DBISAMSession.h"
#include "Exception.h"
#include "FindServer.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QNetworkInterface>
#include <QTimer>
#include <cstdio>

namespace {

// True only inside the test's own namespaces: every address of this host is loopback,
// IPv6 link-local or in the test network 10.213.0.0/24, and there is one of the latter. Anything
// else (the host's own namespace included) refuses.
bool inOwnNetworkNamespace() {
    const auto testNetwork = QHostAddress::parseSubnet(QStringLiteral("10.213.0.0/24"));
    bool onTestNetwork = false;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() ||
            (address.protocol() == QAbstractSocket::IPv6Protocol && address.isLinkLocal()))
            continue;
        if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isInSubnet(testNetwork))
            return false;
        onTestNetwork = true;
    }
    return onTestNetwork;
}

struct Connection {
    bool connected = false;
    QString result;
};

Connection connectSession(TDBISAMSession& session) {
    Connection connection;
    QString name;
    bool isLocal = false;
    connection.connected = ConnectToDataServer(QStringLiteral("HVN"), false, name, session, isLocal,
                                               connection.result, false);
    std::printf("result: %s\n", qPrintable(connection.result));
    return connection;
}

int connectAndQuery() {
    TDBISAMSession session;
    const Connection connection = connectSession(session);
    if (!connection.connected)
        return 1;
    std::printf("address: %s\nport: %d\n", qPrintable(session.RemoteAddress()),
                session.RemotePort());
    TDBISAMDatabase database;
    database.setDatabaseName(QStringLiteral("AppDatabase"));
    database.setRemoteDatabase(QStringLiteral("HVN Data"));
    database.setSessionName(session.SessionName());
    TDBISAMQuery query;
    query.setSessionName(session.SessionName());
    query.setDatabaseName(QStringLiteral("AppDatabase"));
    query.setSQL({QStringLiteral("SELECT count(*) AS \"Orders\" FROM \"Order\"")});
    query.open();
    std::printf("orders: %s\n", qPrintable(query.fieldByName(QStringLiteral("Orders")).asString()));
    return 0;
}

// Watches for the discovery dialog's list page with two rows, prints it and aborts; aborts
// too, and reports it, when the page has not come within the patience.
int chooseAndAbort() {
    constexpr qint64 kPatienceMs = 40000;
    bool listShown = false;
    QElapsedTimer started;
    started.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TformFindDatabaseServer*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            const auto* rows = dialog->findChild<QListWidget*>(QStringLiteral("lbServers"));
            if (dialog->messageVisible() && rows->count() == 2) {
                listShown = true;
                std::printf(
                    "headline: %s\n",
                    qPrintable(dialog->findChild<QLabel*>(QStringLiteral("labMessage1"))->text()));
                for (int i = 0; i < rows->count(); ++i)
                    std::printf("row: %s\n", qPrintable(rows->item(i)->text()));
            } else if (started.elapsed() < kPatienceMs) {
                continue;
            } else {
                std::printf("the list of several servers did not come\n");
            }
            watch.stop();
            dialog->btnAbortClick();
        }
    });
    watch.start(20);
    TDBISAMSession session;
    const Connection connection = connectSession(session);
    return listShown && !connection.connected && !session.Active() ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (!inOwnNetworkNamespace()) {
        std::fprintf(stderr, "broadcast probe: not inside a network namespace of its own\n");
        return 2;
    }
    useDiscoveryDialog();
    MessageBoxes::setHandler([](const MessageBoxes::Request& request) {
        std::printf("message box: %s\n", qPrintable(request.text));
        return request.yesNo ? MessageBoxes::Answer::No : MessageBoxes::Answer::Ok;
    });
    const QString mode = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        if (mode == QLatin1String("connect"))
            return connectAndQuery();
        if (mode == QLatin1String("choose"))
            return chooseAndAbort();
    } catch (const Exception& error) {
        std::printf("error: %s\n", qPrintable(error.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: hvn_broadcast_probe connect|choose\n");
    return 2;
}
