#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// A source of the current local date and time.
class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
};

// The program's clock: the system's, unless a test sets another. Everything that decides by
// "today" or "now" (log lines, the days to upload, shifts still clocked in) reads it here.
namespace Clock {

QDateTime now();
inline QDate today() {
    return now().date();
}
inline QTime time() {
    return now().time();
}
// Replaces the system clock; nullptr puts it back. The clock must outlive its use.
void setSource(const IClock* clock);

} // namespace Clock
