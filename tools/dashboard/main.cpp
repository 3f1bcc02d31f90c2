// The reference dashboard service: the HTTPS peer of the uploader in tests and the demo.
#include "DashboardServer.h"
#include "ServiceConfig.h"
#include "UploadStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QTextStream>
#include <exception>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// QSslKey must be told the algorithm and comes out null when the PEM data does not fit it, so both
// are tried in turn: an EC key fails the first round and loads in the second.
QSslKey readKey(const QString& path) {
    const QByteArray pem = readFile(path);
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        QSslKey key(pem, algorithm, QSsl::Pem);
        if (!key.isNull())
            return key;
    }
    throw std::runtime_error("no RSA or EC private key in " + path.toStdString());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reference dashboard service over HTTPS"));
    parser.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Listen address."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Listen port."),
                                        QStringLiteral("port"), QStringLiteral("22143"));
    const QCommandLineOption certOption(QStringLiteral("cert"),
                                        QStringLiteral("Server certificate chain (PEM)."),
                                        QStringLiteral("file"));
    const QCommandLineOption keyOption(
        QStringLiteral("key"), QStringLiteral("Server private key (PEM)."), QStringLiteral("file"));
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Stores and passwords (JSON)."),
                                          QStringLiteral("file"));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("SQLite file of the uploads."),
                                            QStringLiteral("file"));
    parser.addOptions(
        {addressOption, portOption, certOption, keyOption, configOption, databaseOption});
    // Ends the process itself on --help or an unknown option, so the code below sees only a
    // command line that parsed.
    parser.process(app);

    QTextStream err(stderr);
    // The address and port have defaults, these four do not. The first one missing ends the
    // program with status 2, which tells a usage error from the status 1 of a failed start.
    for (const QCommandLineOption& required :
         {certOption, keyOption, configOption, databaseOption}) {
        if (!parser.isSet(required)) {
            err << "missing --" << required.names().first() << Qt::endl;
            return 2;
        }
    }
    try {
        // Data without a readable certificate gives an empty list, not an error, hence the check
        // that follows.
        const QList<QSslCertificate> chain =
            QSslCertificate::fromData(readFile(parser.value(certOption)));
        if (chain.isEmpty())
            throw std::runtime_error("no certificate in " + parser.value(certOption).toStdString());
        const QSslKey key = readKey(parser.value(keyOption));
        // Must be declared before the server, which keeps a reference to it: locals are destroyed
        // in reverse order, so the server goes first.
        UploadStore store(parser.value(databaseOption));
        DashboardServer server(ServiceConfig::load(parser.value(configOption)), store);
        // This is a copy of the default configuration; the changes below reach only the server it
        // is handed to.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(chain);
        tls.setPrivateKey(key);
        // Clients are not asked for a certificate of their own.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        // Has to come before listen, which sets up a TLS or a plain server depending on whether a
        // configuration was given.
        server.sslSetup(tls);
        const QHostAddress address(parser.value(addressOption));
        // Returns the port actually bound, or 0 on failure. A requested port of 0 lets the system
        // choose, and the line printed below then shows the choice.
        const quint16 port = server.listen(address, parser.value(portOption).toUShort());
        if (port == 0)
            throw std::runtime_error("cannot listen on " +
                                     parser.value(addressOption).toStdString() + ":" +
                                     parser.value(portOption).toStdString());
        // Printed only once the port is bound, and flushed by Qt::endl, so a process that started
        // this one can wait for the line before connecting.
        QTextStream(stdout) << "Listening on https://" << address.toString() << ':' << port
                            << Qt::endl;
        // Runs inside the try block so that the store and server stay alive for as long as the
        // event loop does.
        return app.exec();
    } catch (const std::exception& error) {
        err << "hvn-dashboard-service: " << error.what() << Qt::endl;
        return 1;
    }
}
