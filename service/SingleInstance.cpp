#include "SingleInstance.h"

#include "UserFolders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int ConnectWaitMs = 2000;
constexpr char ActivateRequest[] = "activate\n";
constexpr char StatusRequest[] = "status\n";

// "<runtime folder>/halvane-dashboard-uploader-<hash of the settings folder>"
QString basePath(const QString& runtimeFolder, const QString& settingsFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(settingsFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return runtimeFolder + QStringLiteral("/halvane-dashboard-uploader-") +
           QString::fromLatin1(hash.left(16));
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                     userConfigDirectory(), parent) {}

SingleInstance::SingleInstance(const QString& runtimeFolder, const QString& settingsFolder,
                               QObject* parent)
    : QObject(parent),
      FSocketPath(basePath(runtimeFolder, settingsFolder) + QStringLiteral(".socket")),
      FLock(basePath(runtimeFolder, settingsFolder) + QStringLiteral(".lock")) {
    // A lock is stale only when its process has gone, never because of its age.
    FLock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (FServer)
        FServer->close();
}

bool SingleInstance::claim(bool askToComeForward) {
    if (FLock.tryLock(0)) {
        QLocalServer::removeServer(FSocketPath);
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection())
                serve(socket);
        });
        FServer->listen(FSocketPath);
        return true;
    }
    if (FLock.error() != QLockFile::LockFailedError)
        return true;
    if (!askToComeForward)
        return false;
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (socket.waitForConnected(ConnectWaitMs)) {
        socket.write(ActivateRequest);
        socket.waitForBytesWritten(ConnectWaitMs);
        socket.disconnectFromServer();
    }
    return false;
}

void SingleInstance::setStatusProvider(std::function<QByteArray()> provider) {
    FStatusProvider = std::move(provider);
}

// One request a connection: "activate" brings the instance forward, "status" is answered
// with the status and the connection closed. Only the user's own processes can connect
// (the socket is the user's alone), and the peer's user is checked again.
void SingleInstance::serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                     &length) != 0 ||
        peer.uid != ::getuid()) {
        socket->abort();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine();
        if (request == StatusRequest) {
            socket->write(FStatusProvider ? FStatusProvider() : QByteArray());
            socket->disconnectFromServer();
        } else if (request == ActivateRequest) {
            socket->disconnectFromServer();
            emit activationRequested();
        } else {
            socket->abort();
        }
    });
}

std::optional<QByteArray> SingleInstance::askStatus() {
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(ConnectWaitMs))
        return std::nullopt;
    socket.write(StatusRequest);
    QByteArray answer;
    QDeadlineTimer deadline(ConnectWaitMs);
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        answer += socket.readAll();
    }
    answer += socket.readAll();
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}
