#pragma once

#include <QByteArray>
#include <QString>

// Constants and wire forms of the UDP exchange that finds the database servers.
namespace DiscoveryProtocol {

inline constexpr quint16 kRequestPort = 22009;
inline constexpr quint16 kAnswerPort = 22010;
inline constexpr int kMaxDatagramSize = 8192;
inline constexpr int kRequestWaitMs = 10000;
inline constexpr int kAnswerWaitMs = 750;
inline constexpr int kTypedMainPort = 22007;
inline constexpr int kTypedAdminPort = 22008;
inline constexpr int kLowestPort = 1;
inline constexpr int kHighestPort = 65535;
// Entries kept from one attempt; a flood of different answers cannot grow the list further.
inline constexpr int kMaxEntries = 256;
// Datagrams of one attempt traced one by one; later ones are counted, not traced.
inline constexpr int kMaxTracedResponses = 1024;

inline constexpr char kAnswerMarker[] = "dbsFound";
inline constexpr QChar kNotForThisProgram = u'X';

// "Helloooo dbserver:" followed by the application code, or "Helloooo dbserver" without one;
// one byte per character, anything outside 7-bit ASCII sent as '?'.
QByteArray buildRequest(const QString& sAppCode);

// The request text for an application code, before it is turned into bytes.
QString requestText(const QString& sAppCode);

// One character per byte; a byte above 127 reads as U+FFFD.
QString decodeDatagram(const QByteArray& datagram);

// True when the text opens with the answer marker (compared exactly).
bool isAnswer(const QString& sText);

} // namespace DiscoveryProtocol
