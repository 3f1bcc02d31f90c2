#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// The trace of one dialog's discovery exchange, saved as "SDTraceLog.txt".
class TraceLog {
public:
    // Appends "h:nn  ss:zzz - text<<" stamped with the current local time.
    void AddTrace(const QString& sText) { FLines.append(formatLine(QTime::currentTime(), sText)); }

    // Writes every line, each ended by CR LF, to sPath in a single-byte encoding (characters
    // it cannot hold become '?'), replacing the file. Raises Exception on failure.
    void SaveTrace(const QString& sPath) const;

    // The line for sText, whose control characters (line breaks included) are written as
    // "\xHH", so that text from the network stays on its one line.
    static QString formatLine(const QTime& time, const QString& sText);

private:
    QStringList FLines;
};
