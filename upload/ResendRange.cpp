#include "ResendRange.h"

#include "UploadData.h"

#include <QCoreApplication>
#include <algorithm>

ResendRange::ResendRange(const QDate& today) : FToday(today) {}

QDate ResendRange::oldest() const {
    return FToday.addDays(-FirstUploadLookBackDays);
}

QDate ResendRange::defaultFrom() const {
    return FToday.addDays(1 - DefaultDays);
}

QDate ResendRange::latestFrom(const QDate& to) const {
    return to.isValid() ? std::clamp(to, oldest(), FToday) : FToday;
}

QDate ResendRange::earliestTo(const QDate& from) const {
    return from.isValid() ? std::clamp(from, oldest(), FToday) : oldest();
}

QString ResendRange::problem(const QDate& from, const QDate& to) const {
    const auto day = [](const QDate& date) {
        return date.toString(QStringLiteral("M-d-yyyy"));
    };
    if (!from.isValid() || !to.isValid())
        return QCoreApplication::translate("ResendRange", "Choose the first and the last day.");
    if (from < oldest())
        return QCoreApplication::translate("ResendRange",
                                           "%1 lies before %2, the oldest day that can be sent "
                                           "again (%3 days back).")
            .arg(day(from), day(oldest()))
            .arg(FirstUploadLookBackDays);
    if (to > FToday)
        return QCoreApplication::translate("ResendRange", "%1 lies after today, %2.")
            .arg(day(to), day(FToday));
    if (from > to)
        return QCoreApplication::translate("ResendRange", "The first day, %1, lies after the last "
                                                          "day, %2.")
            .arg(day(from), day(to));
    return {};
}
