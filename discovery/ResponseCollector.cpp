#include "ResponseCollector.h"

#include "DiscoveryProtocol.h"
#include "Exception.h"

void ResponseCollector::startAttempt() {
    FResponseCount = 0;
    FServerList.clear();
    FServerIndex = -1;
}

ResponseCollector::Outcome ResponseCollector::handleDatagram(const QByteArray& datagram,
                                                             const QString& sSourceAddress) {
    Outcome outcome;
    const QString answer = DiscoveryProtocol::decodeDatagram(datagram);
    ++FResponseCount;
    outcome.traceLines.append(QStringLiteral("Response %1: %2   Server IP: %3")
                                  .arg(FResponseCount)
                                  .arg(answer, sSourceAddress));
    if (!DiscoveryProtocol::isAnswer(answer))
        return outcome;
    outcome.isAnswer = true;
    const bool accepted =
        FSetupMode || answer.size() < 9 || answer.at(8) != DiscoveryProtocol::kNotForThisProgram;
    if (!accepted)
        return outcome;
    const QString entry = sSourceAddress + u'=' + answer;
    // An answer whose ports do not read as numbers would make every later reading of the
    // list fail, so it is not listed at all.
    try {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        ServerEntryList::parseEntryText(entry, name, version, mainPort, adminPort, address);
    } catch (const EConvertError& error) {
        outcome.traceLines.append(
            QStringLiteral("Response %1 not listed: %2").arg(FResponseCount).arg(error.message()));
        return outcome;
    }
    if (!FServerList.add(entry))
        return outcome;
    if (!FDefaultServer.isEmpty() && answer.contains(FDefaultServer, Qt::CaseSensitive))
        FServerIndex = FServerIndex < 0 ? FServerList.count() - 1 : -2;
    return outcome;
}
