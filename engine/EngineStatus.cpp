#include "EngineStatus.h"

#include "UploadEngine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace {

QString timeText(const QDateTime& time) {
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

} // namespace

QByteArray engineStatusReport(const UploadEngine& engine, const QString& where) {
    const QJsonObject report{
        {QStringLiteral("where"), where},
        {QStringLiteral("pid"), QCoreApplication::applicationPid()},
        {QStringLiteral("state"),
         QString::fromLatin1(QMetaEnum::fromType<UploadEngine::State>().valueToKey(
             static_cast<int>(engine.state())))},
        {QStringLiteral("status"), engine.status()},
        {QStringLiteral("lastUpload"), timeText(engine.lastUploadTime())},
        {QStringLiteral("lastBusinessDay"), engine.lastUploadedDay().toString(Qt::ISODate)},
        {QStringLiteral("nextCycle"), timeText(engine.nextCycleTime())},
        {QStringLiteral("lastProblem"), engine.lastProblem()},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Compact);
}
