#pragma once

#include <QHostAddress>

// Where the discovery request goes and where answers are received.
// HVN_DISCOVERY_TARGET ("address" or "address:port", default 255.255.255.255:22009) lets
// tests and other setups send the request elsewhere, for example to 127.0.0.1;
// HVN_DISCOVERY_ANSWER_PORT (default 22010) moves the receiving port. A value that does
// not read raises Exception rather than falling back to a broadcast.
struct DiscoveryEndpoints {
    QHostAddress targetAddress;
    quint16 targetPort = 0;
    quint16 answerPort = 0;

    static DiscoveryEndpoints fromEnvironment();
    static DiscoveryEndpoints parse(const QString& sTarget, const QString& sAnswerPort);
};
