// Runs the server discovery as the uploader does and prints "address name main-port", or
// "none". Broadcasts for real, so it runs only on the test's own network (below).

#include "FindServer.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QNetworkInterface>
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (!inOwnNetworkNamespace()) {
        std::fprintf(stderr, "broadcast probe: not inside a network namespace of its own\n");
        return 2;
    }
    MessageBoxes::setHandler([](const MessageBoxes::Request& request) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(request.text));
        return request.yesNo ? MessageBoxes::Answer::No : MessageBoxes::Answer::Ok;
    });
    QString name, version, address;
    int mainPort = 0;
    int adminPort = 0;
    FindDataServer(QStringLiteral("HVN"), false, name, version, mainPort, adminPort, false,
                   address);
    if (address.isEmpty())
        std::printf("none\n");
    else
        std::printf("%s %s %d\n", qPrintable(address), qPrintable(name), mainPort);
    return 0;
}
