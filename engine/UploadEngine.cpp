#include "UploadEngine.h"

#include "DataServiceMain.h"
#include "Exception.h"
#include "UploadData.h"

#include <QTimer>

namespace {

const QString StatusStopped = QStringLiteral("Server is stopped");
const QString StatusRunning = QStringLiteral("Server is running");
const QString StatusProcessing = QStringLiteral("Processing");
const QString StatusRetryPending =
    QStringLiteral("Data upload problem, will try again in 30 minutes.");

} // namespace

UploadEngine::UploadEngine(QObject* parent)
    : UploadEngine(*DataService(), *DataService(), *DataService(), parent) {}

UploadEngine::UploadEngine(IUploadSettings& settings, IDataConnection& connection, LogSink& log,
                           QObject* parent)
    : QObject(parent), FSettings(settings), FConnection(connection), FLog(log) {
    TimerPolling = new QTimer(this);
    TimerAutoStart = new QTimer(this);
    TimerAutoStart->setInterval(CountdownTickMs);
    connect(TimerPolling, &QTimer::timeout, this, &UploadEngine::TimerPollingTimer);
    connect(TimerAutoStart, &QTimer::timeout, this, &UploadEngine::TimerAutoStartTimer);
    connect(&FLog, &LogSink::logItemAdded, this, &UploadEngine::logLine);
    FStatus = StatusStopped;
}

UploadEngine::~UploadEngine() = default;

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

void UploadEngine::LoadSettings() {
    FSettings.LoadLocalSettings();
    TimerPolling->setInterval(FSettings.PollingInterval());
    if (FSettings.DelayStart()) {
        FStartCount = FSettings.DelaySeconds();
        TimerAutoStart->start();
        setState(State::CountingDown);
    }
}

void UploadEngine::CancelAutoStart() {
    const bool wasCounting = TimerAutoStart->isActive();
    TimerAutoStart->stop();
    if (FState == State::CountingDown)
        setState(State::Stopped);
    if (wasCounting)
        emit countdownEnded();
}

void UploadEngine::TimerAutoStartTimer() {
    if (FStartCount == 0) {
        CancelAutoStart();
        StartServer();
        return;
    }
    --FStartCount;
    emit countdownChanged(FStartCount);
}

bool UploadEngine::StartServer() {
    if (!FConnection.OpenDataConnection(false)) {
        emit startFailed(FConnection.ConnectionResult());
        return false;
    }
    FIsStarted = true;
    setStatus(StatusRunning);
    setState(State::Running);
    TimerPolling->setInterval(FirstTickDelayMs);
    TimerPolling->start();
    FLog.AddToLog(QStringLiteral("Server started"), false);
    return true;
}

void UploadEngine::StopServer() {
    TimerPolling->stop();
    FIsStarted = false;
    setStatus(StatusStopped);
    FProcessing = false;
    setState(TimerAutoStart->isActive() ? State::CountingDown : State::Stopped);
    FConnection.CloseDataConnection();
    FLog.AddToLog(QStringLiteral("Server stopped"), false);
}

void UploadEngine::AbandonCycle() {
    if (!FProcessing)
        return;
    FAbandoned = true;
    CancelUploadCycle();
}

void UploadEngine::RequestStop() {
    CancelAutoStart();
    if (FProcessing) {
        FStopAfterCycle = true;
        CancelUploadCycle();
        return;
    }
    if (FIsStarted)
        StopServer();
    emit stopped();
}

void UploadEngine::TimerPollingTimer() {
    TimerPolling->stop();
    TimerPolling->setInterval(FSettings.PollingInterval());
    FProcessing = true;
    FAbandoned = false;
    FStopAfterCycle = false;
    setStatus(StatusProcessing);
    setState(State::Processing);

    bool succeeded = false;
    const auto followWorker = [this](TformUploadData& worker) {
        connect(&worker, &TformUploadData::busyChanged, this, [this](bool busy) {
            if (busy)
                emit busyStarted();
            else
                emit busyFinished();
        });
        connect(&worker, &TformUploadData::dayStarted, this, &UploadEngine::cycleProgress);
        connect(&worker, &TformUploadData::progressChanged, this, &UploadEngine::uploadProgress);
    };
    QString error;
    try {
        succeeded = RunUploadCycle(followWorker);
    } catch (const Exception& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Abandoned while it ran: the service is stopped and whoever abandoned it is gone, so
    // nothing here may be touched again.
    if (FAbandoned) {
        FAbandoned = false;
        return;
    }
    if (!error.isEmpty())
        emit cycleError(error);
    if (FStopAfterCycle) {
        FStopAfterCycle = false;
        StopServer();
        emit cycleFinished(false);
        emit stopped();
        return;
    }
    if (succeeded) {
        TimerPolling->start();
        setStatus(StatusRunning);
        setState(State::Running);
    } else {
        TimerPolling->setInterval(RetryIntervalMs);
        TimerPolling->start();
        setStatus(StatusRetryPending);
        setState(State::RetryPending);
    }
    FProcessing = false;
    emit cycleFinished(succeeded);
}
