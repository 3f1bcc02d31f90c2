#include "EngineLink.h"

#include "EngineStatus.h"
#include "UploadEngine.h"

#include <QJsonDocument>
#include <QLocalSocket>

namespace EngineLink {

QByteArray line(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject readMessage(QLocalSocket& socket) {
    while (socket.canReadLine()) {
        const QJsonDocument document = QJsonDocument::fromJson(socket.readLine());
        if (document.isObject())
            return document.object();
    }
    return {};
}

} // namespace EngineLink

namespace {

QJsonObject message(const QString& type, QJsonObject fields = {}) {
    fields.insert(QStringLiteral("type"), type);
    return fields;
}

} // namespace

EngineLinkServer::EngineLinkServer(UploadEngine& engine, const QString& where, QObject* parent)
    : QObject(parent), FEngine(engine), FWhere(where) {
    connect(&engine, &UploadEngine::logLine, this,
            [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
                const QJsonObject line = message(
                    QStringLiteral("log"), {{QStringLiteral("time"), nTime.toMSecsSinceEpoch()},
                                            {QStringLiteral("message"), sMessage},
                                            {QStringLiteral("stop"), boStopServer}});
                FRecentLog.push_back(line);
                if (FRecentLog.size() > KeptLogLines)
                    FRecentLog.pop_front();
                sendToAll(line);
            });
    connect(&engine, &UploadEngine::stateChanged, this, &EngineLinkServer::sendEngineToAll);
    connect(&engine, &UploadEngine::statusChanged, this, &EngineLinkServer::sendEngineToAll);
    connect(&engine, &UploadEngine::cycleProgress, this,
            [this](const QDate& day, int dayIndex, int dayCount) {
                sendToAll(message(QStringLiteral("cycleProgress"),
                                  {{QStringLiteral("day"), day.toString(Qt::ISODate)},
                                   {QStringLiteral("index"), dayIndex},
                                   {QStringLiteral("count"), dayCount}}));
            });
    connect(&engine, &UploadEngine::uploadProgress, this, [this](int value, int maximum) {
        sendToAll(
            message(QStringLiteral("uploadProgress"),
                    {{QStringLiteral("value"), value}, {QStringLiteral("maximum"), maximum}}));
    });
    connect(&engine, &UploadEngine::busyStarted, this, [this] {
        sendToAll(message(QStringLiteral("busy"), {{QStringLiteral("busy"), true}}));
    });
    connect(&engine, &UploadEngine::busyFinished, this, [this] {
        sendToAll(message(QStringLiteral("busy"), {{QStringLiteral("busy"), false}}));
    });
    connect(&engine, &UploadEngine::countdownChanged, this, [this](int secondsLeft) {
        sendToAll(
            message(QStringLiteral("countdown"), {{QStringLiteral("secondsLeft"), secondsLeft}}));
    });
    connect(&engine, &UploadEngine::countdownEnded, this,
            [this] { sendToAll(message(QStringLiteral("countdownEnded"))); });
    connect(&engine, &UploadEngine::cycleError, this,
            [this](const QString& sMessage, const QString& sDetails) {
                sendToAll(
                    message(QStringLiteral("cycleError"), {{QStringLiteral("message"), sMessage},
                                                           {QStringLiteral("details"), sDetails}}));
            });
    connect(&engine, &UploadEngine::errorForUser, this,
            [this](const QString& sText, const QString& sDetails) {
                sendToAll(message(
                    QStringLiteral("errorForUser"),
                    {{QStringLiteral("text"), sText}, {QStringLiteral("details"), sDetails}}));
            });
    // The last upload and the next cycle change with the cycle's end.
    connect(&engine, &UploadEngine::cycleFinished, this, [this](bool succeeded) {
        sendEngineToAll();
        sendToAll(
            message(QStringLiteral("cycleFinished"), {{QStringLiteral("succeeded"), succeeded}}));
    });
}

void EngineLinkServer::attach(QLocalSocket* socket) {
    socket->setParent(this);
    FWindows.append(socket);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        FWindows.removeOne(socket);
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        for (QJsonObject request; !(request = EngineLink::readMessage(*socket)).isEmpty();)
            obey(request);
    });
    send(socket, message(QStringLiteral("engine"), engineStatusObject(FEngine, FWhere)));
    for (const QJsonObject& line : FRecentLog)
        send(socket, line);
    // A command may have come with the request to watch.
    if (socket->bytesAvailable() > 0)
        emit socket->readyRead();
}

void EngineLinkServer::sayEnding() {
    sendToAll(message(QStringLiteral("ending")));
    for (QLocalSocket* socket : std::as_const(FWindows))
        socket->flush();
}

void EngineLinkServer::send(QLocalSocket* socket, const QJsonObject& message) {
    socket->write(EngineLink::line(message));
}

void EngineLinkServer::sendToAll(const QJsonObject& message) {
    if (FWindows.isEmpty())
        return;
    const QByteArray line = EngineLink::line(message);
    for (QLocalSocket* socket : std::as_const(FWindows))
        socket->write(line);
}

void EngineLinkServer::sendEngineToAll() {
    if (!FWindows.isEmpty())
        sendToAll(message(QStringLiteral("engine"), engineStatusObject(FEngine, FWhere)));
}

// A window asks what its buttons ask of its own engine, with the same guards: nothing is
// started or stopped during a cycle. A start reads the settings first, so that what the
// window's settings dialog saved is used.
void EngineLinkServer::obey(const QJsonObject& request) {
    const QString command = request.value(QStringLiteral("command")).toString();
    if (command == QLatin1String("start")) {
        if (!FEngine.isStarted() && !FEngine.isProcessing()) {
            FEngine.CancelAutoStart();
            FEngine.ReadSettings();
            FEngine.StartServer();
        }
    } else if (command == QLatin1String("stop")) {
        if (!FEngine.isProcessing()) {
            FEngine.CancelAutoStart();
            if (FEngine.isStarted())
                FEngine.StopServer();
        }
    } else if (command == QLatin1String("uploadNow")) {
        FEngine.UploadNow();
    } else if (command == QLatin1String("cancelCountdown")) {
        FEngine.CancelAutoStart();
    }
}
