/*
 * Turns the datagrams of a discovery attempt into listed server entries and trace lines.
 * startAttempt comes first; then handleDatagram passes each datagram to judgeDatagram, which
 * decodes, filters and stores it, and afterwards cuts the trace to its bound. Setup mode and
 * default server must be set before datagrams arrive, as they steer which answers are accepted and
 * which entry is preselected.
 */
#include "ResponseCollector.h"

#include "DiscoveryProtocol.h"
#include "Exception.h"

namespace {

// Why an entry cannot be listed, or empty when it can. Ports that do not read as numbers
// would make every later reading of the list fail, and a port outside 1 to 65535 cannot be
// connected to, so such an answer is not listed at all. An entry without ports is listed.
QString unlistableReason(const QString& sEntry) {
    QString name, version, address;
    // Both start at a valid port because parseEntryText leaves them untouched for an entry without
    // ports, which then passes the range test.
    int mainPort = DiscoveryProtocol::kLowestPort;
    int adminPort = DiscoveryProtocol::kLowestPort;
    try {
        ServerEntryList::parseEntryText(sEntry, name, version, mainPort, adminPort, address);
    } catch (const EConvertError& error) {
        return error.message();
    }
    for (const int port : {mainPort, adminPort}) {
        if (port < DiscoveryProtocol::kLowestPort || port > DiscoveryProtocol::kHighestPort)
            return QStringLiteral("port %1 is outside %2 to %3")
                .arg(port)
                .arg(DiscoveryProtocol::kLowestPort)
                .arg(DiscoveryProtocol::kHighestPort);
    }
    return {};
}

} // namespace

void ResponseCollector::startAttempt() {
    FResponseCount = 0;
    FServerList.clear();
    FServerIndex = -1;
}

ResponseCollector::Outcome ResponseCollector::handleDatagram(const QByteArray& datagram,
                                                             const QString& sSourceAddress) {
    Outcome outcome = judgeDatagram(datagram, sSourceAddress);
    // Tested after judging, since judgeDatagram does the counting. Only the trace is cut: a later
    // answer is still listed and still reported through isAnswer.
    if (FResponseCount > DiscoveryProtocol::kMaxTracedResponses) {
        outcome.traceLines.clear();
        if (FResponseCount == DiscoveryProtocol::kMaxTracedResponses + 1)
            outcome.traceLines.append(
                QStringLiteral("Responses from %1 on are not traced").arg(FResponseCount));
    }
    return outcome;
}

ResponseCollector::Outcome ResponseCollector::judgeDatagram(const QByteArray& datagram,
                                                            const QString& sSourceAddress) {
    Outcome outcome;
    const QString answer = DiscoveryProtocol::decodeDatagram(datagram);
    ++FResponseCount;
    outcome.traceLines.append(QStringLiteral("Response %1: %2   Server IP: %3")
                                  .arg(FResponseCount)
                                  .arg(answer, sSourceAddress));
    if (!DiscoveryProtocol::isAnswer(answer))
        return outcome;
    // Set before the acceptance tests, so a refused answer still changes the wait in
    // TServerSelection::SearchOnce.
    outcome.isAnswer = true;
    // The ninth character can refuse this program; setup mode ignores it, and an answer of eight
    // characters or fewer has none.
    const bool accepted =
        FSetupMode || answer.size() < 9 || answer.at(8) != DiscoveryProtocol::kNotForThisProgram;
    if (!accepted)
        return outcome;
    const QString entry = sSourceAddress + u'=' + answer;
    const QString refusal = unlistableReason(entry);
    if (!refusal.isEmpty()) {
        outcome.traceLines.append(
            QStringLiteral("Response %1 not listed: %2").arg(FResponseCount).arg(refusal));
        return outcome;
    }
    if (FServerList.count() >= DiscoveryProtocol::kMaxEntries) {
        // A repeat of a listed entry is dropped silently even when the list is full.
        if (!FServerList.contains(entry))
            outcome.traceLines.append(
                QStringLiteral("Response %1 not listed: %2 servers are listed already")
                    .arg(FResponseCount)
                    .arg(DiscoveryProtocol::kMaxEntries));
        return outcome;
    }
    // A repeated answer stops here, so it cannot count as another match of the default server.
    if (!FServerList.add(entry))
        return outcome;
    if (!FDefaultServer.isEmpty() && answer.contains(FDefaultServer, Qt::CaseSensitive))
        FServerIndex = FServerIndex < 0 ? FServerList.count() - 1 : -2;
    return outcome;
}
