#pragma once

#include <QDate>
#include <QString>

// The days that can be sent again, seen from one day taken as today: from the oldest day a
// cycle may start at up to today. Gives the range a person starts from (the last
// DefaultDays days, today included), the limits of each end as the other end stands, and
// what is wrong with a chosen range.
class ResendRange {
public:
    static constexpr int DefaultDays = 7;

    explicit ResendRange(const QDate& today);

    const QDate& today() const { return FToday; }
    // The oldest day that can be sent again.
    QDate oldest() const;
    QDate defaultFrom() const;
    QDate defaultTo() const { return FToday; }
    // The first day may go from the oldest day up to the last day chosen (today at most);
    // the last day from the first day chosen (the oldest at least) up to today.
    QDate latestFrom(const QDate& to) const;
    QDate earliestTo(const QDate& from) const;
    // Why the days from `from` to `to` cannot be sent again, in a person's words; empty when
    // they can.
    QString problem(const QDate& from, const QDate& to) const;

private:
    QDate FToday;
};
