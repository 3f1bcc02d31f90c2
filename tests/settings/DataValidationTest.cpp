/*
 * Checks the text filters behind the entry fields and the check of e-mail addresses, with no
 * window involved. The handlers change their text in place and are run through one helper, while
 * the stripping functions and the address check are called directly. Where a test walks a table,
 * the input is printed on a failure so that the row can be told.
 */
#include "DataValidation.h"

#include <gtest/gtest.h>

namespace {

// Runs one handler over text as an entry field would and returns what it leaves.
QString handled(void (*handler)(QObject*, QString&), const QString& text) {
    QString result = text;
    // The handler gets a null object, so one tested this way has to work on the text alone.
    handler(nullptr, result);
    return result;
}

struct Case {
    const char* input;
    const char* expected;
};

// In the last row a title-case digraph turns into its upper-case form, while the modifier letter
// and the Hebrew letter have no upper case and stay as they are.
TEST(DataValidationTest, ValidateCodeKeepsLettersAndDigitsInUpperCase) {
    const Case cases[] = {
        {"ab-12 c", "AB12C"},
        {"caf\u00e9 \u00f1", "CAF\u00c9\u00d1"},
        {"-.,;!? ", ""},
        {"", ""},
        {"\u0661\u0662x", "\u0661\u0662X"}, // Arabic-Indic digits are decimal digits
        {"\u00b2\u00bd", ""},               // superscript two and one half are not
        {"\u01c5a\u02b0\u05d0", "\u01c4A\u02b0\u05d0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handled(TinValidation::ValidateCode, QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
}

// The second argument is how many characters are scanned: of "a1-2 b3" the first four give "12"
// and " b3" follows untouched. Zero, a negative number or one beyond the end scans the whole text.
// Upper case reaches past the limit, as "AB C-D" shows.
TEST(DataValidationTest, StrippingStopsAtTheScanLimit) {
    EXPECT_EQ(StripToDigits("a1-2 b3", 4), "12 b3");
    EXPECT_EQ(StripToDigits("a1-2 b3", 0), "123");
    EXPECT_EQ(StripToDigits("a1-2 b3", -1), "123");
    EXPECT_EQ(StripToDigits("a1-2 b3", 99), "123");
    EXPECT_EQ(StripToDigits(QString::fromUtf8("\u0663\u00b9"), 0), QString::fromUtf8("\u0663"));
    EXPECT_EQ(StripToLettersAndDigits("a-b c-d", 3), "AB C-D");
    EXPECT_EQ(StripToLettersAndDigits("", 3), "");
}

// A space, full stop or comma starts a new word; an apostrophe, a hyphen or a leading digit does
// not, so "1st" keeps its small s.
TEST(DataValidationTest, CapitalizeWordsStartsEachWordWithACapital) {
    const Case cases[] = {
        {"john o'neil-smith", "John O'neil-Smith"},
        {"John o'neil", "John o'neil"},
        {"1st street", "1st Street"},
        {"\u00e9mile zola", "\u00c9mile Zola"},
        {"a.b,c  d", "A.B,C  D"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handled(TinValidation::MakeWordCap, QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
}

// Up to seven digits get a hyphen after the third; from eight on the first three go in brackets,
// and what follows the tenth is set off by a space. That space joins the one typed before "ext",
// hence the two in that row.
TEST(DataValidationTest, FormatPhoneNumberLaysOutTheDigits) {
    const Case cases[] = {
        {"5551234567", "(555) 123-4567"},
        {"(555) 123-4567", "(555) 123-4567"},
        {"555 1234", "555-1234"},
        {"12", "12"},
        {"1234", "123-4"},
        {"12345678", "(123) 456-78"},
        {"123456789012", "(123) 456-7890 12"},
        {"5551234567 ext 12", "(555) 123-4567  ext 12"},
        {"555CALLNOW", "555CALLNOW"},
        {"555-12x-4567", "555-12x-4567"},
        {"555-123-456x", "(555) 123-456x"},
        {"--", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handled(TinValidation::ValidatePhone, QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
}

// At least two characters must follow the dot, but none need stand between the at sign and the
// dot.
TEST(DataValidationTest, IsValidEmailChecksTheShapeAndTheCharacters) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.cd", true},
        {"a@b.c", false},
        {"a@.cd", true},
        {"@b.cd", false},
        {"a@bc", false},
        {"a@b.", false},
        {"first.last-1_x@mail.example.com", true},
        {"a b@b.cd", false},
        {"a@b .cd", false},
        {"a@b@c.de", false},
        {"\u00e9@b.cd", false},
        {"a@b.c\u00e9", false},
        {"plain", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(TinValidation::IsValidEmail(address), c.valid) << c.address;
        // The field handler empties the whole text when the address fails, rather than dropping
        // the bad characters.
        EXPECT_EQ(handled(TinValidation::ValidateEmail, address), c.valid ? address : QString())
            << c.address;
    }
    // Empty text holds no wrong character, so it is the check of the shape that turns an empty
    // address down.
    EXPECT_TRUE(HasOnlyEmailCharacters(""));
}

// The sharp s becomes two letters, so a handler may return more characters than it was given.
TEST(DataValidationTest, MakeUppercaseFollowsTheSystemLocale) {
    EXPECT_EQ(handled(TinValidation::MakeUppercase, QString::fromUtf8("stra\u00dfe a1")),
              QString::fromUtf8("STRASSE A1"));
}

} // namespace
