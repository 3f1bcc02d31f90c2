/*
 * Tests reading and writing numbers as text. Regional functions follow the decimal separator in
 * the global format settings, while JSON functions take a full stop in any region. Regional and
 * integer readers raise on bad text, whereas the JSON readers return an empty optional. Tests that
 * depend on the region hold a guard object that sets the separator for its scope.
 */
#include "NumberText.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Runs with the given regional decimal separator, then restores the settings.
class RegionalSeparator {
public:
    // Starts from a copy of the current settings, so the other separators stay as they were.
    explicit RegionalSeparator(char separator) : FSaved(FormatSettings()) {
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = QLatin1Char(separator);
        setFormatSettings(settings);
    }
    ~RegionalSeparator() { setFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

TEST(NumberText, RegionalTextsUseOnlyTheRegionalSeparator) {
    const struct {
        char separator;
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {'.', "12.5", 12.5}, {'.', " -3 ", -3.0},         {'.', "12,5", std::nullopt},
        {',', "12,5", 12.5}, {',', "12.5", std::nullopt}, {',', "1.234,5", std::nullopt},
        {',', "7", 7.0},     {'.', "", std::nullopt},     {'.', "abc", std::nullopt},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the next case starts from the original settings.
        const RegionalSeparator regional(c.separator);
        if (c.value) {
            EXPECT_DOUBLE_EQ(parseRegionalDecimal(c.text), *c.value) << c.text;
        } else {
            EXPECT_THROW(parseRegionalDecimal(c.text), EConvertError) << c.text;
        }
    }
    const RegionalSeparator comma(',');
    EXPECT_EQ(formatRegionalDecimal(1234.5), "1234,5");
    // A whole number is written without a separator or decimals.
    EXPECT_EQ(formatRegionalDecimal(3), "3");
}

TEST(NumberText, JSONNumbersUseAFullStopWhateverTheRegion) {
    // Quoted digits are a JSON string and not a number, and JSON requires a digit before the full
    // stop.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"4.0", 4.0},
        {"345.6", 345.6},
        {"-0.25", -0.25},
        {"12", 12.0},
        {"1.5e3", 1500.0},
        {"1.234", 1.234},
        {"\"345.6\"", std::nullopt},
        {"345,6", std::nullopt},
        {"null", std::nullopt},
        {"1,234.5", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
    };
    // The comma is set to show that it has no effect: 1.234 must not become 1234, nor may 345,6 be
    // accepted.
    const RegionalSeparator comma(',');
    for (const auto& c : cases) {
        const std::optional<double> value = parseJSONNumber(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value) << c.text;
        }
    }
}

TEST(NumberText, JSONIntegersAreWholeThirtyTwoBitNumbers) {
    // 4294967296 is 2 to the 32nd and would wrap to 0 if merely cut to 32 bits. 5e0 is refused for
    // its form, although its value is whole.
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"5", 5},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"\"5\"", std::nullopt},
        {"5.5", std::nullopt},
        {"5e0", std::nullopt},
        {"4294967296", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseJSONInteger(c.text), c.value) << c.text;
}

TEST(NumberText, IntegersReadDecimalOrPrefixedHexadecimal) {
    EXPECT_EQ(parseInteger(" -42 "), -42);
    EXPECT_EQ(parseInteger("$1F"), 31);
    EXPECT_EQ(parseInteger("0x10"), 16);
    // Hexadecimal digits need a prefix, $ or 0x.
    EXPECT_THROW(parseInteger("1F"), EConvertError);
    EXPECT_THROW(parseInteger("1.0"), EConvertError);
}

} // namespace
