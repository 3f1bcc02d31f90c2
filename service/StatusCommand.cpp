#include "StatusCommand.h"

#include "SingleInstance.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

constexpr int Running = 0;
constexpr int RunningWithAProblem = 1;
constexpr int NotRunning = 3;

QString personTime(const QString& isoTime) {
    const QDateTime time = QDateTime::fromString(isoTime, Qt::ISODate).toLocalTime();
    return time.isValid() ? time.toString(QStringLiteral("M-d-yyyy h:mm AP")) : QString();
}

QString personDay(const QString& isoDay) {
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("M-d-yyyy")) : QString();
}

} // namespace

int runStatus(QTextStream& out) {
    SingleInstance instance;
    const std::optional<QByteArray> answer = instance.askStatus();
    const QJsonObject report = answer ? QJsonDocument::fromJson(*answer).object() : QJsonObject();
    if (report.isEmpty()) {
        out << "Uploads are not running: no uploader runs for this user." << Qt::endl;
        return NotRunning;
    }
    const QString state = report.value("state").toString();
    const bool uploading =
        state != QLatin1String("Stopped") && state != QLatin1String("CountingDown");
    const QString problem = report.value("lastProblem").toString();
    out << "Uploader: " << (uploading ? "running" : "stopped") << " in the "
        << report.value("where").toString() << " (process " << report.value("pid").toInt() << ")"
        << Qt::endl;
    out << "Status: " << report.value("status").toString() << Qt::endl;
    const QString lastUpload = personTime(report.value("lastUpload").toString());
    if (lastUpload.isEmpty())
        out << "Last upload: none since it started" << Qt::endl;
    else
        out << "Last upload: " << lastUpload << ", business days up to "
            << personDay(report.value("lastBusinessDay").toString()) << Qt::endl;
    const QString nextCycle = personTime(report.value("nextCycle").toString());
    out << "Next cycle: " << (nextCycle.isEmpty() ? QStringLiteral("none armed") : nextCycle)
        << Qt::endl;
    out << "Last problem: " << (problem.isEmpty() ? QStringLiteral("none") : problem) << Qt::endl;
    if (!uploading)
        return NotRunning;
    const bool troubled = !problem.isEmpty() || state == QLatin1String("RetryPending") ||
                          state == QLatin1String("ConnectRetryPending");
    return troubled ? RunningWithAProblem : Running;
}
