#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;

// One running instance per user and settings folder. The first start holds a lock file in
// the user's runtime folder and listens on a local socket beside it; a later start finds
// the lock held, asks the running instance to come forward through the socket and learns
// that one runs. A lock left by a process that has ended is taken over. Both are named
// after the settings folder, so copies with settings of their own (a demo, a test) do not
// count as the user's program. A role names a second such lock beside it (the window that
// only shows a service holds "view"), so that it too runs once.
//
// The lock and the socket are kept in the user's runtime folder; when that folder cannot
// hold them (it is missing, not a folder, or cannot be written), every start keeps them in
// "HVNDashboard" in the user's state folder instead, so that there is still one instance.
//
// The socket takes one request a connection: "activate" brings the instance forward,
// "status" is answered with its status, and "watch" hands the connection over to whoever
// serves attached windows (see watchRequested()).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // In the user's runtime folder ($XDG_RUNTIME_DIR), for the user's settings folder.
    explicit SingleInstance(QObject* parent = nullptr);
    SingleInstance(const QString& runtimeFolder, const QString& settingsFolder,
                   QObject* parent = nullptr, const QString& role = QString());
    // In the user's runtime folder, for the user's settings folder, with a role.
    static SingleInstance* withRole(const QString& role, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one instance (also when the runtime folder cannot
    // hold the lock: a broken folder must not keep the program from running); false when
    // another instance holds it, which is then asked to come forward unless told otherwise.
    bool claim(bool askToComeForward = true);
    // Asks the running instance to come forward; false when none answers.
    bool askToComeForward();

    // What the running instance answers a status question with (see askStatus()); until it
    // is set, the question is answered with nothing.
    void setStatusProvider(std::function<QByteArray()> provider);

    // Asks the user's running instance, if any, for its status; nullopt when none runs (or
    // it does not answer within two seconds).
    std::optional<QByteArray> askStatus();

    // Opens a watching connection to the user's running instance: what it sends, and what is
    // written to it, is up to the two sides (see watchRequested()). nullptr when none answers.
    class QLocalSocket* watch(QObject* parent = nullptr);

    // The process that holds the lock of the user's running instance, when one holds it and
    // lives (on this computer); nullopt otherwise. Asks nothing over the socket, so it also
    // finds an instance that is stopped, hung or cannot be reached.
    std::optional<qint64> lockHolder() const;
    // Why nobody answers at the socket, in a person's words ("nobody listens at ...").
    QString socketProblem() const;
    // Why this instance's lock or link could not be made or was lost, or where they are kept
    // instead; empty while both work where they belong.
    QString linkProblem() const;
    // Where the lock is.
    QString lockPath() const { return FLockPath; }

signals:
    // The lock or the link could not be made, was lost or works again (empty problem). A
    // link that stops listening (the program ran out of file descriptors, the socket file
    // was removed) is made again as soon as it can be.
    void linkProblemChanged(const QString& problem);

    // A later start asked this instance to come forward.
    void activationRequested();
    // A later start asked to watch this instance: the connection is the receiver's from now
    // on (a receiver must take it; it is closed when nobody is connected).
    void watchRequested(class QLocalSocket* socket);

private:
    void serve(class QLocalSocket* socket);
    // Listens on the socket; notes why when it cannot.
    void listen();
    void setListenProblem(const QString& problem);

    // Set first: where the lock and the socket are depends on it.
    QString FFolderNote;
    QString FListenProblem;
    QString FLockPath;
    QString FSocketPath;
    std::function<QByteArray()> FStatusProvider;
    QLockFile FLock;
    QLocalServer* FServer = nullptr;
    class QTimer* FListenCheck = nullptr;
};

// Logs the instance's link problem now, when it has one, and each change from now on.
void logLinkProblems(SingleInstance& instance, class LogSink& log);
