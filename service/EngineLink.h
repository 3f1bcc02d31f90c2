#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>

class QLocalSocket;
class UploadEngine;

// The link between a running engine and the windows and commands that show it or ask
// something of it, over the single-instance socket; docs/engine-link.md describes it. Each
// side writes one JSON object a line, and each begins with a greeting that names the
// version of the link it speaks, so that two programs of different versions refuse each
// other with a sentence instead of misreading each other.
//
// The peer greets first ({"type": "hello", "link": Version, "version": "1.1.0.50"}); the
// engine answers with its own greeting, then {"type": "engine", ...} (the state, as
// engineStatusObject() gives it) and the last 500 log lines, then {"type": "log" |
// "cycleProgress" | "uploadProgress" | "busy" | "countdown" | "countdownEnded" | "cycleError" |
// "errorForUser" | "cycleFinished", ...} as they happen, and {"type": "ending"} when it was
// asked to end (a link lost without it is a crash). A peer of another link version gets
// {"type": "refused", "reason": ...} and the link is closed. The peer sends {"command":
// "start" | "stop" | "uploadNow" | "cancelCountdown"}, each answered with {"type": "reply",
// "command": ..., "accepted": true | false}. Nothing on the link is a password: log lines
// never hold one.
namespace EngineLink {

// The version of the messages below; a change that an older peer would misread raises it.
inline constexpr int Version = 1;

QByteArray line(const QJsonObject& message);
// This program's greeting.
QJsonObject hello();
// Why a peer that greeted with `greeting` cannot be understood, for a person: empty when it
// speaks this link. `peerIsEngine`: the peer is the running uploader (else a window or a
// command that asked something of it).
QString mismatch(const QJsonObject& greeting, bool peerIsEngine);
// The next whole message in `socket`; an empty object when no whole line has come yet or a
// line is not a JSON object (such a line is skipped).
QJsonObject readMessage(QLocalSocket& socket);

} // namespace EngineLink

// The service's side: serves every attached window.
class EngineLinkServer : public QObject {
    Q_OBJECT

public:
    static constexpr int KeptLogLines = 500;

    // Serves windows attaching to `engine`, which runs in the `where` of this process
    // ("service"); keeps the log lines the engine gives from now on.
    EngineLinkServer(UploadEngine& engine, const QString& where, QObject* parent = nullptr);

    // A window or command attached over `socket`, which this server now owns; it is served
    // once it has greeted.
    void attach(QLocalSocket* socket);
    qsizetype attachedCount() const { return FWindows.size(); }
    // Tells every window that the service ends because it was asked to.
    void sayEnding();

private:
    void send(QLocalSocket* socket, const QJsonObject& message);
    void sendToAll(const QJsonObject& message);
    void sendEngineToAll();
    // The peer's first message: its greeting.
    void greet(QLocalSocket* socket, const QJsonObject& greeting);
    // True when the command was carried out.
    bool obey(const QJsonObject& message);

    UploadEngine& FEngine;
    QString FWhere;
    // Peers that greeted in this link's version: they get every message.
    QList<QLocalSocket*> FWindows;
    std::deque<QJsonObject> FRecentLog;
};
