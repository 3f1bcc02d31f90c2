/*
 * Turns an application code into the request bytes and received bytes back into text, one UTF-16
 * unit per byte in both directions, so lengths and positions match.
 */
#include "DiscoveryProtocol.h"

namespace DiscoveryProtocol {

QString requestText(const QString& sAppCode) {
    return sAppCode.isEmpty() ? QStringLiteral("Helloooo dbserver")
                              : QStringLiteral("Helloooo dbserver:") + sAppCode;
}

QByteArray buildRequest(const QString& sAppCode) {
    const QString text = requestText(sAppCode);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    return bytes;
}

QString decodeDatagram(const QByteArray& datagram) {
    QString text;
    text.reserve(datagram.size());
    for (const char byte : datagram) {
        // Plain char may be signed: without the cast, byte 0xE9 would be negative and pass the
        // test below 128.
        const auto value = static_cast<unsigned char>(byte);
        text.append(value < 128 ? QChar(value) : QChar(QChar::ReplacementCharacter));
    }
    return text;
}

bool isAnswer(const QString& sText) {
    return sText.startsWith(QLatin1String(kAnswerMarker), Qt::CaseSensitive);
}

} // namespace DiscoveryProtocol
