#pragma once

#include <QObject>
#include <QString>

class QUdpSocket;

// The two UDP endpoints of a discovery search: "UDPListen" receives the answers on the
// answer port, "UDPSend" sends the request to the discovery target (DiscoveryEndpoints).
// Datagrams are delivered on the thread that owns the object.
class DiscoverySearch : public QObject {
    Q_OBJECT
public:
    explicit DiscoverySearch(QObject* parent = nullptr);
    ~DiscoverySearch() override;

    // Binds the answer port anew (exclusively). Raises Exception when it cannot be bound.
    void StartListening();
    void StopListening();
    // Sends the request of sAppCode once. Raises Exception when it cannot be sent.
    void SendRequest(const QString& sAppCode);

signals:
    // One datagram from sPeerAddress (dotted IPv4).
    void datagramReceived(const QByteArray& AData, const QString& sPeerAddress);
    // The request socket failed outside SendRequest (an asynchronous send error).
    void sendFailed(const QString& sError);

private:
    void readDatagrams();

    QUdpSocket* UDPListen = nullptr;
    QUdpSocket* UDPSend = nullptr;
    // True while the request is being written: an error then is raised, not signalled.
    bool FSending = false;
};
