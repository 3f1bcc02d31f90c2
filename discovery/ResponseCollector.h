#pragma once

#include "ServerEntryList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Judges the datagrams of one discovery attempt and keeps the entry list and the chosen
// index. Knows nothing of sockets or windows.
class ResponseCollector {
public:
    // What one datagram did: the trace lines to record and, for an answer, the wait to set.
    struct Outcome {
        QStringList traceLines;
        bool isAnswer = false;
    };

    void setSetupMode(bool boSetupMode) { FSetupMode = boSetupMode; }
    void setDefaultServer(const QString& sDefaultServer) { FDefaultServer = sDefaultServer; }
    const QString& defaultServer() const { return FDefaultServer; }

    // A new attempt: no responses, no entries, no index.
    void startAttempt();

    // Handles one datagram from sSourceAddress (dotted IPv4). At most kMaxEntries entries
    // are kept and kMaxTracedResponses datagrams traced per attempt; the trace says where
    // each bound begins.
    Outcome handleDatagram(const QByteArray& datagram, const QString& sSourceAddress);

    ServerEntryList& entries() { return FServerList; }
    const ServerEntryList& entries() const { return FServerList; }
    int serverIndex() const { return FServerIndex; }
    void setServerIndex(int nIndex) { FServerIndex = nIndex; }
    int responseCount() const { return FResponseCount; }

private:
    Outcome judgeDatagram(const QByteArray& datagram, const QString& sSourceAddress);

    bool FSetupMode = false;
    QString FDefaultServer;
    ServerEntryList FServerList;
    int FServerIndex = -1;
    int FResponseCount = 0;
};
