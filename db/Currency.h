#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>

// A fixed-point amount with four decimal places: a 64-bit count of ten-thousandths.
// Every conversion into it rounds to the nearest 0.0001, halves to even.
class Currency {
public:
    constexpr Currency() = default;

    static constexpr Currency fromUnits(qint64 units) {
        Currency c;
        c.FUnits = units;
        return c;
    }
    static Currency fromDouble(double value);
    static Currency fromInt(qint64 value) { return fromUnits(value * 10000); }
    // A decimal number with the given separator; raises EConvertError when it does not read.
    static Currency fromText(const QString& text, QChar decimalSeparator);

    constexpr qint64 units() const { return FUnits; }
    double toDouble() const { return static_cast<double>(FUnits) / 10000.0; }

    // The pattern "0.00##": at least one digit before the separator, two to four after.
    QString format(QChar decimalSeparator) const;
    // The same as UTF-8, the separator given in UTF-8.
    std::string formatUtf8(std::string_view decimalSeparator) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.FUnits == b.FUnits; }
    friend constexpr Currency operator+(Currency a, Currency b) {
        return fromUnits(a.FUnits + b.FUnits);
    }
    constexpr Currency& operator+=(Currency other) {
        FUnits += other.FUnits;
        return *this;
    }

private:
    qint64 FUnits = 0;
};
