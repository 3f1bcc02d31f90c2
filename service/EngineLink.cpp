/*
 * Turns an upload engine's signals into lines of JSON for attached local sockets, and turns lines
 * from those sockets into engine calls. A socket first passes through greet(), which compares link
 * versions and either refuses it or adds it to FWindows; from then on its lines go to obey() and
 * each gets a reply. Engine signals go out through sendToAll() to the sockets in FWindows only.
 * Log lines are also kept in FRecentLog, so that a window attaching later sees what came before.
 * The server holds the engine by reference, so the engine must outlive it.
 */
#include "EngineLink.h"

#include "Clock.h"
#include "EngineStatus.h"
#include "ProgramVersion.h"
#include "ResendRange.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>

namespace EngineLink {

// Compact JSON writes a line break inside a string as an escape, so the one raw newline is the one
// added here. Readers depend on that to find the end of a message.
QByteArray line(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject hello() {
    return {{QStringLiteral("type"), QStringLiteral("hello")},
            {QStringLiteral("link"), Version},
            {QStringLiteral("version"), programVersionText()}};
}

QString mismatch(const QJsonObject& greeting, bool peerIsEngine) {
    // A greeting without a link number reads as 0, which never equals Version (1), so such a peer
    // is always a mismatch.
    const int link = greeting.value(QStringLiteral("link")).toInt(0);
    if (greeting.value(QStringLiteral("type")).toString() == QLatin1String("hello") &&
        link == Version)
        return {};
    // A peer from before the greeting sends none, and says nothing of its version.
    const QString version = greeting.value(QStringLiteral("version")).toString();
    const QString peerVersion =
        version.isEmpty() ? QCoreApplication::translate("EngineLink", "an older version")
                          : QCoreApplication::translate("EngineLink", "version %1").arg(version);
    const QString ownVersion =
        QCoreApplication::translate("EngineLink", "version %1").arg(programVersionText());
    // The two-argument arg() fills %1 and %2 together, and the two later calls then fill %3 and
    // %4. The running uploader's values come first in both pairs, whichever side this program is:
    // with peerIsEngine true, a peer at link 2 and this program at 1, the sentence ends with "2
    // and 1"; with it false, "1 and 2".
    return QCoreApplication::translate(
               "EngineLink",
               "The running Halvane Dashboard Uploader (%1) and this program (%2) do not speak "
               "the same version of their link (%3 and %4), so they cannot work together. End "
               "the running uploader, or use the program of its version.")
        .arg(peerIsEngine ? peerVersion : ownVersion, peerIsEngine ? ownVersion : peerVersion)
        .arg(peerIsEngine ? link : Version)
        .arg(peerIsEngine ? Version : link);
}

QJsonObject readMessage(QLocalSocket& socket) {
    // Only whole lines are taken. A half-received line stays in the socket's buffer until its
    // newline arrives, so callers can call again on the next data.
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
    // Inserted last, so the type wins over a "type" key that the fields might hold.
    fields.insert(QStringLiteral("type"), type);
    return fields;
}

} // namespace

EngineLinkServer::EngineLinkServer(UploadEngine& engine, const QString& where, QObject* parent)
    : QObject(parent), FEngine(engine), FWhere(where) {
    connect(&engine, &UploadEngine::logLine, this,
            [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
                // The time travels as milliseconds since the epoch, which does not depend on
                // either side's time zone.
                const QJsonObject line = message(
                    QStringLiteral("log"), {{QStringLiteral("time"), nTime.toMSecsSinceEpoch()},
                                            {QStringLiteral("message"), sMessage},
                                            {QStringLiteral("stop"), boStopServer}});
                // Kept even when no window is attached, because greet() replays these lines.
                // Adding before trimming means that the 501st line pushes out the oldest and 500
                // remain.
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
        // The new engine state goes out before the "cycleFinished" message, so a peer that reacts
        // to the latter has already been sent the matching state.
        sendEngineToAll();
        sendToAll(
            message(QStringLiteral("cycleFinished"), {{QStringLiteral("succeeded"), succeeded}}));
    });
    connect(&engine, &UploadEngine::resendFinished, this, [this](bool succeeded) {
        sendToAll(
            message(QStringLiteral("resendFinished"), {{QStringLiteral("succeeded"), succeeded}}));
    });
}

void EngineLinkServer::attach(QLocalSocket* socket) {
    // The server becomes the parent, so sockets still attached are deleted with it.
    socket->setParent(this);
    // Runs for greeted and ungreeted sockets alike; removeOne() does nothing for one that is not
    // in the list. The deletion is deferred because this code runs inside a signal of the socket
    // itself.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        FWindows.removeOne(socket);
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // One readyRead may bring several lines, and Qt does not signal again for data already
        // received, so the loop drains every complete message.
        for (QJsonObject request; !(request = EngineLink::readMessage(*socket)).isEmpty();) {
            // Membership in FWindows is what marks a socket as greeted: until it is there, each
            // message is taken as a greeting and none reaches obey().
            if (!FWindows.contains(socket)) {
                greet(socket, request);
                continue;
            }
            // Copied out before the command runs, since the reply repeats it. A message without a
            // command, such as a second greeting, gets a reply with an empty command and accepted
            // false.
            const QString command = request.value(QStringLiteral("command")).toString();
            // A start waits for its connection, and the link may go meanwhile.
            const QPointer<QLocalSocket> linked(socket);
            const bool accepted = obey(request);
            if (!linked)
                return;
            send(socket,
                 message(QStringLiteral("reply"), {{QStringLiteral("command"), command},
                                                   {QStringLiteral("accepted"), accepted}}));
        }
    });
    // The greeting may have come with the request to watch.
    if (socket->bytesAvailable() > 0)
        emit socket->readyRead();
}

void EngineLinkServer::greet(QLocalSocket* socket, const QJsonObject& greeting) {
    // After a refusal the read loop may still find buffered lines of the same peer. The socket is
    // closing by then, so they are dropped here instead of causing a second refusal.
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    const QString mismatch = EngineLink::mismatch(greeting, false);
    if (!mismatch.isEmpty()) {
        // The refusal is this program's greeting with its type replaced, so the peer still
        // receives the link number and version along with the reason.
        QJsonObject refusal = EngineLink::hello();
        refusal.insert(QStringLiteral("type"), QStringLiteral("refused"));
        refusal.insert(QStringLiteral("reason"), mismatch);
        send(socket, refusal);
        // Qt writes out the pending data before it closes the connection, so the refusal just
        // queued can still reach the peer.
        socket->disconnectFromServer();
        return;
    }
    FWindows.append(socket);
    // The greeting must be first: LinkSession takes the first message it receives as the greeting
    // and only then looks for "engine".
    send(socket, EngineLink::hello());
    send(socket, message(QStringLiteral("engine"), engineStatusObject(FEngine, FWhere)));
    for (const QJsonObject& line : FRecentLog)
        send(socket, line);
}

void EngineLinkServer::sayEnding() {
    sendToAll(message(QStringLiteral("ending")));
    // The process may end before its event loop writes again, so the queued bytes are pushed out
    // now.
    for (QLocalSocket* socket : std::as_const(FWindows))
        socket->flush();
}

void EngineLinkServer::send(QLocalSocket* socket, const QJsonObject& message) {
    socket->write(EngineLink::line(message));
}

void EngineLinkServer::sendToAll(const QJsonObject& message) {
    if (FWindows.isEmpty())
        return;
    // Serialized once, and the same bytes go to each socket.
    const QByteArray line = EngineLink::line(message);
    for (QLocalSocket* socket : std::as_const(FWindows))
        socket->write(line);
}

void EngineLinkServer::sendEngineToAll() {
    // Checked here as well as in sendToAll(), so that the status object is not built when nobody
    // would get it.
    if (!FWindows.isEmpty())
        sendToAll(message(QStringLiteral("engine"), engineStatusObject(FEngine, FWhere)));
}

// A window asks what its buttons ask of its own engine, with the same guards: nothing is
// started or stopped during a cycle. A start reads the settings first, so that what the
// window's settings dialog saved is used.
bool EngineLinkServer::obey(const QJsonObject& request) {
    const QString command = request.value(QStringLiteral("command")).toString();
    if (command == QLatin1String("start")) {
        if (FEngine.isStarted() || FEngine.isProcessing())
            return false;
        // A countdown still under way is cancelled before the start, and the settings are read
        // before StartServer() so that it works with the saved ones.
        FEngine.CancelAutoStart();
        FEngine.ReadSettings();
        return FEngine.StartServer();
    }
    if (command == QLatin1String("stop")) {
        if (FEngine.isProcessing())
            return false;
        // Stopping an engine that is not started still cancels its countdown and is accepted; only
        // a running cycle makes the answer false.
        FEngine.CancelAutoStart();
        if (FEngine.isStarted())
            FEngine.StopServer();
        return true;
    }
    if (command == QLatin1String("uploadNow"))
        return FEngine.UploadNow();
    if (command == QLatin1String("resend")) {
        // Only days that can be sent: from the oldest a cycle starts at up to today.
        const QDate from =
            QDate::fromString(request.value(QStringLiteral("from")).toString(), Qt::ISODate);
        const QDate to =
            QDate::fromString(request.value(QStringLiteral("to")).toString(), Qt::ISODate);
        // A missing or malformed date becomes an invalid QDate and is passed to problem() like the
        // others. ResendDays() is reached only when problem() returns an empty text.
        return ResendRange(Clock::today()).problem(from, to).isEmpty() &&
               FEngine.ResendDays(from, to);
    }
    if (command == QLatin1String("cancelCountdown")) {
        FEngine.CancelAutoStart();
        return true;
    }
    return false;
}
