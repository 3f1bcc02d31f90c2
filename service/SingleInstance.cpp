#include "SingleInstance.h"

#include "UserFolders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QStandardPaths>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int ConnectWaitMs = 2000;
constexpr char ActivateRequest[] = "activate\n";
constexpr char StatusRequest[] = "status\n";
constexpr char WatchRequest[] = "watch\n";

// "<runtime folder>/halvane-dashboard-uploader-<hash of the settings folder>[-<role>]"
QString basePath(const QString& runtimeFolder, const QString& settingsFolder, const QString& role) {
    const QByteArray hash =
        QCryptographicHash::hash(settingsFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return runtimeFolder + QStringLiteral("/halvane-dashboard-uploader-") +
           QString::fromLatin1(hash.left(16)) + (role.isEmpty() ? QString() : u'-' + role);
}

QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(runtimeFolder(), userConfigDirectory(), parent) {}

SingleInstance* SingleInstance::withRole(const QString& role, QObject* parent) {
    return new SingleInstance(runtimeFolder(), userConfigDirectory(), parent, role);
}

SingleInstance::SingleInstance(const QString& runtimeFolder, const QString& settingsFolder,
                               QObject* parent, const QString& role)
    : QObject(parent),
      FSocketPath(basePath(runtimeFolder, settingsFolder, role) + QStringLiteral(".socket")),
      FLock(basePath(runtimeFolder, settingsFolder, role) + QStringLiteral(".lock")) {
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
    if (askToComeForward)
        this->askToComeForward();
    return false;
}

bool SingleInstance::askToComeForward() {
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(ConnectWaitMs))
        return false;
    socket.write(ActivateRequest);
    const bool written = socket.waitForBytesWritten(ConnectWaitMs);
    socket.disconnectFromServer();
    return written;
}

void SingleInstance::setStatusProvider(std::function<QByteArray()> provider) {
    FStatusProvider = std::move(provider);
}

// One request a connection: "activate" brings the instance forward, "status" is answered
// with the status and the connection closed, "watch" hands the connection over. Only the
// user's own processes can connect (the socket is the user's alone), and the peer's user is
// checked again.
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
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine();
        if (request == WatchRequest &&
            isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::watchRequested))) {
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            disconnect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit watchRequested(socket);
        } else if (request == StatusRequest) {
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

QLocalSocket* SingleInstance::watch(QObject* parent) {
    auto* socket = new QLocalSocket(parent);
    socket->connectToServer(FSocketPath);
    if (!socket->waitForConnected(ConnectWaitMs)) {
        delete socket;
        return nullptr;
    }
    socket->write(WatchRequest);
    socket->flush();
    return socket;
}
