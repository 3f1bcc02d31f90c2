/*
 * Asks the user's running uploader for its status over the local socket and prints the answer as
 * lines of text, returning a code that scripts can test. runStatus() takes the answer as a JSON
 * object. When there is none to read, reportNoAnswer() looks at the lock instead, to tell an
 * uploader that does not answer from none at all. Otherwise the lines are printed in a fixed
 * order, with reportNotes() adding what concerns the countdown, the link and the log file, and the
 * code is chosen from the state last.
 */
#include "StatusCommand.h"

#include "ProgramLanguage.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Exit statuses that callers of --status test, so the numbers must stay as they are. No outcome
// here returns 2.
constexpr int Running = 0;
constexpr int RunningWithAProblem = 1;
constexpr int NotRunning = 3;
constexpr int NotAnswering = 4;

// Gives empty text for a missing or unreadable time, which the callers take as "there is none". A
// time of 12:00 marked as UTC shows as 14:00 where the local clock is two hours ahead.
QString personTime(const QString& isoTime) {
    const QDateTime time = QDateTime::fromString(isoTime, Qt::ISODate).toLocalTime();
    return time.isValid() ? ProgramLanguage::dateTimeText(time) : QString();
}

// A business day is a plain date: it is not converted to local time, which could move it to the
// day before or after.
QString personDay(const QString& isoDay) {
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    return day.isValid() ? ProgramLanguage::dateText(day) : QString();
}

// Nobody answered over the socket: an uploader that holds the lock runs all the same
// (stopped, hung, or without its link), or none runs.
int reportNoAnswer(const SingleInstance& instance, QTextStream& out) {
    // The lock is read without the socket, so an uploader that hangs is still found here, with its
    // process number for the person to act on.
    if (const std::optional<qint64> holder = instance.lockHolder()) {
        out << QCoreApplication::translate("StatusCommand",
                                           "Uploads are in an unknown state: an uploader runs "
                                           "for this user (process %1), but %2.")
                   .arg(*holder)
                   .arg(instance.socketProblem())
            << Qt::endl;
        return NotAnswering;
    }
    out << QCoreApplication::translate("StatusCommand",
                                       "Uploads are not running: no uploader runs for this user.")
        << Qt::endl;
    // This is the link problem of the asking process's own instance, for example that the lock is
    // looked for in another folder than usual.
    if (!instance.linkProblem().isEmpty())
        out << QCoreApplication::translate("StatusCommand", "Note: %1").arg(instance.linkProblem())
            << Qt::endl;
    return NotRunning;
}

// What the uploader tells beside its engine: the countdown of its automatic start, why its
// link or its log file cannot be kept.
void reportNotes(const QJsonObject& report, QTextStream& out) {
    const QString countdownEnd = report.value(QStringLiteral("countdownEnd")).toString();
    if (!countdownEnd.isEmpty()) {
        const QDateTime end = QDateTime::fromString(countdownEnd, Qt::ISODate).toLocalTime();
        // Rounds up to whole seconds: 4200 ms left gives (4200 + 999) / 1000 = 5, and exactly 5000
        // ms also gives 5. An end already past gives 0 instead of a negative number.
        const qint64 seconds =
            std::max<qint64>(0, (QDateTime::currentDateTime().msecsTo(end) + 999) / 1000);
        out << QCoreApplication::translate("StatusCommand",
                                           "Countdown: the uploads start by themselves at %1 "
                                           "(in %2 s).")
                   .arg(ProgramLanguage::timeWithSecondsText(end.time()))
                   .arg(seconds)
            << Qt::endl;
    }
    const QString link = report.value(QStringLiteral("linkProblem")).toString();
    if (!link.isEmpty())
        out << QCoreApplication::translate("StatusCommand", "Link: %1").arg(link) << Qt::endl;
    const QString logFile = report.value(QStringLiteral("logFileProblem")).toString();
    if (!logFile.isEmpty())
        out << QCoreApplication::translate("StatusCommand", "Log file: %1").arg(logFile)
            << Qt::endl;
}

} // namespace

int runStatus(QTextStream& out) {
    // claim() is not called: asking for the status must not make this process the one instance.
    SingleInstance instance;
    const std::optional<QByteArray> answer = instance.askStatus();
    // No answer, an empty one and one that is not a JSON object all end up as an empty report, and
    // so are handled as no answer.
    const QJsonObject report = answer ? QJsonDocument::fromJson(*answer).object() : QJsonObject();
    if (report.isEmpty())
        return reportNoAnswer(instance, out);
    const QString state = report.value("state").toString();
    // Named by exclusion: a state other than these two counts as running, the retry states
    // included.
    const bool uploading =
        state != QLatin1String("Stopped") && state != QLatin1String("CountingDown");
    const QString problem = report.value("lastProblem").toString();
    out << (uploading ? QCoreApplication::translate("StatusCommand",
                                                    "Uploader: running in the %1 (process %2)")
                      : QCoreApplication::translate("StatusCommand",
                                                    "Uploader: stopped in the %1 (process %2)"))
               .arg(uploaderPlaceText(report.value("where").toString()))
               .arg(report.value("pid").toInt())
        << Qt::endl;
    out << QCoreApplication::translate("StatusCommand", "Status: %1")
               .arg(report.value("status").toString())
        << Qt::endl;
    const QString lastUpload = personTime(report.value("lastUpload").toString());
    if (lastUpload.isEmpty())
        out << QCoreApplication::translate("StatusCommand", "Last upload: none since it started")
            << Qt::endl;
    else
        out << QCoreApplication::translate("StatusCommand",
                                           "Last upload: %1, business days up to %2")
                   .arg(lastUpload, personDay(report.value("lastBusinessDay").toString()))
            << Qt::endl;
    // Empty when no cycle is planned, as personTime() gives no text for a missing time.
    const QString nextCycle = personTime(report.value("nextCycle").toString());
    out << (nextCycle.isEmpty()
                ? QCoreApplication::translate("StatusCommand", "Next cycle: none armed")
                : QCoreApplication::translate("StatusCommand", "Next cycle: %1").arg(nextCycle))
        << Qt::endl;
    out << (problem.isEmpty()
                ? QCoreApplication::translate("StatusCommand", "Last problem: none")
                : QCoreApplication::translate("StatusCommand", "Last problem: %1").arg(problem))
        << Qt::endl;
    // Comes before the return for a stopped uploader, since the countdown is told while uploads
    // have not started yet.
    reportNotes(report, out);
    // The same status as when no uploader runs: a caller asks whether uploads run, not whether a
    // process exists.
    if (!uploading)
        return NotRunning;
    // A pending retry is a problem even when no problem text came with it: "RetryPending" with an
    // empty lastProblem returns 1.
    const bool troubled = !problem.isEmpty() || state == QLatin1String("RetryPending") ||
                          state == QLatin1String("ConnectRetryPending");
    return troubled ? RunningWithAProblem : Running;
}

// A place not known here is shown as it was received, so that the line still names one.
QString uploaderPlaceText(const QString& where) {
    if (where == QLatin1String("window"))
        return QCoreApplication::translate("StatusCommand", "window");
    if (where == QLatin1String("service"))
        return QCoreApplication::translate("StatusCommand", "service");
    return where;
}
