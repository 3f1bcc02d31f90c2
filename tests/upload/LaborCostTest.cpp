#include "LaborCost.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Work hour -> amount in ten-thousandths, as the staging table would hold it.
using Costs = std::map<int, qint64>;

Costs costsOf(const std::vector<TLaborShift>& shifts, int startHour) {
    Costs costs;
    for (const TLaborShift& shift : shifts) {
        for (const TWorkHourCost& cost : ShiftCosts(shift, startHour)) {
            if (cost.WorkHour < LaborWorkHourCount)
                costs[cost.WorkHour] += cost.Amount.units();
        }
    }
    return costs;
}

TLaborShift shift(int inHour, int inMinute, int outHour, int outMinute, double rate) {
    return {inHour, inMinute, outHour, outMinute, Currency::fromDouble(rate)};
}

struct LaborCase {
    const char* name;
    std::vector<TLaborShift> shifts;
    int startHour;
    Costs expected;
};

class LaborCosts : public ::testing::TestWithParam<LaborCase> {};

TEST_P(LaborCosts, MinutesOfEachHourAtTheRate) {
    const LaborCase& c = GetParam();
    EXPECT_EQ(costsOf(c.shifts, c.startHour), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, LaborCosts,
    ::testing::Values(
        LaborCase{"inside one hour", {shift(14, 10, 14, 50, 15.00)}, 4, {{14, 100000}}},
        LaborCase{"two and a half hours",
                  {shift(8, 0, 10, 30, 10.00)},
                  4,
                  {{8, 100000}, {9, 100000}, {10, 50000}}},
        LaborCase{"ends on the full hour", {shift(17, 20, 18, 0, 12.00)}, 4, {{17, 80000}}},
        LaborCase{"overlapping shifts add up",
                  {shift(11, 30, 12, 30, 10.00), shift(12, 0, 13, 0, 20.00)},
                  4,
                  {{11, 50000}, {12, 50000 + 200000}}},
        LaborCase{"worked example: past midnight costs nothing, morning shift",
                  {shift(22, 30, 1, 15, 12.00), shift(9, 45, 12, 0, 12.00)},
                  4,
                  {{9, 30000}, {10, 120000}, {11, 120000}}},
        LaborCase{"after midnight belongs to the end of the day",
                  {shift(0, 30, 1, 0, 10.00)},
                  13,
                  {{24, 50000}}},
        LaborCase{"work hour 36 does not exist", {shift(12, 0, 12, 30, 10.00)}, 13, {}},
        LaborCase{"one minute at a cent", {shift(9, 0, 9, 1, 0.01)}, 0, {{9, 2}}},
        LaborCase{"a cost that rounds to nothing", {shift(9, 0, 9, 1, 0.0001)}, 0, {}},
        LaborCase{"no rate", {shift(9, 0, 17, 0, 0.0)}, 0, {}},
        LaborCase{"clock-out earlier in the clock-in hour", {shift(14, 50, 14, 10, 15.00)}, 4, {}},
        LaborCase{"clock-out before the clock-in hour", {shift(15, 0, 14, 10, 15.00)}, 4, {}}),
    namedBy([](const LaborCase& c) { return c.name; }));

TEST(LaborRates, OnlyHourlyPayCountsAndPositionsPickTheirFields) {
    EXPECT_EQ(HourlyRate("Hourly", 12.5).units(), 125000);
    EXPECT_EQ(HourlyRate("hourly", 12.5).units(), 0);
    EXPECT_EQ(HourlyRate("Salary", 40000).units(), 0);
    EXPECT_EQ(HourlyRate("", 12.5).units(), 0);
    EXPECT_EQ(PositionSuffix(0), "");
    EXPECT_EQ(PositionSuffix(1), "");
    EXPECT_EQ(PositionSuffix(2), " 2");
    EXPECT_EQ(PositionSuffix(3), " 3");
    EXPECT_EQ(PositionSuffix(7), "");
    EXPECT_EQ(PositionSuffix(-1), "");
}

TEST(BusinessHours, HoursBeforeTheStartBelongToTheDayBefore) {
    EXPECT_EQ(BusinessHour(2, 4), 26);
    EXPECT_EQ(BusinessHour(4, 4), 4);
    EXPECT_EQ(BusinessHour(23, 4), 23);
    EXPECT_EQ(BusinessHour(0, 0), 0);
    EXPECT_EQ(BusinessHour(12, 13), 36);
}

} // namespace
