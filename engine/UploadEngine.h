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
// start that cannot connect to the database server is tried again by itself, after 1 minute
// at first and twice as long each time up to 30 minutes, until it connects or the service
// is stopped. A window or the service mode shows what its signals say.
class UploadEngine : public QObject {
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

    static constexpr int CountdownTickMs = 1000;
    static constexpr int FirstTickDelayMs = 3000;
    static constexpr int RetryIntervalMs = 1800000;
    static constexpr int FirstConnectRetryMs = 60000;
    static constexpr int MaxConnectRetryMs = 1800000;

    // With the data service's settings, data connection and log.
    explicit UploadEngine(QObject* parent = nullptr);
    UploadEngine(IUploadSettings& settings, IDataConnection& connection, LogSink& log,
                 QObject* parent = nullptr);
    ~UploadEngine() override;

    // Reads the settings, sets the polling interval and, when "Delay Start" is set, starts
    // the countdown of "Delay Seconds".
    void LoadSettings();
    // Starts the countdown of "Delay Seconds" that ends in StartServer, unless one runs or
    // the service runs already; for a start with the desktop session.
    void StartCountdown();

    // Opens the data connection and arms the polling timer for a first tick after 3 s. When
    // the connection cannot be opened: logs why, shows it in the status, counts as started
    // and tries again after a pause; false then. When the user gave up the choice of the
    // server, nothing is tried again: the service stays stopped.
    bool StartServer();
    // With this set, a start without the store codes (or with settings that cannot be read)
    // does not search for a server: the service stays stopped and the status says what to
    // set first. A window sets it; the service mode waits for its settings instead.
    void setStartNeedsStoreCodes(bool needed) { FStartNeedsStoreCodes = needed; }

    // Disarms the timers (ending the connection retries) and closes the data connection;
    // logs "Server stopped".
    void StopServer();
    // Ends the countdown.
    void CancelAutoStart();
    // One countdown tick: counts down, then starts the service, choosing the server without
    // asking.
    void TimerAutoStartTimer();
    // One polling tick: runs one upload cycle and re-arms the timer.
    void TimerPollingTimer();
    // Ends a running cycle at once, abandoning a request or statement in flight, without
    // touching anything afterwards: the tick returns without a state or status of its own.
    // Does nothing between cycles.
    void AbandonCycle();
    // Stops the service at once: a connection being made, or a request or statement in
    // flight, is abandoned (the day is sent again next time); then the service stops.
    // stopped() is emitted either way.
    void RequestStop();

    // A cycle now, when the service runs and waits for its next tick (also after a failed
    // cycle); false otherwise.
    bool UploadNow();

    State state() const { return FState; }
    // When the last cycle that succeeded ended, and the last business day it uploaded;
    // invalid before the first.
    const QDateTime& lastUploadTime() const { return FLastUploadTime; }
    const QDate& lastUploadedDay() const { return FLastUploadedDay; }
    // When the next cycle comes; invalid while none is armed.
    QDateTime nextCycleTime() const;
    // Why the last cycle failed or the connection could not be made; empty once a cycle
    // succeeded.
    const QString& lastProblem() const { return FLastProblem; }
    const QString& status() const { return FStatus; }
    bool isStarted() const { return FIsStarted; }
    bool isProcessing() const { return FProcessing; }
    int countdown() const { return FStartCount; }

    // The pauses before the connection retries: the first, doubled each time up to the
    // longest (1 and 30 minutes unless set).
    void setConnectRetryIntervals(int firstMs, int maxMs);

    QTimer* TimerPolling = nullptr;
    QTimer* TimerAutoStart = nullptr;
    // Single shot: the next try to open the data connection.
    QTimer* TimerConnectRetry = nullptr;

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
    // The service has stopped after RequestStop.
    void stopped();

private:
    void setState(State state);
    void setStatus(const QString& status);
    // One try to open the data connection; true when it is open and the service runs.
    bool tryToConnect();
    // sCause: the reason in a person's words, logged after it when it says more.
    void scheduleConnectRetry(const QString& sReason, const QString& sCause);
    // A connection being made is not kept: its wait ends at once.
    void abandonConnecting();
    void noteStopFlagLine(const QString& sMessage, bool boStopServer);
    // The status after a cycle that succeeded: running, or why nothing can be uploaded.
    QString statusAfterSuccess() const;
    // What happens next, for a person: when the next cycle comes, or that none comes.
    QString nextStep() const;

    IUploadSettings& FSettings;
    IDataConnection& FConnection;
    LogSink& FLog;
    State FState = State::Stopped;
    QString FStatus;
    bool FIsStarted = false;
    bool FProcessing = false;
    bool FAbandoned = false;
    bool FStopAfterCycle = false;
    bool FStartNeedsStoreCodes = false;
    int FStartCount = 0;
    bool FConnecting = false;
    bool FConnectAbandoned = false;
    int FFirstConnectRetryMs = FirstConnectRetryMs;
    int FMaxConnectRetryMs = MaxConnectRetryMs;
    int FConnectRetryMs = 0;
    QString FLastConnectReason;
    // The status of the last answer to the request for the service's last business day.
    int FLastDayStatus = 0;
    QString FPendingErrorForUser;
    QString FPendingErrorDetails;
    // Why the running cycle did not start (settings unreadable, store codes not set).
    QString FNotStartedReason;
    QDate FDayInProgress;
    // The last line logged as an error during the running cycle.
    QString FCycleProblem;
    QDateTime FLastUploadTime;
    QDate FLastUploadedDay;
    QString FLastProblem;
};
