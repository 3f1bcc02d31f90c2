#pragma once

#include "EngineControl.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class IUploadSettings;

// What the main window tells beside its status line, worked out without a window.
namespace WindowGuide {

// Before the store's codes are set: where to set them, so that Start has something to do.
// Empty once they are set, and while the settings cannot be read (the status says why).
QString firstStartHint(const IUploadSettings& settings);

// When the last upload ended and which business day it reached, and when the next cycle
// comes; after a failure the problem's cause and when the program tries again. Empty while
// nothing is known. Times of today show without their date.
QString uploadsLine(EngineControl::State state, const QDateTime& lastUpload,
                    const QDate& lastUploadedDay, const QDateTime& nextCycle,
                    const QString& lastProblem, const QDateTime& now);

// The sentence of a problem that says what it means for a person: the cause line without
// its "Cause: " label, or the problem as it is.
QString problemSentence(const QString& problem);

struct LogRow {
    QDateTime time;
    QString message;
};

// The newest lines (at most maxRows) of the log file at `path`, with those of its older
// file "<path>.1" before them when the file itself holds fewer; oldest first. Lines are
// "<ISO date-time> <message>"; a line that does not read so is left out.
QList<LogRow> lastLogRows(const QString& path, int maxRows);

} // namespace WindowGuide
