// Stand-in for the discovery responder of a point-of-sale database server: answers the
// discovery request of one application with the server's name, ports and version.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTextStream>
#include <QUdpSocket>
#include <cstdio>

namespace {

// After parsing, ninthCharacter holds one character or none, and a null serverAddress means that
// answers leave from the receiving socket.
struct Options {
    QHostAddress listenAddress;
    quint16 listenPort = 0;
    QString appCode;
    QString ninthCharacter;
    QString serverName;
    quint16 mainPort = 0;
    quint16 adminPort = 0;
    QString version;
    quint16 replyPort = 0;
    QHostAddress serverAddress;
};

QByteArray answerFor(const Options& options) {
    return (QStringLiteral("dbsFound") + options.ninthCharacter + u':' + options.serverName + u'`' +
            QString::number(options.mainPort) + u'~' + QString::number(options.adminPort) + u'#' +
            options.version)
        .toLatin1();
}

// Writes nPort even when it returns false, cut to 16 bits: 65536 stores 0 and fails the range
// test. Use the value only after true. Empty text, letters and negative numbers fail through ok; 0
// is accepted.
bool readPort(const QString& sText, quint16& nPort) {
    bool ok = false;
    const uint value = sText.toUInt(&ok, 10);
    nPort = quint16(value);
    return ok && value <= 65535;
}

// Does not return, so code after a failed check never runs and callers need no return of their
// own. std::exit skips the destructors of locals on the stack.
void fail(const QString& sMessage) {
    std::fprintf(stderr, "hvn_responder: %s\n", qPrintable(sMessage));
    std::exit(2);
}

Options parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Answers \"Helloooo dbserver:<code>\" with "
                                     "\"dbsFound<c>:<name>`<port>~<admin>#<version>\".");
    parser.addHelpOption();
    const QCommandLineOption listenAddress("listen-address", "Address to receive requests on.",
                                           "address", "0.0.0.0");
    const QCommandLineOption listenPort("listen-port", "Port to receive requests on.", "port",
                                        "22009");
    const QCommandLineOption appCode("app-code", "Application code to answer for.", "code", "HVN");
    const QCommandLineOption ninth("ninth",
                                   "Character after \"dbsFound\" (\"X\": no data for the "
                                   "program; empty: none).",
                                   "char", "D");
    const QCommandLineOption serverName("server-name", "Server name (default: host name).", "name");
    const QCommandLineOption mainPort("main-port", "Database session port.", "port", "22007");
    const QCommandLineOption adminPort("admin-port", "Admin port.", "port", "22008");
    const QCommandLineOption version("server-version", "Version text.", "text", "4.42 Build 1");
    const QCommandLineOption replyPort("reply-port", "Port of the requester to answer to.", "port",
                                       "22010");
    const QCommandLineOption serverAddress(
        "server-address",
        "Address the database server listens on; answers are sent from it "
        "(default: from the receiving socket).",
        "address");
    parser.addOptions({listenAddress, listenPort, appCode, ninth, serverName, mainPort, adminPort,
                       version, replyPort, serverAddress});
    parser.process(app);

    Options options;
    // Takes only a literal IP address; a host name is not resolved and ends the program here.
    if (!options.listenAddress.setAddress(parser.value(listenAddress)))
        fail("invalid --listen-address");
    if (!readPort(parser.value(listenPort), options.listenPort) ||
        !readPort(parser.value(mainPort), options.mainPort) ||
        !readPort(parser.value(adminPort), options.adminPort) ||
        !readPort(parser.value(replyPort), options.replyPort))
        fail("invalid port");
    if (parser.value(ninth).size() > 1)
        fail("--ninth takes one character or none");
    options.appCode = parser.value(appCode);
    options.ninthCharacter = parser.value(ninth);
    // Tests whether the option was given, not whether it is empty, so an explicitly empty name is
    // kept and the host name is used only without the option.
    options.serverName =
        parser.isSet(serverName) ? parser.value(serverName) : QHostInfo::localHostName();
    options.version = parser.value(version);
    // Without the option the address stays null, which main takes as the sign to answer from the
    // listener.
    if (parser.isSet(serverAddress) &&
        !options.serverAddress.setAddress(parser.value(serverAddress)))
        fail("invalid --server-address");
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    app.setApplicationName("hvn_responder");
    const Options options = parseOptions(app);

    QUdpSocket listener;
    if (!listener.bind(options.listenAddress, options.listenPort))
        fail("cannot listen: " + listener.errorString());
    QUdpSocket sender;
    // Answers sent from the listener carry the listen port as their source port. The separate
    // socket replaces it only when a server address was given.
    QUdpSocket* replySocket = &listener;
    if (!options.serverAddress.isNull()) {
        // Port 0 lets the system pick a free source port, since only the address is prescribed.
        if (!sender.bind(options.serverAddress, 0))
            fail("cannot bind the server address: " + sender.errorString());
        replySocket = &sender;
    }

    // Requests are compared as whole datagrams. With the default code, "Helloooo dbserver:HVN" and
    // the bare "Helloooo dbserver" are answered, while another code or one trailing byte makes the
    // request be ignored.
    const QByteArray request = ("Helloooo dbserver:" + options.appCode).toLatin1();
    const QByteArray requestForAll = "Helloooo dbserver";
    // Built once, because nothing in it changes while the program runs.
    const QByteArray answer = answerFor(options);
    QTextStream out(stdout);
    // Capturing by reference works because exec below runs in this same frame, so the sockets and
    // byte arrays outlive every call.
    QObject::connect(&listener, &QUdpSocket::readyRead, [&] {
        // Several datagrams may wait behind one signal, and readyRead is not emitted again while
        // one is left unread, so the queue is drained here.
        while (listener.hasPendingDatagrams()) {
            // Reads at most 8192 bytes; the rest of a longer datagram is dropped.
            const QNetworkDatagram datagram = listener.receiveDatagram(8192);
            if (!datagram.isValid())
                break;
            if (datagram.data() != request && datagram.data() != requestForAll)
                continue;
            // Reduces an IPv4-mapped IPv6 sender to its plain IPv4 form, which an IPv4 reply
            // socket can send to.
            const QHostAddress requester(datagram.senderAddress().toIPv4Address());
            // Goes to the configured reply port, 22010 by default, and not to the port the request
            // came from, so the requester has to be listening there.
            replySocket->writeDatagram(answer, requester, options.replyPort);
            out << "answered " << requester.toString() << Qt::endl;
        }
    });
    // Asks the socket for its port instead of repeating the option, so the line shows the real one
    // when --listen-port is 0.
    out << "listening " << listener.localAddress().toString() << ':' << listener.localPort()
        << Qt::endl;
    return app.exec();
}
