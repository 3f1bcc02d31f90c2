/*
 * Turns an engine's present state into a JSON report. engineStatusObject asks for the engine's
 * values through the EngineControl interface, takes the lag from daysBehind and adds facts about
 * the calling process; engineStatusReport serializes the result. Nothing is kept between calls.
 */
#include "EngineStatus.h"

#include "Clock.h"
#include "EngineControl.h"
#include "ProgramVersion.h"
#include "StandardErrorLog.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMetaEnum>

namespace {

// With its offset from UTC, so that a reader in another time zone reads the same moment.
QString timeText(const QDateTime& time) {
    // Qt writes a local time in ISO form without any offset, hence the conversion: 14:05 at two
    // hours ahead of UTC ends in "+02:00". An invalid time becomes an empty string in the report.
    return time.isValid() ? time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate)
                          : QString();
}

} // namespace

std::optional<qint64> daysBehind(const EngineControl& engine) {
    if (!engine.lastUploadedDay().isValid())
        return std::nullopt;
    // Last day 3 March and today 5 March give 2; a day uploaded today gives 0.
    return engine.lastUploadedDay().daysTo(Clock::today());
}

QJsonObject engineStatusObject(const EngineControl& engine, const QString& where) {
    const std::optional<qint64> behind = daysBehind(engine);
    // The state goes out as its enumerator's name, such as "RetryPending", so renaming an
    // enumerator changes the report. Before the first upload "daysBehind" is null, which readers
    // can tell from 0.
    QJsonObject status{
        {QStringLiteral("where"), where},
        {QStringLiteral("pid"), QCoreApplication::applicationPid()},
        {QStringLiteral("version"), programVersionText()},
        {QStringLiteral("state"),
         QString::fromLatin1(QMetaEnum::fromType<EngineControl::State>().valueToKey(
             static_cast<int>(engine.state())))},
        {QStringLiteral("status"), engine.status()},
        {QStringLiteral("started"), engine.isStarted()},
        {QStringLiteral("processing"), engine.isProcessing()},
        {QStringLiteral("lastUpload"), timeText(engine.lastUploadTime())},
        {QStringLiteral("lastBusinessDay"), engine.lastUploadedDay().toString(Qt::ISODate)},
        {QStringLiteral("nextCycle"), timeText(engine.nextCycleTime())},
        {QStringLiteral("daysBehind"), behind ? QJsonValue(*behind) : QJsonValue()},
        {QStringLiteral("lastProblem"), engine.lastProblem()},
        {QStringLiteral("lastProblemKind"), engine.lastProblemKind()},
    };
    // This key and "logFileProblem" appear only when they apply; the keys above are present in
    // every report.
    if (const QDateTime countdownEnd = engine.countdownEndTime(); countdownEnd.isValid())
        status.insert(QStringLiteral("countdownEnd"), timeText(countdownEnd));
    if (const QString problem = logFileProblem(); !problem.isEmpty())
        status.insert(QStringLiteral("logFileProblem"), problem);
    return status;
}

QByteArray engineStatusReport(const EngineControl& engine, const QString& where) {
    return QJsonDocument(engineStatusObject(engine, where)).toJson(QJsonDocument::Compact);
}
