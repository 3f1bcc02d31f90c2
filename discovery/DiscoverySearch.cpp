/*
 * Runs the network side of a search over two UDP sockets, one bound to the answer port and one
 * that sends the request. Call StartListening before SendRequest, or an answer that comes back
 * quickly finds no bound socket. Arriving datagrams pass through readDatagrams and leave as
 * signals, without a look at their content. Both calls read the endpoints from the environment
 * anew.
 */
#include "DiscoverySearch.h"

#include "DiscoveryEndpoints.h"
#include "DiscoveryProtocol.h"
#include "Exception.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

DiscoverySearch::DiscoverySearch(QObject* parent) : QObject(parent) {
    UDPListen = new QUdpSocket(this);
    UDPListen->setObjectName(QStringLiteral("UDPListen"));
    UDPSend = new QUdpSocket(this);
    UDPSend->setObjectName(QStringLiteral("UDPSend"));
    connect(UDPListen, &QUdpSocket::readyRead, this, &DiscoverySearch::readDatagrams);
    // A failure inside writeDatagram also emits errorOccurred; FSending mutes it here because
    // SendRequest throws for it, and the caller would otherwise be told twice.
    connect(UDPSend, &QUdpSocket::errorOccurred, this, [this] {
        if (!FSending)
            emit sendFailed(UDPSend->errorString());
    });
}

DiscoverySearch::~DiscoverySearch() {
    StopListening();
}

void DiscoverySearch::StartListening() {
    // A socket that is still bound cannot be bound again, so a repeated start has to close it
    // first.
    UDPListen->close();
    const DiscoveryEndpoints endpoints = DiscoveryEndpoints::fromEnvironment();
    // Broadcast datagrams need no option on the receiving side. IPv4 only: the entry
    // format needs a dotted address without colons.
    if (!UDPListen->bind(QHostAddress(QHostAddress::AnyIPv4), endpoints.answerPort,
                         QAbstractSocket::DontShareAddress)) {
        if (UDPListen->error() == QAbstractSocket::AddressInUseError)
            throw Exception(tr("The answers of database servers cannot be received: UDP port %1 "
                               "is in use by another program")
                                .arg(endpoints.answerPort));
        throw Exception(UDPListen->errorString());
    }
}

void DiscoverySearch::StopListening() {
    UDPListen->close();
}

void DiscoverySearch::SendRequest(const QString& sAppCode) {
    // Qt turns SO_BROADCAST on for every UDP socket, so the sender may broadcast.
    const DiscoveryEndpoints endpoints = DiscoveryEndpoints::fromEnvironment();
    const QByteArray request = DiscoveryProtocol::buildRequest(sAppCode);
    FSending = true;
    const qint64 sent =
        UDPSend->writeDatagram(request, endpoints.targetAddress, endpoints.targetPort);
    FSending = false;
    // Qt reports every refused send (no route, no network) as the same network error.
    if (sent != request.size())
        throw Exception(
            UDPSend->error() == QAbstractSocket::NetworkError
                ? tr("The search for database servers could not be sent: is this computer on a "
                     "network?")
                : UDPSend->errorString());
}

void DiscoverySearch::readDatagrams() {
    // Read until the queue is empty: Qt does not emit readyRead again for datagrams that were left
    // pending.
    while (UDPListen->hasPendingDatagrams()) {
        const QNetworkDatagram datagram =
            UDPListen->receiveDatagram(DiscoveryProtocol::kMaxDatagramSize);
        // A failed read ends the loop, which could otherwise spin on the same pending datagram.
        if (!datagram.isValid())
            break;
        emit datagramReceived(datagram.data(),
                              QHostAddress(datagram.senderAddress().toIPv4Address()).toString());
    }
}
