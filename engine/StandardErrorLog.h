#pragma once

#include <QDateTime>
#include <QString>

// Writes one log line, "<ISO date-time> <message>", to standard error at once, so a
// terminal or a service manager's journal sees it.
void writeLogLineToStandardError(const QDateTime& nTime, const QString& sMessage);
