/*
 * Runs the upload service as a state machine driven by three timers: a countdown to the automatic
 * start, a retry of the database connection and the polling of upload cycles. StartServer or the
 * countdown leads to tryToConnect, which arms the polling or, after a failure, the retry. A
 * polling tick runs one cycle through runCycle, then arms the timer again and reports. Connecting
 * and cycles let user input through, so public methods can be called in the middle of them;
 * FConnecting, FProcessing and the abandon and stop flags keep such calls apart. RunSingleCycle
 * does one cycle without the timers.
 */
#include "UploadEngine.h"

#include "CauseText.h"
#include "Clock.h"
#include "ConnectToDataServer.h"
#include "DBISAMError.h"
#include "DataServiceMain.h"
#include "Exception.h"
#include "LocalWait.h"
#include "LogEvent.h"
#include "ServerSelection.h"
#include "UploadData.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

namespace {

// The status line's texts.
QString StatusStopped() {
    return UploadEngine::tr("Server is stopped");
}
QString StatusRunning() {
    return UploadEngine::tr("Server is running");
}
QString StatusProcessing() {
    return UploadEngine::tr("Processing");
}
QString StatusRetryPending() {
    return UploadEngine::tr("Data upload problem, will try again in 30 minutes.");
}
QString StatusCodesFirst() {
    return UploadEngine::tr(
        "Enter the company code, store code and upload password in Settings, then press Start.");
}
// How much of a reason from elsewhere the status line shows.
constexpr qsizetype MaxStatusReasonChars = 200;

// "1 minute", "4 minutes", "30 seconds".
QString pauseText(int milliseconds) {
    // Whole minutes are named as minutes and the rest as seconds: 240000 gives "4 minutes", 90000
    // gives "90 seconds", and 500 is raised to "1 second".
    if (milliseconds >= 60000 && milliseconds % 60000 == 0) {
        const int minutes = milliseconds / 60000;
        return minutes == 1 ? UploadEngine::tr("1 minute")
                            : UploadEngine::tr("%1 minutes").arg(minutes);
    }
    const int seconds = std::max(1, milliseconds / 1000);
    return seconds == 1 ? UploadEngine::tr("1 second")
                        : UploadEngine::tr("%1 seconds").arg(seconds);
}

// One line of at most MaxStatusReasonChars characters, cut after a whole word.
QString shortReason(const QString& reason) {
    const QString oneLine = reason.simplified();
    if (oneLine.size() <= MaxStatusReasonChars)
        return oneLine;
    // The search runs backwards from index 200, so a word that ends exactly at the limit is kept.
    // With spaces at 190 and 205 the text is cut to 190 characters; without a space it is cut at
    // 200. The ellipsis comes on top.
    const qsizetype space = oneLine.lastIndexOf(u' ', MaxStatusReasonChars);
    return oneLine.left(space > 0 ? space : MaxStatusReasonChars) + QStringLiteral("\u2026");
}

} // namespace

// One data service object plays all three parts. The engine keeps references to it, so it must
// exist before the engine and outlive it.
UploadEngine::UploadEngine(QObject* parent)
    : UploadEngine(*DataService(), *DataService(), *DataService(), parent) {}

UploadEngine::UploadEngine(IUploadSettings& settings, IDataConnection& connection, LogSink& log,
                           QObject* parent)
    : EngineControl(parent), FSettings(settings), FConnection(connection), FLog(log) {
    TimerPolling = new QTimer(this);
    TimerAutoStart = new QTimer(this);
    TimerAutoStart->setInterval(CountdownTickMs);
    TimerConnectRetry = new QTimer(this);
    // Single shot, because each failed attempt arms the timer anew with a pause of its own.
    TimerConnectRetry->setSingleShot(true);
    connect(TimerPolling, &QTimer::timeout, this, &UploadEngine::TimerPollingTimer);
    connect(TimerAutoStart, &QTimer::timeout, this, &UploadEngine::TimerAutoStartTimer);
    connect(TimerConnectRetry, &QTimer::timeout, this, [this] {
        // Nobody is there to answer questions about the server when the retry comes.
        const TUnattendedServerChoice unattended;
        tryToConnect();
    });
    connect(&FLog, &LogSink::logItemAdded, this, &UploadEngine::logLine);
    connect(&FLog, &LogSink::logItemAdded, this,
            [this](const QDateTime&, const QString& sMessage, bool boStopServer, LogLevel level) {
                noteStopFlagLine(sMessage, boStopServer);
                // The latest error line of a running cycle is kept as a last resort, for a cycle
                // that fails without an exception or a reason for not starting.
                if (FProcessing && level == LogLevel::Error)
                    FCycleProblem = sMessage;
            });
    // Set directly, without the signal: nobody can be connected to the engine yet.
    FStatus = StatusStopped();
}

UploadEngine::~UploadEngine() = default;

// The signal goes out on a real change only, and after FState is set, so a slot that asks for the
// state gets the new one. setStatus, in contrast, emits even for an unchanged text.
void UploadEngine::setState(State state) {
    if (FState == state)
        return;
    FState = state;
    emit stateChanged(state);
}

void UploadEngine::setStatus(const QString& status) {
    FStatus = status;
    emit statusChanged(status);
}

void UploadEngine::setConnectRetryIntervals(int firstMs, int maxMs) {
    FFirstConnectRetryMs = firstMs;
    FMaxConnectRetryMs = maxMs;
}

// Outside a cycle the user is told at once. During one, the text waits until TimerPollingTimer has
// armed the next cycle, and the first such line wins over later ones.
void UploadEngine::noteStopFlagLine(const QString& sMessage, bool boStopServer) {
    if (!boStopServer)
        return;
    const QString text = QStringLiteral("ERROR: ") + sMessage;
    if (!FProcessing)
        emit errorForUser(text, QString());
    else if (FPendingErrorForUser.isEmpty())
        FPendingErrorForUser = text;
}

void UploadEngine::ReadSettings() {
    FSettings.LoadLocalSettings();
    // Setting the interval of a running QTimer starts its wait afresh, so reading the settings
    // also moves the next cycle.
    TimerPolling->setInterval(FSettings.PollingInterval());
}

void UploadEngine::LoadSettings() {
    ReadSettings();
    if (FSettings.DelayStart())
        StartCountdown();
}

// Does nothing while a countdown runs or the service is started, which includes waiting for a
// connection retry. With a delay of 3 the ticks announce 2, 1 and 0, and the fourth tick starts
// the service.
void UploadEngine::StartCountdown() {
    if (TimerAutoStart->isActive() || FIsStarted)
        return;
    FStartCount = FSettings.DelaySeconds();
    TimerAutoStart->start();
    setState(State::CountingDown);
}

void UploadEngine::CancelAutoStart() {
    const bool wasCounting = TimerAutoStart->isActive();
    TimerAutoStart->stop();
    // Changed from CountingDown only, so that a service started during the countdown keeps its
    // state.
    if (FState == State::CountingDown)
        setState(State::Stopped);
    if (wasCounting)
        emit countdownEnded();
}

void UploadEngine::TimerAutoStartTimer() {
    if (FStartCount == 0) {
        CancelAutoStart();
        // Nobody need be at the screen when the countdown ends: the server is chosen
        // without asking, and a failure is retried like any other.
        const TUnattendedServerChoice unattended;
        StartServer();
        return;
    }
    --FStartCount;
    emit countdownChanged(FStartCount);
}

// False does not mean that the service is stopped: after a failed connection FIsStarted is true
// and a retry is armed. It is also the answer to a second call made while the first is still
// connecting.
bool UploadEngine::StartServer() {
    if (FConnecting)
        return false;
    if (FStartNeedsStoreCodes) {
        const QString blocker = uploadBlocker(FSettings);
        if (!blocker.isEmpty()) {
            FLog.AddToLog(blocker, false);
            setStatus(FSettings.SettingsReadProblem().isEmpty() ? StatusCodesFirst() : blocker);
            return false;
        }
    }
    // A start by hand or by the countdown begins afresh: the pending retry is dropped, the pause
    // goes back to its first length, and a reason logged before is logged again.
    TimerConnectRetry->stop();
    FConnectRetryMs = 0;
    FLastConnectReason.clear();
    return tryToConnect();
}

// Turns each kind of failure, exceptions included, into false with a reason. The cause can stay
// empty, as after a plain std::exception, so callers fall back to the reason.
bool UploadEngine::openDataConnection(QString& sReason, QString& sCause) {
    FConnecting = true;
    FConnectAbandoned = false;
    bool connected = false;
    {
        // The window answers its user while the server is searched for and connected to; a
        // stop meanwhile abandons the wait.
        const LocalWait::LetUserInputThrough userInput;
        // Cleared before and after the attempt, so that an old stop does not cut this wait short
        // and a stop during this one does not reach a later wait.
        LocalWait::clearAbandoned();
        try {
            connected = FConnection.OpenDataConnection(false);
            if (!connected) {
                sReason = FConnection.ConnectResultText();
                sCause = FConnection.ConnectCause();
            }
        } catch (const Exception& e) {
            sReason = e.message();
            sCause = e.cause();
        } catch (const std::exception& e) {
            sReason = QString::fromUtf8(e.what());
        }
        LocalWait::clearAbandoned();
    }
    FConnecting = false;
    // Closes after a failure too, so nothing half open is left for the next attempt.
    if (!connected)
        FConnection.CloseDataConnection();
    return connected;
}

bool UploadEngine::tryToConnect() {
    QString reason;
    QString cause;
    const bool connected = openDataConnection(reason, cause);
    // Stopped while the connection was being made: it is not kept.
    if (FConnectAbandoned) {
        FConnectAbandoned = false;
        if (connected)
            FConnection.CloseDataConnection();
        return false;
    }
    // The user gave up the choice of the server: that is a stop, not a failure to retry.
    if (!connected && TServerSelection::UserGaveUp()) {
        FIsStarted = false;
        setStatus(StatusStopped());
        setState(TimerAutoStart->isActive() ? State::CountingDown : State::Stopped);
        return false;
    }
    if (!connected) {
        scheduleConnectRetry(reason.isEmpty() ? tr("unknown reason") : reason, cause);
        return false;
    }
    FConnectRetryMs = 0;
    FLastConnectReason.clear();
    // Set before the state changes, because slots of stateChanged, such as the metrics file's, ask
    // whether the service runs.
    FIsStarted = true;
    setStatus(StatusRunning());
    setState(State::Running);
    // The first cycle comes after this short delay; TimerPollingTimer then puts the regular
    // interval back.
    TimerPolling->setInterval(FirstTickDelayMs);
    TimerPolling->start();
    const LogEventScope started({LogEventKind::Started, {}});
    FLog.AddToLog(tr("Server started"), false);
    return true;
}

void UploadEngine::scheduleConnectRetry(const QString& sReason, const QString& sCause) {
    // A service waiting to connect counts as started, so that RequestStop stops it and
    // StartCountdown leaves it alone.
    FIsStarted = true;
    // The pause doubles up to the limit: with 60000 as the first and 240000 as the greatest it
    // runs 60, 120, 240, 240 seconds. A successful connection or a stop sets it back to 0.
    FConnectRetryMs = FConnectRetryMs == 0 ? FFirstConnectRetryMs
                                           : std::min(FConnectRetryMs * 2, FMaxConnectRetryMs);
    TimerConnectRetry->start(FConnectRetryMs);
    FLastProblem = tr("Cannot connect to the database server: %1").arg(sReason);
    FLastProblemKind = connectProblemOf(sCause.isEmpty() ? sReason : sCause);
    const LogEventScope connectionFailed(
        {LogEventKind::ConnectionFailed, {{"PROBLEM_KIND", uploadProblemName(FLastProblemKind)}}});
    // The same reason on repeated attempts is logged once; the status line below is renewed for
    // each attempt, since its pause changes.
    if (sReason != FLastConnectReason) {
        FLastConnectReason = sReason;
        FLog.AddToLog(tr("Cannot connect to the database server: %1").arg(sReason), false,
                      LogLevel::Warning);
        if (!sCause.isEmpty() && sCause != sReason)
            FLog.AddToLog(CauseText::line(sCause), false, LogLevel::Warning);
    }
    setStatus(
        tr("No connection to the point-of-sale database, will try again in %1: %2")
            .arg(pauseText(FConnectRetryMs), shortReason(sCause.isEmpty() ? sReason : sCause)));
    setState(State::ConnectRetryPending);
}

// Ends whatever is under way: a connection attempt, a pending retry and the polling. FIsStarted
// falls before the state changes, so that slots see a stopped service. A countdown still running
// shows as CountingDown, not as Stopped.
void UploadEngine::StopServer() {
    abandonConnecting();
    TimerConnectRetry->stop();
    FConnectRetryMs = 0;
    FLastConnectReason.clear();
    TimerPolling->stop();
    FIsStarted = false;
    setStatus(StatusStopped());
    FProcessing = false;
    setState(TimerAutoStart->isActive() ? State::CountingDown : State::Stopped);
    FConnection.CloseDataConnection();
    const LogEventScope stopped({LogEventKind::Stopped, {}});
    FLog.AddToLog(tr("Server stopped"), false);
}

void UploadEngine::AbandonCycle() {
    if (!FProcessing)
        return;
    // Marked before the cancelling, so that TimerPollingTimer, once the cycle returns, leaves
    // without a signal, a log line or a new timer.
    FAbandoned = true;
    CancelUploadCycle();
}

// A running cycle is not stopped here but asked to end: TimerPollingTimer then calls StopServer
// and emits stopped(). Otherwise the stop is done at once, and stopped() comes even if the service
// was not running. A single cycle gets no signal; its caller reads the outcome's stopped field.
void UploadEngine::RequestStop() {
    if (FSingleCycle) {
        FSingleCycleStopped = true;
        abandonConnecting();
        CancelUploadCycle();
        return;
    }
    CancelAutoStart();
    if (FProcessing) {
        FStopAfterCycle = true;
        CancelUploadCycle();
        return;
    }
    abandonConnecting();
    if (FIsStarted)
        StopServer();
    emit stopped();
}

void UploadEngine::abandonConnecting() {
    if (!FConnecting)
        return;
    FConnectAbandoned = true;
    LocalWait::abandonAll();
}

// Runs one cycle and reports its result without arming timers or ending the processing:
// FProcessing is still set on return, and the caller clears it. The fields reset here gather what
// the worker's signals say during the cycle, so they belong to the latest cycle.
UploadEngine::CycleRun UploadEngine::runCycle(const CycleRequest& request) {
    FProcessing = true;
    FAbandoned = false;
    FLastDayStatus = 0;
    FPendingErrorForUser.clear();
    FPendingErrorDetails.clear();
    FNotStartedReason.clear();
    FDayInProgress = QDate();
    FCycleProblem.clear();
    FCycleProblemKind = UploadProblem::None;
    QElapsedTimer cycleClock;
    cycleClock.start();
    setStatus(StatusProcessing());
    setState(State::Processing);

    // The window answers its user while the cycle waits for its peers; its guards keep that
    // safe.
    const LocalWait::LetUserInputThrough userInput;
    CycleRun run;
    const auto followWorker = [this](TformUploadData& worker) {
        // The dashboard's connection and TLS session outlive the cycle.
        worker.RESTClient.setTransport(FHttps);
        connect(&worker, &TformUploadData::busyChanged, this, [this](bool busy) {
            if (busy)
                emit busyStarted();
            else
                emit busyFinished();
        });
        connect(&worker, &TformUploadData::dayStarted, this, &UploadEngine::cycleProgress);
        // A day is confirmed by the start of the next. For days 3, 4 and 5, the start of 4 reports
        // 3 and the start of 5 reports 4; day 5 is reported by TimerPollingTimer, and only if the
        // cycle succeeds.
        connect(&worker, &TformUploadData::dayStarted, this, [this](const QDate& day) {
            // A day begins once the one before it went through.
            if (FDayInProgress.isValid())
                emit dayUploaded(FDayInProgress);
            FDayInProgress = day;
        });
        connect(&worker, &TformUploadData::problemFound, this, [this](UploadProblem kind) {
            // The first kind found is kept, here and in the handlers below, because later problems
            // may just follow from it.
            if (FCycleProblemKind == UploadProblem::None)
                FCycleProblemKind = kind;
        });
        connect(&worker, &TformUploadData::progressChanged, this, &UploadEngine::uploadProgress);
        connect(&worker, &TformUploadData::lastDayAnswered, this,
                [this](int nStatus) { FLastDayStatus = nStatus; });
        connect(&worker, &TformUploadData::uploadRefused, this,
                [this](const QString& sText, const QString& sDetails) {
                    FPendingErrorForUser = sText;
                    FPendingErrorDetails = sDetails;
                });
        connect(&worker, &TformUploadData::notStarted, this,
                [this](const QString& sReason) { FNotStartedReason = sReason; });
    };
    try {
        // The point-of-sale database's errors have a handler of their own, since they choose a
        // different status line. In the last handler the cause equals the error, which keeps
        // TimerPollingTimer from logging it twice.
        run.succeeded = RunUploadCycle(followWorker, request);
    } catch (const EDBISAMEngineError& e) {
        run.error = e.message();
        const QString words = CauseText::pointOfSaleProblem(e.message());
        run.errorCause = words.isEmpty() ? e.cause() : words;
        run.pointOfSaleFailed = true;
        if (FCycleProblemKind == UploadProblem::None)
            FCycleProblemKind = uploadProblemOf(std::current_exception());
    } catch (const Exception& e) {
        run.error = e.message();
        run.errorCause = e.cause();
        if (FCycleProblemKind == UploadProblem::None)
            FCycleProblemKind = uploadProblemOf(std::current_exception());
    } catch (const std::exception& e) {
        run.error = QString::fromUtf8(e.what());
        run.errorCause = run.error;
        if (FCycleProblemKind == UploadProblem::None)
            FCycleProblemKind = UploadProblem::Other;
    }
    FLastCycleMs = cycleClock.elapsed();
    return run;
}

void UploadEngine::TimerPollingTimer() {
    // Stopped for the length of the cycle, which lets events through and may outlast the interval;
    // a tick in the middle would start a second cycle inside the first.
    TimerPolling->stop();
    TimerPolling->setInterval(FSettings.PollingInterval());
    FStopAfterCycle = false;
    CycleRequest request;
    // The request is taken out before the cycle runs, so that ResendDays can accept another range
    // meanwhile.
    FCycleIsResend = FPendingResend.has_value();
    if (FPendingResend) {
        request.resendFrom = FPendingResend->first;
        request.resendTo = FPendingResend->second;
        FPendingResend.reset();
    }
    const CycleRun run = runCycle(request);
    const bool succeeded = run.succeeded;
    const QString& error = run.error;
    const QString& errorCause = run.errorCause;
    const bool pointOfSaleFailed = run.pointOfSaleFailed;
    // Abandoned while it ran: the service is stopped and whoever abandoned it is gone, so
    // nothing here may be touched again.
    if (FAbandoned) {
        FAbandoned = false;
        return;
    }
    if (!error.isEmpty()) {
        FLog.AddToLog(tr("The upload cycle ended with an error: %1").arg(error), false,
                      LogLevel::Error);
        if (errorCause != error)
            FLog.AddToLog(CauseText::line(errorCause), false, LogLevel::Error);
    }
    // The timer is armed again before anything is put before the user.
    const QString forUser = std::exchange(FPendingErrorForUser, QString());
    const QString forUserDetails = std::exchange(FPendingErrorDetails, QString());
    // Called last on both ways out. nextStep() is worked out at that moment, so after a stop it
    // speaks of no next try, and otherwise it names the time just armed.
    const auto tellUser = [&] {
        const QString next = nextStep();
        if (!forUser.isEmpty())
            emit errorForUser(forUser + QStringLiteral("\n\n") + next, forUserDetails);
        if (!error.isEmpty())
            emit cycleError(errorCause + QStringLiteral("\n\n") + next, error);
    };
    if (FStopAfterCycle) {
        FStopAfterCycle = false;
        // Stopped before cycleFinished goes out: listeners that find the service no longer started
        // can tell a stop from a failure.
        StopServer();
        emit cycleFinished(false);
        if (std::exchange(FCycleIsResend, false))
            emit resendFinished(false);
        emit stopped();
        tellUser();
        return;
    }
    if (succeeded) {
        // A service that refuses the store's question ends the cycle without an error, yet
        // nothing is uploaded: that is no upload, and it stays the last problem.
        const bool refused = FCycleProblemKind == UploadProblem::DashboardRefused;
        if (!refused)
            FLastUploadTime = Clock::now();
        if (FDayInProgress.isValid()) {
            FLastUploadedDay = FDayInProgress;
            emit dayUploaded(FDayInProgress);
        }
        TimerPolling->start();
        const QString status = statusAfterSuccess();
        FLastProblem = refused ? status : QString();
        FLastProblemKind = refused ? UploadProblem::DashboardRefused : UploadProblem::None;
        setStatus(status);
        setState(State::Running);
    } else {
        // The status texts below spell out 30 minutes, so they and RetryIntervalMs have to change
        // together. The timer must run before nextStep() is asked for the time of the retry.
        TimerPolling->setInterval(RetryIntervalMs);
        TimerPolling->start();
        // The problem in a person's words: the cause, not the request's technical text.
        FLastProblem = !FNotStartedReason.isEmpty() ? FNotStartedReason
                       : !errorCause.isEmpty()      ? errorCause
                       : !error.isEmpty()           ? error
                       : !FCycleProblem.isEmpty()   ? FCycleProblem
                                                    : tr("The last upload cycle failed; the log "
                                                           "says why.");
        FLastProblemKind =
            FCycleProblemKind == UploadProblem::None ? UploadProblem::Other : FCycleProblemKind;
        // A cycle that could not start says why, so that the user knows what to mend. The
        // status says when the retry comes once; the log and the window's line of the next
        // upload give its clock time.
        FLog.AddToLog(nextStep(), false);
        setStatus(!FNotStartedReason.isEmpty()
                      ? tr("%1 Will try again in 30 minutes.").arg(FNotStartedReason)
                  : pointOfSaleFailed ? tr("Point-of-sale database problem, will try again in 30 "
                                           "minutes.")
                                      : StatusRetryPending());
        setState(State::RetryPending);
    }
    FProcessing = false;
    // Days sent again put the regular cycle off no further than it was due; days asked to be
    // sent again during this cycle go next.
    if (FCycleIsResend && FRegularDue.isValid())
        TimerPolling->start(static_cast<int>(std::max<qint64>(
            0, std::min<qint64>(Clock::now().msecsTo(std::exchange(FRegularDue, QDateTime())),
                                TimerPolling->interval()))));
    if (FPendingResend) {
        // The due time is taken from the timer as armed above, before start(0) overwrites it.
        FRegularDue = nextCycleTime();
        TimerPolling->start(0);
    }
    emit cycleFinished(succeeded);
    if (std::exchange(FCycleIsResend, false))
        emit resendFinished(succeeded);
    tellUser();
}

// Loads the settings, connects, runs one cycle and closes the connection, without a retry. While
// FSingleCycle is set, RequestStop cancels just this run; the scope guard clears it on each way
// out.
UploadEngine::SingleCycle UploadEngine::RunSingleCycle(const CycleRequest& request) {
    SingleCycle outcome;
    FSingleCycle = true;
    FSingleCycleStopped = false;
    FLastDayStatus = 0;
    const auto endSingleCycle = qScopeGuard([this] { FSingleCycle = false; });
    FSettings.LoadLocalSettings();
    outcome.blocker = uploadBlocker(FSettings);
    if (!outcome.blocker.isEmpty())
        return outcome;
    outcome.connected = openDataConnection(outcome.connectReason, outcome.connectCause);
    if (!outcome.connected) {
        outcome.stopped = FSingleCycleStopped;
        return outcome;
    }
    // A stop can arrive while the connection is made and still leave it open: the cycle is then
    // skipped, but the connection is closed below.
    if (!FSingleCycleStopped) {
        const CycleRun run = runCycle(request);
        outcome.succeeded = run.succeeded;
        outcome.error = run.error;
        outcome.errorCause = run.errorCause;
        FProcessing = false;
        setStatus(StatusStopped());
        setState(State::Stopped);
    }
    outcome.stopped = FSingleCycleStopped;
    outcome.lastDayStatus = FLastDayStatus;
    FConnection.CloseDataConnection();
    return outcome;
}

void UploadEngine::noteProblem(const QString& sProblem) {
    FLastProblem = sProblem;
    // The text is unchanged; the signal makes listeners look at the engine again and find the new
    // problem.
    emit statusChanged(FStatus);
}

bool UploadEngine::UploadNow() {
    if (!FIsStarted || FProcessing || FConnecting ||
        (FState != State::Running && FState != State::RetryPending))
        return false;
    // A zero timer runs the cycle from the event loop, after this method has returned to its
    // caller.
    TimerPolling->start(0);
    return true;
}

// Holds one range at a time and refuses a second until a cycle has taken the first. During a cycle
// the range is just stored, and the end of that cycle starts it. A single day is asked for with
// from equal to to.
bool UploadEngine::ResendDays(const QDate& from, const QDate& to) {
    if (!FIsStarted || FConnecting || FPendingResend ||
        (!FProcessing && FState != State::Running && FState != State::RetryPending) ||
        !from.isValid() || !to.isValid() || from > to)
        return false;
    FPendingResend = {from, to};
    if (!FProcessing) {
        FRegularDue = nextCycleTime();
        TimerPolling->start(0);
    }
    return true;
}

// Invalid while no cycle is scheduled, which includes the time a cycle runs, since its timer is
// stopped then.
QDateTime UploadEngine::nextCycleTime() const {
    if (!TimerPolling->isActive())
        return {};
    return Clock::now().addMSecs(TimerPolling->remainingTime());
}

QDateTime UploadEngine::countdownEndTime() const {
    if (!TimerAutoStart->isActive())
        return {};
    // The tick that finds the count at 0 starts the service.
    return Clock::now().addMSecs(TimerAutoStart->remainingTime() +
                                 qint64(FStartCount) * CountdownTickMs);
}

QString UploadEngine::nextStep() const {
    const QDateTime next = nextCycleTime();
    if (next.isValid())
        return CauseText::nextTry(next, Clock::now());
    return CauseText::noNextTry();
}

QString UploadEngine::statusAfterSuccess() const {
    // 0 means that no day was answered in this cycle and 200 that the last one was accepted; both
    // show the plain running text. Another status, such as 500, is put into words.
    if (FLastDayStatus == 0 || FLastDayStatus == 200)
        return StatusRunning();
    return CauseText::lastDayRefused(FLastDayStatus);
}
