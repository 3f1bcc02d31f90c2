#include "StandardErrorLog.h"

#include "JournalLog.h"
#include "RotatingLogFile.h"
#include "ServiceInterfaces.h"
#include "UserFolders.h"

#include <cstdio>
#include <memory>

namespace {

void writeToStandardError(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

QByteArray timedLine(const QDateTime& nTime, const QString& sMessage) {
    return nTime.toString(Qt::ISODate).toUtf8() + ' ' + sMessage.toUtf8();
}

} // namespace

void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage) {
    writeToStandardError(timedLine(nTime, sMessage) + '\n');
}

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
    if (JournalLog::standardErrorIsJournal()) {
        JournalLog::sendLog(log);
        return;
    }
    const bool toJournal = qEnvironmentVariableIsSet("JOURNAL_STREAM");
    QObject::connect(
        &log, &LogSink::logItemAdded, &log,
        [toJournal](const QDateTime& nTime, const QString& sMessage, bool, LogLevel level) {
            if (toJournal)
                writeToStandardError(journalPriorityPrefix(level) + sMessage.toUtf8() + '\n');
            else
                writeLogLineToStandardError(nTime, sMessage);
        });
}

QString logFilePath() {
    return userStateDirectory() + QStringLiteral("/HVNDashboard/uploader.log");
}

void keepLogInFile(LogSink& log) {
    auto file = std::make_shared<RotatingLogFile>(logFilePath());
    QObject::connect(&log, &LogSink::logItemAdded, &log,
                     [file](const QDateTime& nTime, const QString& sMessage) {
                         file->append(timedLine(nTime, sMessage));
                     });
}
