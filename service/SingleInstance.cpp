/*
 * Holds a lock file so that one uploader runs per settings folder and role, and a local socket
 * beside it through which other processes reach the holder. The constructor settles both paths;
 * claim() takes the lock, and only a process that got it listens. From then on serve() handles
 * each connection from the event loop, and a timer restores a link that stopped listening. A
 * process that did not get the lock uses askToComeForward(), askStatus() and watch(), whose waits
 * are bounded. Link problems are kept as text and signalled when they change.
 */
#include "SingleInstance.h"

#include "ServiceInterfaces.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Limits each wait separately: askToComeForward() has three in a row, so it can block for about 6
// seconds.
constexpr int ConnectWaitMs = 2000;
// How often a listening instance checks that its socket still listens.
constexpr int ListenCheckMs = 2000;
// The newline is part of each request: serve() waits for a whole line and compares it with the
// newline still on.
constexpr char ActivateRequest[] = "activate\n";
constexpr char StatusRequest[] = "status\n";
constexpr char WatchRequest[] = "watch\n";

// "<runtime folder>/halvane-dashboard-uploader-<hash of the settings folder>[-<role>]"
QString basePath(const QString& runtimeFolder, const QString& settingsFolder, const QString& role) {
    // The hash gives each settings folder its own lock, and 16 hex digits keep the name short, as
    // a Unix socket path has room for only about 108 bytes. Processes meet only if they pass the
    // same folder text.
    const QByteArray hash =
        QCryptographicHash::hash(settingsFolder.toUtf8(), QCryptographicHash::Sha256).toHex();
    return runtimeFolder + QStringLiteral("/halvane-dashboard-uploader-") +
           QString::fromLatin1(hash.left(16)) + (role.isEmpty() ? QString() : u'-' + role);
}

QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// Why `folder` cannot hold the lock and the socket; empty when it can.
QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.exists())
        return QCoreApplication::translate("SingleInstance", "it does not exist");
    if (!info.isDir())
        return QCoreApplication::translate("SingleInstance", "it is not a folder");
    // Creating a file in a folder takes both write and search permission.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno)).toLower();
    return {};
}

// The runtime folder, or the state folder's "HVNDashboard" when the runtime folder cannot
// hold the lock and the socket; `problem` then says why.
QString usableFolder(const QString& runtime, QString& problem) {
    const QString cause = folderProblem(runtime);
    if (cause.isEmpty())
        return runtime;
    const QString fallback = userStateDirectory() + QStringLiteral("/HVNDashboard");
    // A failure here is not lost: tryLock() in claim() then fails as well, and the lock problem is
    // reported there.
    QDir().mkpath(fallback);
    problem = QCoreApplication::translate("SingleInstance",
                                          "The runtime folder %1 cannot hold the uploader's lock "
                                          "and link (%2); they are kept in %3 instead.")
                  .arg(runtime.isEmpty() ? QStringLiteral("($XDG_RUNTIME_DIR)") : runtime, cause,
                       fallback);
    return fallback;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(runtimeFolder(), userConfigDirectory(), parent) {
    // Qt passes over a runtime folder that is not the user's alone (mode 0700) and takes one
    // of its own: where the lock and the link went is said.
    const QString asked = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A note already left by usableFolder() is kept. Canonical paths are compared so that a
    // symbolic link to the same folder does not count as another one.
    if (FFolderNote.isEmpty() && !asked.isEmpty() &&
        QFileInfo(asked).canonicalFilePath() != QFileInfo(runtimeFolder()).canonicalFilePath())
        FFolderNote = QCoreApplication::translate("SingleInstance",
                                                  "The runtime folder %1 (XDG_RUNTIME_DIR) is "
                                                  "not used, as it is not the user's alone "
                                                  "(mode 0700); the uploader's lock and link are "
                                                  "in %2.")
                          .arg(asked, QFileInfo(FLockPath).path());
}

// Each role has its own lock and socket, so instances with different roles do not exclude each
// other. Without a parent the caller owns the result.
SingleInstance* SingleInstance::withRole(const QString& role, QObject* parent) {
    return new SingleInstance(runtimeFolder(), userConfigDirectory(), parent, role);
}

// Members are initialized in the order of their declaration, so FFolderNote must be declared
// before FLockPath, and FLockPath before FSocketPath and FLock. chopped(5) takes off ".lock", so
// both files share one base name.
SingleInstance::SingleInstance(const QString& runtimeFolder, const QString& settingsFolder,
                               QObject* parent, const QString& role)
    : QObject(parent),
      FLockPath(basePath(usableFolder(runtimeFolder, FFolderNote), settingsFolder, role) +
                QStringLiteral(".lock")),
      FSocketPath(FLockPath.chopped(5) + QStringLiteral(".socket")), FLock(FLockPath) {
    // A lock is stale only when its process has gone, never because of its age.
    FLock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    // Closing here removes the socket file while the lock is still held. Left to QObject's cleanup
    // of children, it would come after FLock is released, when another process may already listen
    // at that path.
    if (FServer)
        FServer->close();
}

// False means that another process holds the lock; the call does not wait for it and may be
// repeated, as waitToTakeOver() does. True means that the caller may run, even when no lock could
// be made.
bool SingleInstance::claim(bool askToComeForward) {
    if (FLock.tryLock(0)) {
        FServer = new QLocalServer(this);
        FServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer->nextPendingConnection())
                serve(socket);
        });
        // Qt closes a server whose accept failed (the process ran out of file descriptors):
        // it listens again as soon as it can.
        FListenCheck = new QTimer(this);
        connect(FListenCheck, &QTimer::timeout, this, [this] {
            if (FServer->isListening())
                return;
            // Only the first check after a loss says this. While listen() keeps failing its own
            // text stays, so the two messages do not alternate every 2 seconds.
            if (FListenProblem.isEmpty())
                setListenProblem(QCoreApplication::translate("SingleInstance",
                                                             "The link for windows and --status "
                                                             "at %1 stopped listening (%2).")
                                     .arg(FSocketPath, FServer->errorString()));
            listen();
        });
        FListenCheck->start(ListenCheckMs);
        listen();
        return true;
    }
    // In this case there is neither a lock nor a server, so other processes cannot reach this
    // instance.
    if (FLock.error() != QLockFile::LockFailedError) {
        // A broken folder must not keep the program from running; it is said, though.
        setListenProblem(QCoreApplication::translate("SingleInstance",
                                                     "The lock %1 cannot be made; another "
                                                     "uploader of this user would not be "
                                                     "noticed.")
                             .arg(FLockPath));
        return true;
    }
    if (askToComeForward)
        this->askToComeForward();
    return false;
}

void SingleInstance::listen() {
    // A socket file left by a crashed process would make listen() fail. Removing it relies on the
    // lock being held, as it is in both places claim() calls this from; otherwise a running
    // instance could lose its link.
    QLocalServer::removeServer(FSocketPath);
    if (FServer->listen(FSocketPath)) {
        setListenProblem(QString());
        return;
    }
    const QString cause =
        QFileInfo(FSocketPath).isDir()
            ? QCoreApplication::translate("SingleInstance", "a folder is in its place")
            : FServer->errorString();
    setListenProblem(QCoreApplication::translate(
                         "SingleInstance",
                         "The link for windows and --status cannot be made at %1 (%2); uploads "
                         "go on, but no window or --status reaches this uploader until it can.")
                         .arg(FSocketPath, cause));
}

// The signal is sent only on a change, so a failure that repeats at each 2-second check is
// reported once.
void SingleInstance::setListenProblem(const QString& problem) {
    if (problem == FListenProblem)
        return;
    FListenProblem = problem;
    emit linkProblemChanged(problem);
}

// A listening problem hides the folder note, which shows again once the link works.
QString SingleInstance::linkProblem() const {
    return FListenProblem.isEmpty() ? FFolderNote : FListenProblem;
}

std::optional<qint64> SingleInstance::lockHolder() const {
    qint64 pid = 0;
    QString host;
    QString application;
    // A process number means something only on the machine that wrote it, so a lock from another
    // host names no holder.
    if (!FLock.getLockInfo(&pid, &host, &application) || pid <= 0 ||
        host != QSysInfo::machineHostName())
        return std::nullopt;
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means that it does
    // but belongs to another user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return std::nullopt;
    return pid;
}

// Looks only at the file system; the last text assumes that the caller has already tried the link
// without an answer.
QString SingleInstance::socketProblem() const {
    const QFileInfo socket(FSocketPath);
    if (socket.isDir())
        return QCoreApplication::translate("SingleInstance",
                                           "a folder is in the place of its link %1")
            .arg(FSocketPath);
    // exists() follows symbolic links, so a dangling one needs the second test to count as
    // present.
    if (!socket.exists() && !socket.isSymLink())
        return QCoreApplication::translate("SingleInstance", "its link %1 is missing")
            .arg(FSocketPath);
    return QCoreApplication::translate("SingleInstance",
                                       "it does not answer at its link %1 (it may be stopped "
                                       "or hung)")
        .arg(FSocketPath);
}

bool SingleInstance::askToComeForward() {
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(ConnectWaitMs))
        return false;
    socket.write(ActivateRequest);
    // The wait also returns false when nothing was left to write, so it counts as a failure only
    // if bytes remain.
    if (!socket.waitForBytesWritten(ConnectWaitMs) && socket.bytesToWrite() > 0)
        return false;
    // The instance closes the connection once it has read the request; one that is stopped
    // or hung never does, though the system took the connection and the request.
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(ConnectWaitMs);
}

void SingleInstance::setStatusProvider(std::function<QByteArray()> provider) {
    FStatusProvider = std::move(provider);
}

// One request a connection: "activate" brings the instance forward, "status" is answered
// with the status and the connection closed, "watch" hands the connection over. Only the
// user's own processes can connect (the socket is the user's alone), and the peer's user is
// checked again.
void SingleInstance::serve(QLocalSocket* socket) {
    // Connected before the peer check, so that a refused connection is freed too.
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
        // A request can arrive in pieces; readyRead comes again with the rest.
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine();
        if (request == WatchRequest &&
            isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::watchRequested))) {
            // The receiver of watchRequested takes over both reading and deleting, so this class
            // lets go of the socket before the signal is sent.
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            disconnect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit watchRequested(socket);
        } else if (request == StatusRequest) {
            // Without a provider the answer is empty, which askStatus() reports as no answer.
            socket->write(FStatusProvider ? FStatusProvider() : QByteArray());
            socket->disconnectFromServer();
        } else if (request == ActivateRequest) {
            // Closed before the signal, because the asker waits for the close and a slow handler
            // could make it time out.
            socket->disconnectFromServer();
            emit activationRequested();
        } else {
            socket->abort();
        }
    });
}

// The answer has no length or end mark; the closing of the connection ends it.
std::optional<QByteArray> SingleInstance::askStatus() {
    QLocalSocket socket;
    socket.connectToServer(FSocketPath);
    if (!socket.waitForConnected(ConnectWaitMs))
        return std::nullopt;
    socket.write(StatusRequest);
    QByteArray answer;
    // One deadline covers all the reads, so an answer that trickles in cannot prolong the wait.
    QDeadlineTimer deadline(ConnectWaitMs);
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        answer += socket.readAll();
    }
    // Picks up what arrived together with the close, after which the loop no longer runs.
    answer += socket.readAll();
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

// Null when nothing accepts the connection. A socket returned does not yet prove that the request
// was taken: an instance that refuses it drops the connection later.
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

// Problems found before the connection is made are not signalled again, so the present one is
// logged first. With the log as context, the connection ends when either object goes.
void logLinkProblems(SingleInstance& instance, LogSink& log) {
    if (!instance.linkProblem().isEmpty())
        log.AddToLog(instance.linkProblem(), false, LogLevel::Warning);
    QObject::connect(
        &instance, &SingleInstance::linkProblemChanged, &log, [&log](const QString& problem) {
            if (problem.isEmpty())
                log.AddToLog(
                    QCoreApplication::translate("SingleInstance",
                                                "The link for windows and --status works again."),
                    false);
            else
                log.AddToLog(problem, false, LogLevel::Warning);
        });
}
