/*
 * Carries out command-line requests against the user's running uploader over its local link. Each
 * command opens a LinkSession, whose constructor connects, exchanges greetings and fetches the
 * engine's state. The command then tests the refusal first, then silence or a missing engine, and
 * only after that uses the state or sends a request with ask(). The result goes out as text or
 * JSON and as an exit status from the shared constants. Waiting is done by blocking on the socket,
 * with a deadline, so no event loop is needed.
 */
#include "LinkCommands.h"

#include "EngineLink.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTextStream>
#include <memory>
#include <optional>

namespace {

constexpr int Healthy = 0;
constexpr int Troubled = 1;
constexpr int NotRunning = 3;
constexpr int NotAnswering = 4;
constexpr int AnswerWaitMs = 5000;

// The link to the user's running uploader, greeted: its engine's state, or why there is none.
class LinkSession {
public:
    // Leaves one of four results: no link or a lost one (all members empty), a silent uploader, a
    // refusal text, or an engine state. The accessors only report what was settled here.
    LinkSession() {
        FSocket.reset(FInstance.watch());
        if (!FSocket)
            return;
        // This side has to speak first, because the server sends nothing to a peer until it has
        // read its greeting.
        FSocket->write(EngineLink::line(EngineLink::hello()));
        FSocket->flush();
        const QJsonObject greeting = next();
        // An uploader holds the link but does not answer on it (it hangs, or is stopped).
        FSilent = greeting.isEmpty() && FSocket->state() == QLocalSocket::ConnectedState;
        // An empty greeting on a closed socket leaves FSilent false, so a link that ended is
        // treated as no uploader rather than one that hangs.
        if (greeting.isEmpty())
            return;
        // A refusing uploader sends its own sentence, which is used as it is. Otherwise the
        // versions are compared here, so either side can detect the mismatch.
        FRefusal = greeting.value(QStringLiteral("type")).toString() == QLatin1String("refused")
                       ? greeting.value(QStringLiteral("reason")).toString()
                       : EngineLink::mismatch(greeting, true);
        if (FRefusal.isEmpty())
            FEngine = next(QStringLiteral("engine"));
    }

    // The engine's state; empty when none runs or it does not answer.
    const QJsonObject& engine() const { return FEngine; }
    // An uploader runs but did not answer in time.
    bool silent() const { return FSilent; }
    // Why the running uploader cannot be understood; empty when it can.
    const QString& refusal() const { return FRefusal; }

    // Sends `command` with its `arguments` and awaits its reply: true when it was carried out.
    bool ask(const QString& command, QJsonObject arguments = {}) {
        // Needs an open socket, so call it only after engine() has proved non-empty. A reply that
        // does not come within AnswerWaitMs reads as false, the same as a refusal.
        arguments.insert(QStringLiteral("command"), command);
        FSocket->write(EngineLink::line(arguments));
        FSocket->flush();
        const QJsonObject reply = next(QStringLiteral("reply"));
        return reply.value(QStringLiteral("accepted")).toBool();
    }

    // The next message of `type` (any, when empty), skipping others; empty when none came
    // within `waitMs` or the link ended.
    QJsonObject next(const QString& type = QString(), qint64 waitMs = AnswerWaitMs) {
        // One deadline covers the whole wait, so a stream of log lines of other types cannot
        // extend it. Skipped messages are gone for good, so callers must ask for types in the
        // order the engine sends them.
        const QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired()) {
            // Lines already buffered are used up before waiting, since waitForReadyRead() reports
            // only new data.
            for (QJsonObject message; !(message = EngineLink::readMessage(*FSocket)).isEmpty();) {
                if (type.isEmpty() || message.value(QStringLiteral("type")).toString() == type)
                    return message;
            }
            // A failed wait alone does not end the loop: the link must also be closed and no whole
            // line left. A peer that writes its refusal and closes at once is therefore still
            // heard. The cast holds for the longest wait used here, 24 hours or 86,400,000 ms,
            // well below the int limit of 2,147,483,647.
            if (!FSocket->waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                FSocket->state() != QLocalSocket::ConnectedState && !FSocket->canReadLine())
                break;
        }
        return {};
    }

private:
    // Declared before the socket that it hands out, so it is destroyed after it.
    SingleInstance FInstance;
    std::unique_ptr<QLocalSocket> FSocket;
    QJsonObject FEngine;
    QString FRefusal;
    bool FSilent = false;
};

// The engine's state as a stable word.
QString stateWord(const QString& state) {
    // Scripts read these words, so they must stay the same even if the engine's own names change:
    // "Processing" is reported as "uploading". A name missing from this table becomes "unknown".
    static const QHash<QString, QString> words{
        {QStringLiteral("Stopped"), QStringLiteral("stopped")},
        {QStringLiteral("CountingDown"), QStringLiteral("counting-down")},
        {QStringLiteral("Running"), QStringLiteral("running")},
        {QStringLiteral("Processing"), QStringLiteral("uploading")},
        {QStringLiteral("RetryPending"), QStringLiteral("retry-pending")},
        {QStringLiteral("ConnectRetryPending"), QStringLiteral("connect-retry-pending")},
    };
    return words.value(state, QStringLiteral("unknown"));
}

QJsonValue textOrNull(const QJsonValue& value) {
    // A missing value or one that is not a string also has an empty toString(), so it becomes null
    // too.
    return value.toString().isEmpty() ? QJsonValue() : value;
}

} // namespace

int runStatusJson(QTextStream& out, QTextStream& err) {
    const LinkSession link;
    // A refusal ends with the reason on `err` and no JSON on `out`.
    if (!link.refusal().isEmpty()) {
        err << link.refusal() << Qt::endl;
        return Troubled;
    }
    const QJsonObject& engine = link.engine();
    // Every key is present from the start, with null for what is not known, so a reader finds the
    // same keys in each state.
    QJsonObject status{
        {QStringLiteral("state"), QStringLiteral("not-running")},
        {QStringLiteral("where"), QJsonValue()},
        {QStringLiteral("pid"), QJsonValue()},
        {QStringLiteral("version"), QJsonValue()},
        {QStringLiteral("status"), QJsonValue()},
        {QStringLiteral("lastSuccess"), QJsonValue()},
        {QStringLiteral("lastBusinessDay"), QJsonValue()},
        {QStringLiteral("nextCycle"), QJsonValue()},
        {QStringLiteral("daysBehind"), QJsonValue()},
        {QStringLiteral("problem"), QJsonValue()},
    };
    int exitStatus = NotRunning;
    // An uploader that holds the lock but does not answer (stopped, hung, or without its
    // link) runs all the same.
    const std::optional<qint64> holder =
        engine.isEmpty() ? SingleInstance().lockHolder() : std::nullopt;
    // Silence alone is enough for "not-answering"; the pid is filled in only when the lock names
    // its holder. This comes before the engine's state and gives status 4.
    if (link.silent() || holder) {
        status[QStringLiteral("state")] = QStringLiteral("not-answering");
        if (holder)
            status[QStringLiteral("pid")] = *holder;
        exitStatus = NotAnswering;
    } else if (!engine.isEmpty()) {
        const QString state = engine.value(QStringLiteral("state")).toString();
        const QString problem = engine.value(QStringLiteral("lastProblem")).toString();
        status[QStringLiteral("state")] = stateWord(state);
        for (const char* key : {"where", "pid", "version", "status", "daysBehind"})
            status[QLatin1String(key)] = engine.value(QLatin1String(key));
        status[QStringLiteral("lastSuccess")] =
            textOrNull(engine.value(QStringLiteral("lastUpload")));
        for (const char* key : {"lastBusinessDay", "nextCycle"})
            status[QLatin1String(key)] = textOrNull(engine.value(QLatin1String(key)));
        // "problem" stays null without a problem text, even if the engine names a kind.
        if (!problem.isEmpty())
            status[QStringLiteral("problem")] = QJsonObject{
                {QStringLiteral("kind"), engine.value(QStringLiteral("lastProblemKind"))},
                {QStringLiteral("text"), problem}};
        const bool uploading =
            state != QLatin1String("Stopped") && state != QLatin1String("CountingDown");
        const bool troubled = !problem.isEmpty() || state == QLatin1String("RetryPending") ||
                              state == QLatin1String("ConnectRetryPending");
        // Not uploading is tested first, so a stopped or counting-down engine gives 3 even with a
        // problem recorded. Otherwise "RetryPending" gives 1, "Running" with a problem text gives
        // 1, and "Processing" without one gives 0.
        exitStatus = !uploading ? NotRunning : troubled ? Troubled : Healthy;
    }
    out << QJsonDocument(status).toJson(QJsonDocument::Indented);
    out.flush();
    return exitStatus;
}

int runUploadNow(QTextStream& out, QTextStream& err) {
    LinkSession link;
    if (!link.refusal().isEmpty()) {
        err << link.refusal() << Qt::endl;
        return Troubled;
    }
    if (link.silent()) {
        err << QCoreApplication::translate("LinkCommands",
                                           "An uploader runs for this user but does not answer; "
                                           "nothing was started.")
            << Qt::endl;
        return Troubled;
    }
    if (link.engine().isEmpty()) {
        err << QCoreApplication::translate("LinkCommands",
                                           "No uploader runs for this user: nothing was started.")
            << Qt::endl;
        return NotRunning;
    }
    // True means that the cycle was started, not that it has finished; the command does not wait
    // for its end.
    if (link.ask(QStringLiteral("uploadNow"))) {
        out << QCoreApplication::translate("LinkCommands", "An upload cycle has started.")
            << Qt::endl;
        return Healthy;
    }
    // This is the state from when the session opened, and ask() does not refresh it. It only
    // chooses the wording, as the exit status is 1 in each case.
    const QString state = link.engine().value(QStringLiteral("state")).toString();
    err << (state == QLatin1String("Processing")
                ? QCoreApplication::translate("LinkCommands",
                                              "An upload cycle runs already; none was started.")
            : state == QLatin1String("Stopped") || state == QLatin1String("CountingDown")
                ? QCoreApplication::translate("LinkCommands",
                                              "The uploads are stopped; start them first.")
                : QCoreApplication::translate("LinkCommands",
                                              "The uploader cannot start a cycle now (it is "
                                              "connecting to the database server); none was "
                                              "started."))
        << Qt::endl;
    return Troubled;
}

std::optional<int> runResendOverLink(QTextStream& out, QTextStream& err, const QDate& from,
                                     const QDate& to) {
    LinkSession link;
    if (!link.refusal().isEmpty()) {
        err << link.refusal() << Qt::endl;
        return Troubled;
    }
    if (link.silent()) {
        err << QCoreApplication::translate("LinkCommands",
                                           "An uploader runs for this user but does not answer; "
                                           "no day was sent again.")
            << Qt::endl;
        return NotAnswering;
    }
    // Nullopt, unlike an exit status, tells the caller that nothing was handed over.
    if (link.engine().isEmpty())
        return std::nullopt;
    // The dates travel in ISO form, such as 2024-05-31, which is the form the server's obey()
    // parses. Acceptance means only that the days were taken; how it went comes later in
    // "resendFinished".
    const bool accepted =
        link.ask(QStringLiteral("resend"), {{QStringLiteral("from"), from.toString(Qt::ISODate)},
                                            {QStringLiteral("to"), to.toString(Qt::ISODate)}});
    if (!accepted) {
        err << QCoreApplication::translate("LinkCommands",
                                           "The running uploader cannot send days again now (its "
                                           "uploads are stopped, it is connecting to the "
                                           "database server, or days wait to be sent again "
                                           "already); no day was sent again.")
            << Qt::endl;
        return Troubled;
    }
    out << QCoreApplication::translate("LinkCommands",
                                       "The running uploader sends the days again; its log says "
                                       "how it goes.")
        << Qt::endl;
    // The days go after the cycle that runs, if one does: a long backfill may come first.
    const QJsonObject finished = link.next(QStringLiteral("resendFinished"), 24LL * 3600 * 1000);
    if (finished.isEmpty()) {
        err << QCoreApplication::translate("LinkCommands",
                                           "The running uploader ended before the days were "
                                           "sent again.")
            << Qt::endl;
        return Troubled;
    }
    // A message without "succeeded" reads as false and is reported as a failure.
    if (!finished.value(QStringLiteral("succeeded")).toBool()) {
        out << QCoreApplication::translate("LinkCommands",
                                           "Sending the days again failed; the uploader's log "
                                           "says why and at which day it stopped.")
            << Qt::endl;
        return Troubled;
    }
    out << QCoreApplication::translate("LinkCommands", "The days were sent again.") << Qt::endl;
    return Healthy;
}
