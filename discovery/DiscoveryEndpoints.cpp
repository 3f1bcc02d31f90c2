/*
 * Works out where the search request goes and on which port answers arrive, from two environment
 * variables with the protocol's constants as defaults. fromEnvironment just fetches the texts and
 * parse does the checking, so parse gives the same result for the same two strings whatever the
 * environment holds. An empty text keeps its default, while a malformed one ends in an Exception
 * that names the variable.
 */
#include "DiscoveryEndpoints.h"

#include "DiscoveryProtocol.h"
#include "Exception.h"

#include <QCoreApplication>

namespace {

quint16 readPort(const QString& sText, const char* sName) {
    bool ok = false;
    const uint port = sText.toUInt(&ok, 10);
    if (!ok || port == 0 || port > 65535)
        throw Exception(
            QCoreApplication::translate("DiscoveryEndpoints", "Invalid port \"%1\" in %2")
                .arg(sText, QString::fromLatin1(sName)));
    return quint16(port);
}

} // namespace

DiscoveryEndpoints DiscoveryEndpoints::parse(const QString& sTarget, const QString& sAnswerPort) {
    DiscoveryEndpoints endpoints;
    endpoints.targetAddress = QHostAddress(QHostAddress::Broadcast);
    endpoints.targetPort = DiscoveryProtocol::kRequestPort;
    endpoints.answerPort = DiscoveryProtocol::kAnswerPort;
    if (!sTarget.isEmpty()) {
        const qsizetype colon = sTarget.indexOf(u':');
        const QString address = colon < 0 ? sTarget : sTarget.left(colon);
        if (!endpoints.targetAddress.setAddress(address) ||
            endpoints.targetAddress.protocol() != QAbstractSocket::IPv4Protocol)
            throw Exception(
                QCoreApplication::translate("DiscoveryEndpoints", "Invalid address \"%1\" in %2")
                    .arg(sTarget, QStringLiteral("HVN_DISCOVERY_TARGET")));
        if (colon >= 0)
            endpoints.targetPort = readPort(sTarget.mid(colon + 1), "HVN_DISCOVERY_TARGET");
    }
    if (!sAnswerPort.isEmpty())
        endpoints.answerPort = readPort(sAnswerPort, "HVN_DISCOVERY_ANSWER_PORT");
    return endpoints;
}

DiscoveryEndpoints DiscoveryEndpoints::fromEnvironment() {
    return parse(qEnvironmentVariable("HVN_DISCOVERY_TARGET"),
                 qEnvironmentVariable("HVN_DISCOVERY_ANSWER_PORT"));
}
