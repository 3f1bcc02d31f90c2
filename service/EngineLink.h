#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>

class QLocalSocket;
class UploadEngine;

// The link between the engine of a service and the windows that show it, over the
// single-instance socket. Each side writes one JSON object a line.
//
// The service sends {"type": "engine", ...} (the state, as engineStatusObject() gives it)
// when a window attaches and at every change, the last 500 log lines when a window
// attaches, then {"type": "log" | "cycleProgress" | "uploadProgress" | "busy" | "countdown"
// | "countdownEnded" | "cycleError" | "errorForUser" | "cycleFinished", ...} as they happen,
// and {"type": "ending"} when it was asked to end (a link lost without it is a crash).
// A window sends {"command": "start" | "stop" | "uploadNow" | "cancelCountdown"}. Nothing on
// the link is a password: log lines never hold one.
namespace EngineLink {

QByteArray line(const QJsonObject& message);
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

    // A window attached over `socket`, which this server now owns.
    void attach(QLocalSocket* socket);
    qsizetype attachedCount() const { return FWindows.size(); }
    // Tells every window that the service ends because it was asked to.
    void sayEnding();

private:
    void send(QLocalSocket* socket, const QJsonObject& message);
    void sendToAll(const QJsonObject& message);
    void sendEngineToAll();
    void obey(const QJsonObject& message);

    UploadEngine& FEngine;
    QString FWhere;
    QList<QLocalSocket*> FWindows;
    std::deque<QJsonObject> FRecentLog;
};
