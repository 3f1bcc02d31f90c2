#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// The kind of event a log line reports, for a journal that files lines by kind.
enum class LogEventKind {
    Started,          // the service started: the data connection is open
    Stopped,          // the service stopped
    ConnectionFailed, // the data connection could not be opened; tried again later
    DayUploaded,      // a business day's three uploads went through
    CycleSucceeded,   // an upload cycle ended well
    CycleFailed,      // an upload cycle failed
};

// A log line's event: its kind and fields such as the business day ("BUSINESS_DAY") or the
// problem's kind ("PROBLEM_KIND"), named as journal fields are.
struct LogEvent {
    LogEventKind kind;
    QList<std::pair<QByteArray, QString>> fields;
};

// While one lives, every line logged on this thread reports its event; scopes nest, the
// innermost counts.
class LogEventScope {
public:
    explicit LogEventScope(LogEvent event);
    ~LogEventScope();
    LogEventScope(const LogEventScope&) = delete;
    LogEventScope& operator=(const LogEventScope&) = delete;

    // The event of the line being logged now; nullptr when it reports none.
    static const LogEvent* current();

private:
    LogEvent FEvent;
    const LogEventScope* FOuter;
};
