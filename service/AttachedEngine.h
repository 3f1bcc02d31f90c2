#pragma once

#include "EngineControl.h"

#include <QJsonObject>

class QLocalSocket;
class SingleInstance;

// The engine of a service in another process, as a window attached to it sees it: its
// state, status and log arrive over the service's link (see EngineLink.h), and Start, Stop,
// Upload now and the end of the countdown are sent to it.
class AttachedEngine : public EngineControl {
    Q_OBJECT

public:
    // Attaches to the user's running instance when it is a service; nullptr when none runs,
    // it is not a service or it does not answer within `waitMs`. When the running uploader
    // speaks another version of the link, `refusal` (when given) says so for a person.
    static AttachedEngine* attach(SingleInstance& instance, QObject* parent = nullptr,
                                  int waitMs = 5000, QString* refusal = nullptr);
    // Over a connection that asked to watch; its first message is awaited by attach(), the
    // rest is read from startReading() on.
    explicit AttachedEngine(QLocalSocket* socket, QObject* parent = nullptr);

    // Takes what the service sends, from now on: the log lines that came with the first
    // message are emitted now. Whoever shows the engine connects first, then calls this.
    void startReading();

    bool StartServer() override;
    void StopServer() override;
    void CancelAutoStart() override;
    bool UploadNow() override;
    bool ResendDays(const QDate& from, const QDate& to) override;

    State state() const override { return FState; }
    const QString& status() const override { return FStatus; }
    bool isStarted() const override { return FStarted; }
    bool isProcessing() const override { return FProcessing; }
    const QDateTime& lastUploadTime() const override { return FLastUploadTime; }
    const QDate& lastUploadedDay() const override { return FLastUploadedDay; }
    QDateTime nextCycleTime() const override { return FNextCycleTime; }
    const QString& lastProblem() const override { return FLastProblem; }
    QString lastProblemKind() const override { return FLastProblemKind; }

    // "service", and the service's process.
    const QString& where() const { return FWhere; }
    qint64 processId() const { return FProcessId; }
    // Whether the link is still open.
    bool isLinked() const;
    // The service said it ends because it was asked to (not a crash).
    bool endedOnRequest() const { return FEndedOnRequest; }

signals:
    // The service went away (it stopped, or ended): the link is closed.
    void linkLost();

private:
    // Sends command `name` with its `arguments` to the running engine.
    bool command(const QString& name, QJsonObject arguments = {});
    void readMessages();
    void take(const QJsonObject& message);
    void takeEngine(const QJsonObject& engine);

    QLocalSocket* FSocket;
    // The running uploader's greeting came, in this link's version.
    bool FGreeted = false;
    // Why the link cannot be used: the running uploader speaks another version of it.
    QString FRefusal;
    bool FHeard = false;
    bool FEndedOnRequest = false;
    State FState = State::Stopped;
    QString FStatus;
    bool FStarted = false;
    bool FProcessing = false;
    QDateTime FLastUploadTime;
    QDate FLastUploadedDay;
    QDateTime FNextCycleTime;
    QString FLastProblem;
    QString FLastProblemKind;
    QString FWhere;
    qint64 FProcessId = 0;
};
