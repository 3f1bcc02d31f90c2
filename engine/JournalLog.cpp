/*
 * Forwards log lines and upload results to the systemd journal as structured entries. sendLog and
 * sendUploads connect to signals of the log and the engine, and their handlers pass a message, a
 * syslog priority and an optional event to send, which builds the fields and submits them in one
 * call. An event adds a message ID and named fields, so entries can be searched without reading
 * their translated text. standardErrorIsJournal separately tells whether standard error already
 * leads to the journal.
 */
#include "JournalLog.h"

#include "EngineStatus.h"
#include "LogEvent.h"
#include "ProgramLanguage.h"
#include "ServiceInterfaces.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <sys/stat.h>
#include <sys/uio.h>
#include <syslog.h>
#include <systemd/sd-journal.h>
#include <vector>

namespace {

int priorityOf(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return LOG_ERR;
    case LogLevel::Warning:
        return LOG_WARNING;
    case LogLevel::Information:
        break;
    }
    return LOG_INFO;
}

// One journal entry: "MESSAGE=...", "PRIORITY=...", the event's MESSAGE_ID and fields.
void send(const QString& message, int priority, const LogEvent* event) {
    QList<QByteArray> fields{"MESSAGE=" + message.toUtf8(),
                             "PRIORITY=" + QByteArray::number(priority),
                             "SYSLOG_IDENTIFIER=halvane-dashboard-uploader"};
    // Without an event the entry carries only its text, priority and identifier.
    if (event) {
        fields << "MESSAGE_ID=" + JournalLog::messageId(static_cast<int>(event->kind));
        for (const auto& [name, value] : event->fields)
            fields << name + '=' + value.toUtf8();
    }
    // The vector holds pointers into the byte arrays of `fields`, not copies, so `fields` must
    // stay alive and unchanged until the send call returns. Lengths are passed explicitly, so line
    // breaks or percent signs in a message need no escaping.
    std::vector<iovec> entry;
    entry.reserve(static_cast<size_t>(fields.size()));
    for (QByteArray& field : fields)
        entry.push_back({field.data(), static_cast<size_t>(field.size())});
    sd_journal_sendv(entry.data(), static_cast<int>(entry.size()));
}

} // namespace

namespace JournalLog {

// systemd sets JOURNAL_STREAM to "device:inode" of the stream it connected. Child processes
// inherit the variable even when their standard error is redirected, so its presence proves
// nothing until both numbers match the open descriptor.
bool standardErrorIsJournal() {
    const QByteArray stream = qgetenv("JOURNAL_STREAM");
    const qsizetype colon = stream.indexOf(':');
    // Covers an unset variable, where the index is -1, and an empty device part, where it is 0.
    if (colon <= 0)
        return false;
    // A failed conversion yields 0, which the flags tell apart from a real 0.
    bool deviceRead = false;
    bool inodeRead = false;
    const qulonglong device = stream.left(colon).toULongLong(&deviceRead);
    const qulonglong inode = stream.mid(colon + 1).toULongLong(&inodeRead);
    struct stat standardError {};
    return deviceRead && inodeRead && ::fstat(STDERR_FILENO, &standardError) == 0 &&
           standardError.st_dev == device && standardError.st_ino == inode;
}

// Journal searches rely on these IDs, so each must stay with its kind of event; a value outside
// the enumeration gives an empty array.
QByteArray messageId(int logEventKind) {
    switch (static_cast<LogEventKind>(logEventKind)) {
    case LogEventKind::Started:
        return "5ce023a2855343248390f861ef398f8d";
    case LogEventKind::Stopped:
        return "e61020fd2a8846c1967d03fd28854e95";
    case LogEventKind::ConnectionFailed:
        return "9a2504693f444033812f6e6e4bae7a00";
    case LogEventKind::DayUploaded:
        return "63de816d0149496aacbb49761f9e8d26";
    case LogEventKind::CycleSucceeded:
        return "5c594970e85843e6b773d76632bfd6c6";
    case LogEventKind::CycleFailed:
        return "d42f05c3f975490bb25262fbddb05fed";
    }
    return {};
}

void sendLog(LogSink& log) {
    QObject::connect(&log, &LogSink::logItemAdded, &log,
                     [](const QDateTime&, const QString& sMessage, bool, LogLevel level) {
                         // The event scope is read when the line arrives, not when the connection
                         // is made.
                         send(sMessage, priorityOf(level), LogEventScope::current());
                     });
}

void sendUploads(UploadEngine& engine) {
    QObject::connect(&engine, &UploadEngine::dayUploaded, &engine, [](const QDate& day) {
        const LogEvent event{LogEventKind::DayUploaded,
                             {{"BUSINESS_DAY", day.toString(Qt::ISODate)}}};
        send(QCoreApplication::translate("JournalLog", "Business day %1 uploaded")
                 .arg(ProgramLanguage::dateText(day)),
             LOG_INFO, &event);
    });
    // The engine is also the connection's context object, so the handler that holds a reference to
    // it is disconnected when it is destroyed.
    QObject::connect(&engine, &UploadEngine::cycleFinished, &engine, [&engine](bool succeeded) {
        // A cycle reported as succeeded while a problem kind is still set is not logged as a
        // success; it goes to the failure branch.
        if (succeeded && engine.lastProblemKind().isEmpty()) {
            LogEvent event{LogEventKind::CycleSucceeded, {}};
            // Before the first uploaded day both fields are left out rather than sent empty.
            if (engine.lastUploadedDay().isValid())
                event.fields << std::pair{QByteArray("BUSINESS_DAY"),
                                          engine.lastUploadedDay().toString(Qt::ISODate)};
            if (const std::optional<qint64> behind = daysBehind(engine))
                event.fields << std::pair{QByteArray("DAYS_BEHIND"), QString::number(*behind)};
            send(QCoreApplication::translate("JournalLog", "Upload cycle succeeded"), LOG_INFO,
                 &event);
        } else if (engine.isStarted()) {
            // Reached only while the engine counts as started: a cycle that ends unsuccessfully
            // after a stop writes no failure entry.
            const LogEvent event{LogEventKind::CycleFailed,
                                 {{"PROBLEM_KIND", engine.lastProblemKind()}}};
            send(QCoreApplication::translate("JournalLog", "Upload cycle failed: %1")
                     .arg(engine.lastProblem()),
                 LOG_ERR, &event);
        }
    });
}

} // namespace JournalLog
