#pragma once

#include <QDateTime>
#include <functional>

// The clock of the upload cycle: "today", the last business day it uploads, and the time of
// day up to which a shift still clocked in counts. The computer's local clock unless
// replaced; tests set one to run the cycle on a chosen day and hour.
QDateTime UploadClockNow();

// Replaces the clock; an empty function restores the computer's.
void SetUploadClock(std::function<QDateTime()> clock);
