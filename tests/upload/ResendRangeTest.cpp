#include "ResendRange.h"

#include <gtest/gtest.h>

namespace {

const QDate Today(2026, 3, 1);

} // namespace

// A person starts from the last seven days, today included; either end keeps within the
// look-back and today, and the first day never passes the last.
TEST(ResendRange, StartsFromTheLastSevenDaysAndBoundsEachEndByTheOther) {
    const ResendRange range(Today);
    EXPECT_EQ(range.defaultFrom(), QDate(2026, 2, 23));
    EXPECT_EQ(range.defaultTo(), Today);
    EXPECT_EQ(range.defaultFrom().daysTo(range.defaultTo()) + 1, ResendRange::DefaultDays);
    EXPECT_EQ(range.oldest(), QDate(2024, 12, 29)) << "427 days before 3-1-2026";
    EXPECT_TRUE(range.problem(range.defaultFrom(), range.defaultTo()).isEmpty());

    const struct {
        QDate other;
        QDate latestFrom;
        QDate earliestTo;
    } cases[] = {
        {QDate(2026, 2, 10), QDate(2026, 2, 10), QDate(2026, 2, 10)},
        {QDate(2027, 1, 1), Today, Today},
        {QDate(2020, 1, 1), QDate(2024, 12, 29), QDate(2024, 12, 29)},
        {QDate(), Today, QDate(2024, 12, 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(range.latestFrom(c.other), c.latestFrom);
        EXPECT_EQ(range.earliestTo(c.other), c.earliestTo);
    }
}

TEST(ResendRange, SaysWhatIsWrongWithARange) {
    const ResendRange range(Today);
    const struct {
        QDate from;
        QDate to;
        QString problem;
    } cases[] = {
        {QDate(2024, 12, 29), Today, ""},
        {Today, Today, ""},
        {QDate(2024, 12, 28), Today,
         "12-28-2024 lies before 12-29-2024, the oldest day that can be sent again (427 days "
         "back)."},
        {QDate(2026, 2, 1), QDate(2026, 3, 2), "3-2-2026 lies after today, 3-1-2026."},
        {QDate(2026, 2, 2), QDate(2026, 2, 1),
         "The first day, 2-2-2026, lies after the last day, 2-1-2026."},
        {QDate(), Today, "Choose the first and the last day."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " to " +
                     c.to.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(range.problem(c.from, c.to), c.problem);
    }
}
