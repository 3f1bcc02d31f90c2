#pragma once

#include "Currency.h"

#include <QString>
#include <array>
#include <vector>

// Hours of a business day: a clock hour earlier than the day's start hour belongs to the
// end of the day, so the hours run from startHour to startHour + 23.
int BusinessHour(int clockHour, int startHour);

// The staging table holds work hours 0 to 35; a cost for a later work hour is dropped.
inline constexpr int LaborWorkHourCount = 36;

// The cost of a day's work in each work hour.
using TWorkHourCosts = std::array<Currency, LaborWorkHourCount>;

// The text appended to "Pay Type" and "Pay Rate" for the position worked: " 2" and " 3" for
// the second and third positions, nothing for any other value.
QString PositionSuffix(int position);

// The hourly rate of a position: its pay rate when the pay type is exactly "Hourly" (letter
// case counts), else 0.
Currency HourlyRate(const QString& sPayType, double payRate);

// One shift as clock times; the clock-out of a shift still open is the current time.
struct TLaborShift {
    int InHour = 0;
    int InMinute = 0;
    int OutHour = 0;
    int OutMinute = 0;
    Currency Rate;
};

struct TWorkHourCost {
    int WorkHour = 0;
    Currency Amount;
};

// The non-zero cost of each clock hour the shift touches: the minutes worked in that hour
// times the rate, rounded to an amount. A shift without a rate, one that ends before the
// hour it began (past midnight, or a clock-out before the clock-in) and one whose clock-out
// lies earlier in its clock-in hour cost nothing.
std::vector<TWorkHourCost> ShiftCosts(const TLaborShift& shift, int startHour);
