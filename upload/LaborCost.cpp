#include "LaborCost.h"

int BusinessHour(int clockHour, int startHour) {
    return clockHour < startHour ? clockHour + 24 : clockHour;
}

QString PositionSuffix(int position) {
    switch (position) {
    case 2:
        return QStringLiteral(" 2");
    case 3:
        return QStringLiteral(" 3");
    default:
        return QString();
    }
}

Currency HourlyRate(const QString& sPayType, double payRate) {
    return sPayType == QLatin1String("Hourly") ? Currency::fromDouble(payRate) : Currency();
}

std::vector<TWorkHourCost> ShiftCosts(const TLaborShift& shift, int startHour) {
    std::vector<TWorkHourCost> costs;
    if (shift.Rate == Currency() || shift.OutHour < shift.InHour)
        return costs;
    costs.reserve(static_cast<size_t>(shift.OutHour - shift.InHour + 1));
    for (int hour = shift.InHour; hour <= shift.OutHour; ++hour) {
        int minutes = 60;
        if (shift.InHour == shift.OutHour)
            minutes = qMax(0, shift.OutMinute - shift.InMinute);
        else if (hour == shift.InHour)
            minutes = 60 - shift.InMinute;
        else if (hour == shift.OutHour)
            minutes = shift.OutMinute;
        const Currency cost = Currency::fromDouble(minutes / 60.0 * shift.Rate.toDouble());
        if (!(cost == Currency()))
            costs.push_back({BusinessHour(hour, startHour), cost});
    }
    return costs;
}
