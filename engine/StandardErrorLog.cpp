/*
 * Takes the lines a LogSink announces to standard error, to the journal or to the lasting log
 * file. echoLogToStandardError and keepLogInFile each hook the sink's logItemAdded signal, and
 * either can be used without the other. They meet in writeToStandardError, whose flag ends the
 * output for the whole process after the first failure. The file's slot also keeps the text that
 * logFileProblem hands out.
 */
#include "StandardErrorLog.h"

#include "Clock.h"
#include "JournalLog.h"
#include "RotatingLogFile.h"
#include "ServiceInterfaces.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Set once a write to standard error failed (its reader went away: EPIPE, as SIGPIPE is
// ignored): nothing more is written there.
bool gStandardErrorGone = false;

// False when the line could not be written (the first time only).
bool writeToStandardError(const QByteArray& line) {
    // Reports success although nothing is written, so that the caller tells of the loss once and
    // not for each later line.
    if (gStandardErrorGone)
        return true;
    // The flush sends the line out at once and makes a failure show here, while errno still
    // belongs to it.
    const bool written = std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()),
                                     stderr) == static_cast<size_t>(line.size()) &&
                         std::fflush(stderr) == 0;
    if (written)
        return true;
    gStandardErrorGone = true;
    return false;
}

// The line has no line end: the writers to standard error add their own, and the log file's append
// is given it without one.
QByteArray timedLine(const QDateTime& nTime, const QString& sMessage) {
    return nTime.toString(Qt::ISODate).toUtf8() + ' ' + sMessage.toUtf8();
}

} // namespace

void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage) {
    writeToStandardError(timedLine(nTime, sMessage) + '\n');
}

namespace {

bool writeLogLine(bool toJournal, const QDateTime& nTime, const QString& sMessage, LogLevel level) {
    return writeToStandardError(toJournal ? journalPriorityPrefix(level) + sMessage.toUtf8() + '\n'
                                          : timedLine(nTime, sMessage) + '\n');
}

} // namespace

// The digits are syslog priorities: 3 error, 4 warning, 6 information. Information leaves the
// switch for the last return, which also serves a value outside the enumeration.
QByteArray journalPriorityPrefix(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return "<3>";
    case LogLevel::Warning:
        return "<4>";
    case LogLevel::Information:
        break;
    }
    return "<6>";
}

void echoLogToStandardError(LogSink& log) {
    // sendLog takes over the sink's lines completely; going on from here would put each line in
    // the journal twice.
    if (JournalLog::standardErrorIsJournal()) {
        JournalLog::sendLog(log);
        return;
    }
    const bool toJournal = qEnvironmentVariableIsSet("JOURNAL_STREAM");
    QObject::connect(
        &log, &LogSink::logItemAdded, &log,
        [toJournal, &log](const QDateTime& nTime, const QString& sMessage, bool, LogLevel level) {
            // The program goes on when nobody reads its standard error any more (a pipe
            // whose reader ended); the lasting log file keeps the lines, and says so once.
            if (writeLogLine(toJournal, nTime, sMessage, level))
                return;
            const QString cause = QString::fromLocal8Bit(std::strerror(errno)).toLower();
            // This emits logItemAdded again and so comes back into this slot. The flag set by the
            // failed write makes that inner call return true, which ends the recursion after one
            // step.
            log.AddToLog(QCoreApplication::translate("StandardErrorLog",
                                                     "Standard error cannot be written any "
                                                     "more (%1); the log lines are kept in %2 "
                                                     "only.")
                             .arg(cause, logFilePath()),
                         false, LogLevel::Warning);
        });
}

QString logFilePath() {
    return userStateDirectory() + QStringLiteral("/HVNDashboard/uploader.log");
}

namespace {

// Doubles as the mark that the loss has been announced: while it holds a text, further lost lines
// are not reported on standard error.
QString gLogFileProblem;

} // namespace

QString logFileProblem() {
    return gLogFileProblem;
}

void keepLogInFile(LogSink& log) {
    // The slot's copy of this pointer owns the file, so the file closes when the connection goes,
    // together with the sink.
    auto file = std::make_shared<RotatingLogFile>(logFilePath());
    file->setDroppedNote([](qint64 droppedLines, const QString& cause) {
        return timedLine(Clock::now(),
                         QCoreApplication::translate("StandardErrorLog",
                                                     "%1 log lines could not be kept in this "
                                                     "file (%2).")
                             .arg(droppedLines)
                             .arg(cause));
    });
    const bool toJournal = qEnvironmentVariableIsSet("JOURNAL_STREAM");
    QObject::connect(&log, &LogSink::logItemAdded, &log,
                     [file, toJournal](const QDateTime& nTime, const QString& sMessage) {
                         // A line that gets through clears the problem, so a later failure is
                         // announced anew.
                         if (file->append(timedLine(nTime, sMessage))) {
                             gLogFileProblem.clear();
                             return;
                         }
                         if (!gLogFileProblem.isEmpty())
                             return;
                         // Said once, where a person looks; the file cannot say it.
                         gLogFileProblem = QCoreApplication::translate(
                                               "StandardErrorLog",
                                               "The log file %1 cannot be kept (%2); log lines "
                                               "are lost until it can.")
                                               .arg(file->path(), file->dropCause());
                         // Written directly and not through the sink, which would send the message
                         // back to this slot and to the file that has just failed.
                         writeLogLine(toJournal, Clock::now(), gLogFileProblem, LogLevel::Warning);
                     });
}
