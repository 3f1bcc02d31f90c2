#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

class IDataConnection;
class IUploadSettings;
class LogSink;
class QTimer;

// The upload service without a window: the countdown of the automatic start, start and
// stop of the service, the polling timer (first tick 3 s after the start, then the polling
// interval, 30 minutes after a failed cycle) and the ticks that run the upload cycles. A
// window or the service mode shows what its signals say.
class UploadEngine : public QObject {
    Q_OBJECT

public:
    enum class State {
        Stopped,      // the service is not running
        CountingDown, // stopped, the automatic start is counting down
        Running,      // waiting for the next tick
        Processing,   // a tick runs an upload cycle
        RetryPending, // the last cycle failed; the next tick comes after 30 minutes
    };
    Q_ENUM(State)

    static constexpr int CountdownTickMs = 1000;
    static constexpr int FirstTickDelayMs = 3000;
    static constexpr int RetryIntervalMs = 1800000;

    // With the data service's settings, data connection and log.
    explicit UploadEngine(QObject* parent = nullptr);
    UploadEngine(IUploadSettings& settings, IDataConnection& connection, LogSink& log,
                 QObject* parent = nullptr);
    ~UploadEngine() override;

    // Reads the settings, sets the polling interval and, when "Delay Start" is set, starts
    // the countdown of "Delay Seconds".
    void LoadSettings();

    // Opens the data connection and arms the polling timer for a first tick after 3 s;
    // false (nothing changed, startFailed signalled) when the connection cannot be opened.
    bool StartServer();
    // Disarms the timer and closes the data connection; logs "Server stopped".
    void StopServer();
    // Ends the countdown.
    void CancelAutoStart();
    // One countdown tick: counts down, then starts the service.
    void TimerAutoStartTimer();
    // One polling tick: runs one upload cycle and re-arms the timer.
    void TimerPollingTimer();
    // Ends a running cycle at its next pause without touching anything afterwards: the
    // tick returns without a state or status of its own. Does nothing between cycles.
    void AbandonCycle();
    // Stops the service: between cycles at once; during a cycle the cycle ends at its next
    // pause (an upload in flight is finished first), then the service stops. stopped() is
    // emitted either way.
    void RequestStop();

    State state() const { return FState; }
    const QString& status() const { return FStatus; }
    bool isStarted() const { return FIsStarted; }
    bool isProcessing() const { return FProcessing; }
    int countdown() const { return FStartCount; }

    QTimer* TimerPolling = nullptr;
    QTimer* TimerAutoStart = nullptr;

signals:
    void stateChanged(UploadEngine::State state);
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
    // An error escaped a cycle (the cycle counts as failed); its message for the user.
    void cycleError(const QString& sMessage);
    // A cycle ended: succeeded or not.
    void cycleFinished(bool succeeded);
    // The service has stopped after RequestStop.
    void stopped();
    // StartServer could not open the data connection; sReason is the connection's result
    // text. The state stays as it was.
    void startFailed(const QString& sReason);

private:
    void setState(State state);
    void setStatus(const QString& status);

    IUploadSettings& FSettings;
    IDataConnection& FConnection;
    LogSink& FLog;
    State FState = State::Stopped;
    QString FStatus;
    bool FIsStarted = false;
    bool FProcessing = false;
    bool FAbandoned = false;
    bool FStopAfterCycle = false;
    int FStartCount = 0;
};
