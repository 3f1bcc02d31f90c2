#pragma once

#include <QDateTime>
#include <QString>

class LogSink;

// Writes one log line, "<ISO date-time> <message>", to standard error at once, so a
// terminal or a service manager's journal sees it.
void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage);

// Every line `log` takes from now on goes to standard error too; for the modes without a
// window.
void echoLogToStandardError(LogSink& log);
