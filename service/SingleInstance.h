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

signals:
    // A later start asked this instance to come forward.
    void activationRequested();
    // A later start asked to watch this instance: the connection is the receiver's from now
    // on (a receiver must take it; it is closed when nobody is connected).
    void watchRequested(class QLocalSocket* socket);

private:
    void serve(class QLocalSocket* socket);

    QString FSocketPath;
    std::function<QByteArray()> FStatusProvider;
    QLockFile FLock;
    QLocalServer* FServer = nullptr;
};
