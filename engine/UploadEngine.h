#pragma once

#include "EngineControl.h"
#include "HttpsTransport.h"
#include "UploadData.h"
#include "UploadProblem.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class IDataConnection;
class IUploadSettings;
class LogSink;
class QTimer;

// The upload service without a window: the countdown of the automatic start, start and
// stop of the service, the polling timer (first tick 3 s after the start, then the polling
// interval, 30 minutes after a failed cycle) and the ticks that run the upload cycles. A
// start that cannot connect to the database server is tried again by itself, after 1 minute
// at first and twice as long each time up to 30 minutes, until it connects or the service
// is stopped. A window or the service mode shows what its signals say; a window in another
// process sees them over the service's link.
class UploadEngine : public EngineControl {
    Q_OBJECT

public:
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

    // Reads the settings and sets the polling interval.
    void ReadSettings();
    // ReadSettings, then, when "Delay Start" is set, starts the countdown of "Delay Seconds".
    void LoadSettings();
    // Starts the countdown of "Delay Seconds" that ends in StartServer, unless one runs or
    // the service runs already; for a start with the desktop session.
    void StartCountdown();

    // Opens the data connection and arms the polling timer for a first tick after 3 s. When
    // the connection cannot be opened: logs why, shows it in the status, counts as started
    // and tries again after a pause; false then. When the user gave up the choice of the
    // server, nothing is tried again: the service stays stopped.
    bool StartServer() override;
    // With this set, a start without the store codes (or with settings that cannot be read)
    // does not search for a server: the service stays stopped and the status says what to
    // set first. A window sets it; the service mode waits for its settings instead.
    void setStartNeedsStoreCodes(bool needed) { FStartNeedsStoreCodes = needed; }

    // Disarms the timers (ending the connection retries) and closes the data connection;
    // logs "Server stopped".
    void StopServer() override;
    // Ends the countdown.
    void CancelAutoStart() override;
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

    // What RunSingleCycle came to.
    struct SingleCycle {
        // Why nothing was asked: the settings cannot be read or the store codes are not set.
        QString blocker;
        // Whether the data connection was made; when not, why, and its cause in a person's
        // words.
        bool connected = false;
        QString connectReason;
        QString connectCause;
        // RequestStop came before the cycle ended.
        bool stopped = false;
        bool succeeded = false;
        // An error escaped the cycle: its message, and its cause in a person's words.
        QString error;
        QString errorCause;
        // The HTTP status of the dashboard's answer to the question for its last business day;
        // 0 when none was asked.
        int lastDayStatus = 0;
    };
    // One cycle for a command that runs one and ends (--once, --resend, a dry run): reads the
    // settings, opens the data connection, runs the cycle of `request` as a tick runs its own
    // (same progress signals, causes and stop) and closes the connection again. No timer is
    // armed and nothing is tried again; RequestStop ends it at its next pause.
    SingleCycle RunSingleCycle(const CycleRequest& request);

    // A problem found outside a cycle (settings that could not be read again): the last
    // problem until a cycle succeeds.
    void noteProblem(const QString& sProblem);

    // A cycle now, when the service runs and waits for its next tick (also after a failed
    // cycle); false otherwise.
    bool UploadNow() override;
    bool ResendDays(const QDate& from, const QDate& to) override;

    State state() const override { return FState; }
    const QDateTime& lastUploadTime() const override { return FLastUploadTime; }
    const QDate& lastUploadedDay() const override { return FLastUploadedDay; }
    QDateTime nextCycleTime() const override;
    QDateTime countdownEndTime() const override;
    const QString& lastProblem() const override { return FLastProblem; }
    QString lastProblemKind() const override { return uploadProblemName(FLastProblemKind); }
    // How long the last cycle took; 0 before the first.
    qint64 lastCycleMs() const { return FLastCycleMs; }
    const QString& status() const override { return FStatus; }
    bool isStarted() const override { return FIsStarted; }
    bool isProcessing() const override { return FProcessing; }
    int countdown() const { return FStartCount; }

    // The pauses before the connection retries: the first, doubled each time up to the
    // longest (1 and 30 minutes unless set).
    void setConnectRetryIntervals(int firstMs, int maxMs);

    QTimer* TimerPolling = nullptr;
    QTimer* TimerAutoStart = nullptr;
    // Single shot: the next try to open the data connection.
    QTimer* TimerConnectRetry = nullptr;

signals:
    // The service has stopped after RequestStop.
    void stopped();
    // During a cycle: the three uploads of business day `day` went through.
    void dayUploaded(const QDate& day);

private:
    // What one cycle came to, before a tick or RunSingleCycle makes anything of it.
    struct CycleRun {
        bool succeeded = false;
        QString error;
        QString errorCause;
        // The point-of-sale database failed the cycle (not the dashboard).
        bool pointOfSaleFailed = false;
    };
    // Runs one upload cycle of `request`, following its worker: the progress signals, the
    // day in progress, the first problem's kind, the dashboard's answer for its last day.
    CycleRun runCycle(const CycleRequest& request);
    // Opens the data connection; false with why (and its cause) when it cannot be opened or
    // the wait was abandoned.
    bool openDataConnection(QString& sReason, QString& sCause);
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
    // The dashboard's connection, kept from one cycle to the next.
    std::shared_ptr<HttpsTransport> FHttps = std::make_shared<HttpsTransport>();
    State FState = State::Stopped;
    QString FStatus;
    bool FIsStarted = false;
    bool FProcessing = false;
    // Days asked to be sent again (ResendDays), by the next cycle; and whether the cycle that
    // runs sends such days.
    std::optional<std::pair<QDate, QDate>> FPendingResend;
    bool FCycleIsResend = false;
    // When the regular cycle that days sent again went before was due: it stays due then.
    QDateTime FRegularDue;
    bool FAbandoned = false;
    bool FStopAfterCycle = false;
    bool FStartNeedsStoreCodes = false;
    // RunSingleCycle runs, and RequestStop came meanwhile.
    bool FSingleCycle = false;
    bool FSingleCycleStopped = false;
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
    UploadProblem FLastProblemKind = UploadProblem::None;
    // The kind of the running cycle's first problem.
    UploadProblem FCycleProblemKind = UploadProblem::None;
    qint64 FLastCycleMs = 0;
};
