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
// count as the user's program.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // In the user's runtime folder ($XDG_RUNTIME_DIR), for the user's settings folder.
    explicit SingleInstance(QObject* parent = nullptr);
    SingleInstance(const QString& runtimeFolder, const QString& settingsFolder,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one instance (also when the runtime folder cannot
    // hold the lock: a broken folder must not keep the program from running); false when
    // another instance holds it, which is then asked to come forward unless told otherwise.
    bool claim(bool askToComeForward = true);

    // What the running instance answers a status question with (see askStatus()); until it
    // is set, the question is answered with nothing.
    void setStatusProvider(std::function<QByteArray()> provider);

    // Asks the user's running instance, if any, for its status; nullopt when none runs (or
    // it does not answer within two seconds).
    std::optional<QByteArray> askStatus();

signals:
    // A later start asked this instance to come forward.
    void activationRequested();

private:
    void serve(class QLocalSocket* socket);

    QString FSocketPath;
    std::function<QByteArray()> FStatusProvider;
    QLockFile FLock;
    QLocalServer* FServer = nullptr;
};
