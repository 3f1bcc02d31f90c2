#pragma once

#include <QString>

class QObject;

// Validation handlers for entry fields: each takes the field (unused) and its text, and
// leaves the normalised text in Text. Stateless; never instantiated.
class TinValidation {
public:
    TinValidation() = delete;

    // Letters and digits only, in upper case.
    static void ValidateCode(QObject* Sender, QString& Text);
    // The whole text in upper case, by the user's locale.
    static void MakeUppercase(QObject* Sender, QString& Text);
    // CapitalizeWords of the text.
    static void MakeWordCap(QObject* Sender, QString& Text);
    // FormatPhoneNumber of the text.
    static void ValidatePhone(QObject* Sender, QString& Text);
    // The text when it is a valid e-mail address, otherwise empty text.
    static void ValidateEmail(QObject* Sender, QString& Text);

    static bool IsValidEmail(const QString& Value);
};

// The longest company or store code.
inline constexpr int kMaxCodeLength = 10;

// A company or store code typed outside the settings dialog, kept as the dialog keeps it
// (ValidateCode); empty when no letter or digit is left or more than kMaxCodeLength are.
QString CodeFromText(const QString& sText);

// Removes, within the first nLimit characters (all of them when nLimit is 0 or less, or
// beyond the length), every character that is not a letter or digit; the result is in
// upper case by the user's locale. Characters after the scanned part stay as they are.
QString StripToLettersAndDigits(const QString& sText, int nLimit);

// The same for digits, without changing letter case.
QString StripToDigits(const QString& sText, int nLimit);

// The first letter or digit of each word in upper case, unless the text already holds an
// upper-case letter; an apostrophe does not start a new word.
QString CapitalizeWords(const QString& sText);

// A telephone number in the layout 555-1234 or (555) 123-4567, with any digits past the
// tenth after a blank; text with a letter among its first ten characters stays unchanged.
QString FormatPhoneNumber(const QString& sText);

// True when every character is one of "-", ".", 0-9, A-Z, "_" and a-z (true for empty text).
bool HasOnlyEmailCharacters(const QString& sText);
