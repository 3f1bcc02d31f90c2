/*
 * Pins down the text forms in which option amounts and date-times are written, and checks that
 * they read back to the same value. The regional forms depend on the system locale, so current()
 * selects the matching row of expectations. No database is involved: the tests call the static
 * conversion functions directly.
 */
#include "Exception.h"
#include "LocalZone.h"
#include "ProgramOptions.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct LocaleForms {
    const char* Locale;
    const char* TwelveAndAHalf;
    const char* FirstOfMarch;
    const char* FirstOfMarchAfternoon;
};

// Adding a locale means adding a row with its own texts. The same afternoon is 2:05:09 PM in one
// row and 14:05:09 in the other.
const LocaleForms Forms[] = {
    {"en_US", "12.5", "3/1/2026", "3/1/2026 2:05:09 PM"},
    {"de_DE", "12,5", "01.03.2026", "01.03.2026 14:05:09"},
};

// An unlisted locale throws, which fails the test that asked instead of passing it unchecked.
const LocaleForms& current() {
    const QString name = QLocale::system().name();
    for (const LocaleForms& forms : Forms)
        if (name == QLatin1String(forms.Locale))
            return forms;
    throw std::runtime_error("no expectations for locale " + name.toStdString());
}

TEST(ProgramOptionsTextForms, AmountsUseTheRegionalSeparatorAndFifteenDigits) {
    // 125000 units of a ten-thousandth are 12.5, or 12,5 with a decimal comma. Trailing zeros are
    // dropped, so the whole amount below has no separator in either locale.
    EXPECT_EQ(TProgramOptions::currencyText(Currency::fromUnits(125000)), current().TwelveAndAHalf);
    EXPECT_EQ(TProgramOptions::currencyText(Currency::fromInt(3)), "3");
    const Currency amount = Currency::fromUnits(12345678);
    EXPECT_EQ(TProgramOptions::currencyFromText(TProgramOptions::currencyText(amount)), amount);
    EXPECT_THROW(TProgramOptions::currencyFromText("abc"), EConvertError);
}

TEST(ProgramOptionsTextForms, MidnightIsWrittenAsTheDateAlone) {
    const TDateTime day = EncodeDate(2026, 3, 1);
    EXPECT_EQ(TProgramOptions::dateTimeText(day), current().FirstOfMarch);
    // Text without a time must read as midnight, which is what makes leaving the time out
    // lossless.
    EXPECT_EQ(TProgramOptions::dateTimeFromText(current().FirstOfMarch), day);
}

TEST(ProgramOptionsTextForms, DateAndLongTimeReadBack) {
    const TDateTime moment = EncodeDateTime(2026, 3, 1, 14, 5, 9, 0);
    EXPECT_EQ(TProgramOptions::dateTimeText(moment), current().FirstOfMarchAfternoon);
    EXPECT_EQ(TProgramOptions::dateTimeFromText(TProgramOptions::dateTimeText(moment)), moment);
    EXPECT_THROW(TProgramOptions::dateTimeFromText("yesterday"), EConvertError);
}

// Date-times are calendar values: the hour a spring-forward change skips and the hour a
// fall-back change repeats are written as they are and read back, in a zone that has both.
TEST(ProgramOptionsTextForms, ClockTimesOfDaylightSavingChangesReadBack) {
    const LocalZone zone("America/New_York");
    const struct {
        const char* name;
        TDateTime value;
    } cases[] = {
        {"skipped hour", EncodeDateTime(2027, 3, 14, 2, 30, 0, 0)},
        {"repeated hour", EncodeDateTime(2027, 11, 7, 1, 30, 0, 0)},
        {"midnight of the change", EncodeDate(2027, 3, 14)},
    };
    for (const auto& c : cases) {
        const QString text = TProgramOptions::dateTimeText(c.value);
        // The clock time is compared separately first, so a failure shows whether the hour moved
        // or just the date.
        EXPECT_EQ(timeOf(TProgramOptions::dateTimeFromText(text)), timeOf(c.value)) << c.name;
        EXPECT_EQ(TProgramOptions::dateTimeFromText(text), c.value)
            << c.name << " " << text.toStdString();
    }
}

} // namespace
