#pragma once

#include <QDateTime>
#include <QString>

class LogSink;
enum class LogLevel;

// Writes one log line, "<ISO date-time> <message>", to standard error at once, so a
// terminal or a service manager's journal sees it.
void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage);

// Every line `log` takes from now on goes to standard error too; for the modes without a
// window. When standard error is the journal's stream, lines go to the journal as structured
// entries instead (JournalLog). Otherwise, with JOURNAL_STREAM set (a service manager
// started the program), a line carries the journal's priority prefix ("<3>" error, "<4>"
// warning, "<6>" information) instead of a time the journal adds anyway.
void echoLogToStandardError(LogSink& log);

// Every line `log` takes from now on is also appended, with its time, to the log file that
// lasts: "HVNDashboard/uploader.log" in the user's state folder, kept to about 1 MiB and
// three older files. The file lives as long as `log`. A line is written whole or not at
// all; when the file cannot be kept (its folder cannot be written, the disk is full), that
// is said once on standard error, and once lines can be written again the file says how
// many were lost.
void keepLogInFile(LogSink& log);

// Why the log file cannot be kept; empty while it can.
QString logFileProblem();

// The path of that file.
QString logFilePath();

// "<3>", "<4>" or "<6>".
QByteArray journalPriorityPrefix(LogLevel level);
