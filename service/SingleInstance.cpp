#include "SingleInstance.h"

#include "UserFolders.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int ConnectWaitMs = 2000;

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

bool SingleInstance::claim() {
    if (FLock.tryLock(0)) {
        QLocalServer::removeServer(FSocketPath);
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                emit activationRequested();
            }
        });
        FServer->listen(FSocketPath);
        return true;
    }
    if (FLock.error() != QLockFile::LockFailedError)
        return true;
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (socket.waitForConnected(ConnectWaitMs))
        socket.disconnectFromServer();
    return false;
}
