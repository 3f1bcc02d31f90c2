/*
 * Stands in for an engine that runs in the service's process, reached over a local socket. attach
 * greets it and waits for its first report; from startReading on, incoming messages go through
 * take, which updates the cached state and passes the news on as signals. Commands travel the
 * other way as one line each. They leave the cached state alone: it changes when the service
 * reports it.
 */
#include "AttachedEngine.h"

#include "EngineLink.h"
#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QMetaEnum>

namespace {

// An absent or unreadable value gives an invalid QDateTime.
QDateTime timeFromText(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODate).toLocalTime();
}

} // namespace

AttachedEngine* AttachedEngine::attach(SingleInstance& instance, QObject* parent, int waitMs,
                                       QString* refusal) {
    // With no socket there was no one to ask, and refusal keeps what the caller put in it.
    QLocalSocket* socket = instance.watch();
    if (!socket)
        return nullptr;
    socket->write(EngineLink::line(EngineLink::hello()));
    socket->flush();
    auto* engine = new AttachedEngine(socket, parent);
    // The greeting and the first message tell what runs there; they are awaited here, before
    // the window shows.
    const QDeadlineTimer deadline(waitMs);
    // Success takes two messages: the greeting sets FGreeted, the engine report after it sets
    // FHeard. A refusal, the deadline or a lost link ends the wait early.
    while (!engine->FHeard && engine->FRefusal.isEmpty() && !deadline.hasExpired()) {
        // A line already buffered is taken without waiting. A failed wait ends the loop only when
        // the link is gone and no whole line is left, since a refusal may have arrived just before
        // the disconnect.
        if (!socket->canReadLine() &&
            !socket->waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
            !engine->isLinked() && !socket->canReadLine())
            break;
        if (const QJsonObject message = EngineLink::readMessage(*socket); !message.isEmpty())
            engine->take(message);
    }
    // Also written when there was no refusal: an empty text beside a null result means no report
    // in time, a lost link or an engine that is not the service's.
    if (refusal)
        *refusal = engine->FRefusal;
    if (!engine->FHeard || engine->FWhere != QLatin1String("service")) {
        delete engine;
        return nullptr;
    }
    return engine;
}

AttachedEngine::AttachedEngine(QLocalSocket* socket, QObject* parent)
    : EngineControl(parent), FSocket(socket) {
    // The engine owns the socket from here on, so deleting it in attach closes the link too.
    FSocket->setParent(this);
    connect(FSocket, &QLocalSocket::disconnected, this, &AttachedEngine::linkLost);
}

void AttachedEngine::startReading() {
    // attach reads without this signal. Messages buffered since then may raise no new readyRead,
    // hence the direct read below, and slots should be connected before this call. Calling it
    // again adds no second connection.
    connect(FSocket, &QLocalSocket::readyRead, this, &AttachedEngine::readMessages,
            Qt::UniqueConnection);
    readMessages();
}

bool AttachedEngine::isLinked() const {
    return FSocket->state() == QLocalSocket::ConnectedState;
}

// True means the line was handed to the socket, not that the service carried the command out.
bool AttachedEngine::command(const QString& name, QJsonObject arguments) {
    if (!isLinked())
        return false;
    arguments.insert(QStringLiteral("command"), name);
    FSocket->write(EngineLink::line(arguments));
    // flush also returns false when nothing was left to write, so an empty buffer counts as sent.
    return FSocket->flush() || FSocket->bytesToWrite() == 0;
}

bool AttachedEngine::StartServer() {
    return command(QStringLiteral("start"));
}

void AttachedEngine::StopServer() {
    command(QStringLiteral("stop"));
}

void AttachedEngine::CancelAutoStart() {
    if (FState == State::CountingDown)
        command(QStringLiteral("cancelCountdown"));
}

bool AttachedEngine::UploadNow() {
    // Judged by the last reported state, without asking the service, which may have moved on
    // since.
    if (FState != State::Running && FState != State::RetryPending)
        return false;
    return command(QStringLiteral("uploadNow"));
}

bool AttachedEngine::ResendDays(const QDate& from, const QDate& to) {
    // Unlike UploadNow, this is also let through while a cycle is being processed.
    if (FState != State::Running && FState != State::RetryPending && FState != State::Processing)
        return false;
    return command(QStringLiteral("resend"), {{QStringLiteral("from"), from.toString(Qt::ISODate)},
                                              {QStringLiteral("to"), to.toString(Qt::ISODate)}});
}

void AttachedEngine::readMessages() {
    // One readyRead may stand for several lines, so they are taken until none is left.
    for (QJsonObject message; !(message = EngineLink::readMessage(*FSocket)).isEmpty();)
        take(message);
}

void AttachedEngine::take(const QJsonObject& message) {
    const QString type = message.value(QStringLiteral("type")).toString();
    // Nothing is read before the running uploader has greeted in this link's version.
    if (!FGreeted) {
        // The other side's own reason goes first; without one, mismatch supplies the refusal, and
        // an empty answer from it means the greeting is accepted.
        if (type == QLatin1String("refused"))
            FRefusal = message.value(QStringLiteral("reason")).toString();
        if (FRefusal.isEmpty())
            FRefusal = EngineLink::mismatch(message, true);
        FGreeted = FRefusal.isEmpty();
        if (!FGreeted)
            FSocket->abort();
        // The greeting is used up here; it is not handled as a message below.
        return;
    }
    // A type not listed here is ignored.
    if (type == QLatin1String("engine")) {
        takeEngine(message);
    } else if (type == QLatin1String("log")) {
        emit logLine(
            QDateTime::fromMSecsSinceEpoch(message.value(QStringLiteral("time")).toInteger()),
            message.value(QStringLiteral("message")).toString(),
            message.value(QStringLiteral("stop")).toBool());
    } else if (type == QLatin1String("cycleProgress")) {
        emit cycleProgress(
            QDate::fromString(message.value(QStringLiteral("day")).toString(), Qt::ISODate),
            message.value(QStringLiteral("index")).toInt(),
            message.value(QStringLiteral("count")).toInt());
    } else if (type == QLatin1String("uploadProgress")) {
        emit uploadProgress(message.value(QStringLiteral("value")).toInt(),
                            message.value(QStringLiteral("maximum")).toInt());
    } else if (type == QLatin1String("busy")) {
        if (message.value(QStringLiteral("busy")).toBool())
            emit busyStarted();
        else
            emit busyFinished();
    } else if (type == QLatin1String("countdown")) {
        emit countdownChanged(message.value(QStringLiteral("secondsLeft")).toInt());
    } else if (type == QLatin1String("countdownEnded")) {
        emit countdownEnded();
    } else if (type == QLatin1String("cycleError")) {
        emit cycleError(message.value(QStringLiteral("message")).toString(),
                        message.value(QStringLiteral("details")).toString());
    } else if (type == QLatin1String("errorForUser")) {
        emit errorForUser(message.value(QStringLiteral("text")).toString(),
                          message.value(QStringLiteral("details")).toString());
    } else if (type == QLatin1String("cycleFinished")) {
        emit cycleFinished(message.value(QStringLiteral("succeeded")).toBool());
    } else if (type == QLatin1String("resendFinished")) {
        emit resendFinished(message.value(QStringLiteral("succeeded")).toBool());
    } else if (type == QLatin1String("ending")) {
        // Just noted: no signal goes out for it here.
        FEndedOnRequest = true;
    }
}

// The state as the service's engine reports it; the status first, then the state, as an
// engine of this process would tell them.
void AttachedEngine::takeEngine(const QJsonObject& engine) {
    // This releases the wait in attach. A field missing from the message reads as empty, 0 or
    // false and replaces the earlier value, so a report has to be complete, not a list of changes.
    FHeard = true;
    FWhere = engine.value(QStringLiteral("where")).toString();
    FProcessId = engine.value(QStringLiteral("pid")).toInteger();
    FStarted = engine.value(QStringLiteral("started")).toBool();
    FProcessing = engine.value(QStringLiteral("processing")).toBool();
    FLastUploadTime = timeFromText(engine.value(QStringLiteral("lastUpload")));
    FLastUploadedDay =
        QDate::fromString(engine.value(QStringLiteral("lastBusinessDay")).toString(), Qt::ISODate);
    FNextCycleTime = timeFromText(engine.value(QStringLiteral("nextCycle")));
    FLastProblem = engine.value(QStringLiteral("lastProblem")).toString();
    FLastProblemKind = engine.value(QStringLiteral("lastProblemKind")).toString();
    bool known = false;
    // A state name this program does not know leaves known false, and FState keeps its last value.
    const int stateValue = QMetaEnum::fromType<State>().keyToValue(
        engine.value(QStringLiteral("state")).toString().toLatin1().constData(), &known);
    const QString status = engine.value(QStringLiteral("status")).toString();
    // Signals go out for changes alone, and after the fields above are set, so a slot that asks
    // for them sees the new values.
    if (status != FStatus) {
        FStatus = status;
        emit statusChanged(FStatus);
    }
    if (known && static_cast<State>(stateValue) != FState) {
        FState = static_cast<State>(stateValue);
        emit stateChanged(FState);
    }
}
