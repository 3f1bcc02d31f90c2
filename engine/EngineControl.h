#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

// What a window shows of an upload engine and what it can ask of it: the engine of its own
// process, or one that runs as a service in another process and is reached over a link.
class EngineControl : public QObject {
    Q_OBJECT

public:
    enum class State {
        Stopped,             // the service is not running
        CountingDown,        // stopped, the automatic start is counting down
        Running,             // waiting for the next tick
        Processing,          // a tick runs an upload cycle
        RetryPending,        // the last cycle failed; the next tick comes after 30 minutes
        ConnectRetryPending, // started, but the data connection failed; tried again later
    };
    Q_ENUM(State)

    using QObject::QObject;

    // Starts the service; false when it did not start (or the request could not be sent).
    virtual bool StartServer() = 0;
    virtual void StopServer() = 0;
    // Ends the countdown of the automatic start.
    virtual void CancelAutoStart() = 0;
    // A cycle now, when the service runs and waits for its next tick; false otherwise.
    virtual bool UploadNow() = 0;
    // The days from `from` to `to` sent again, by a cycle of their own: now, or after the
    // cycle that runs. False when the service does not run (or is connecting), or days to
    // send again wait already.
    virtual bool ResendDays(const QDate& from, const QDate& to) = 0;

    virtual State state() const = 0;
    virtual const QString& status() const = 0;
    virtual bool isStarted() const = 0;
    virtual bool isProcessing() const = 0;
    // When the last cycle that succeeded ended, and the last business day it uploaded;
    // invalid before the first.
    virtual const QDateTime& lastUploadTime() const = 0;
    virtual const QDate& lastUploadedDay() const = 0;
    // When the next cycle comes; invalid while none is armed.
    virtual QDateTime nextCycleTime() const = 0;
    // Why the last cycle failed or the connection could not be made; empty once a cycle
    // succeeded.
    virtual const QString& lastProblem() const = 0;
    // The kind of the last problem, a short word that stays the same from version to version
    // ("dashboard-refused", "pos-unreachable", ...); empty when there is none.
    virtual QString lastProblemKind() const = 0;
    // When the countdown of the automatic start ends and the service starts; invalid while
    // none runs.
    virtual QDateTime countdownEndTime() const { return {}; }

signals:
    void stateChanged(EngineControl::State state);
    // The status line: "Server is stopped", "Server is running", "Processing", ...
    void statusChanged(const QString& status);
    // Seconds left before the automatic start, after each countdown tick.
    void countdownChanged(int secondsLeft);
    // The countdown ended (cancelled or reached 0).
    void countdownEnded();
    // Every line of the program's log.
    void logLine(const QDateTime& nTime, const QString& sMessage, bool boStopServer);
    // During a cycle: day `day` is number dayIndex (from 1) of dayCount days to upload.
    void cycleProgress(const QDate& day, int dayIndex, int dayCount);
    // During a cycle: `value` of `maximum` steps of the upload at hand are done.
    void uploadProgress(int value, int maximum);
    void busyStarted();
    void busyFinished();
    // An error escaped a cycle (the cycle counts as failed): why, in a person's words, and
    // when the program tries again; sDetails is the error's technical message. Emitted after
    // the cycle has ended and the polling timer is armed again.
    void cycleError(const QString& sMessage, const QString& sDetails);
    // A text for the user's error box: a refused upload (which upload and business day, why,
    // and when the program tries again; its address, HTTP status and answer in sDetails) or a
    // log line with the stop flag. Never emitted during a cycle: a line of the cycle waits
    // until it has ended and the polling timer is armed again, so that a box never holds the
    // polling loop.
    void errorForUser(const QString& sText, const QString& sDetails);
    // A cycle ended: succeeded or not.
    void cycleFinished(bool succeeded);
    // The cycle that sent days again (ResendDays) ended: all went or not.
    void resendFinished(bool succeeded);
};
