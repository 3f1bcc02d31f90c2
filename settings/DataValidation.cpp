/*
 * Normalises and checks what is typed into entry fields: codes, names, telephone numbers and
 * e-mail addresses. The character tests at the top decide what counts as a letter or digit,
 * stripWithin() applies them to a text, and the public functions add the letter case or layout.
 * The TinValidation handlers wrap these functions, replacing the text in place. Nothing is kept
 * between calls.
 */
#include "DataValidation.h"

#include <QLocale>
#include <algorithm>

namespace {

// Looks at one UTF-16 unit, so a letter stored as a surrogate pair does not count as a letter.
bool isLetter(QChar ch) {
    if (ch.unicode() < 128)
        return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
    switch (ch.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

// Digits of other scripts count too, not just 0 to 9.
bool isDigit(QChar ch) {
    if (ch.unicode() < 256)
        return ch >= u'0' && ch <= u'9';
    return ch.category() == QChar::Number_DecimalDigit;
}

bool isLetterOrDigit(QChar ch) {
    return isLetter(ch) || ch.category() == QChar::Number_DecimalDigit;
}

bool isUpperCaseLetter(QChar ch) {
    if (ch.unicode() < 128)
        return ch >= u'A' && ch <= u'Z';
    return ch.category() == QChar::Letter_Uppercase;
}

// "@" is not among them, which is how IsValidEmail() refuses a second one.
bool isEmailCharacter(QChar ch) {
    return ch == u'-' || ch == u'.' || ch == u'_' || (ch >= u'0' && ch <= u'9') ||
           (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

// The result can be longer than the text: "ß" becomes "SS".
QString toUpperByLocale(const QString& sText) {
    return QLocale::system().toUpper(sText);
}

// Drops the characters that fail keep() from the first nLimit characters of sText.
template <typename Predicate>
QString stripWithin(const QString& sText, int nLimit, Predicate keep) {
    // With a limit of 4 and digits kept, "12-34-5" is scanned as "12-3", which leaves "123", and
    // "4-5" is added untouched: "1234-5".
    const qsizetype scanned = (nLimit <= 0 || nLimit > sText.size()) ? sText.size() : nLimit;
    QString result;
    result.reserve(sText.size());
    for (qsizetype i = 0; i < scanned; ++i) {
        if (keep(sText[i]))
            result += sText[i];
    }
    result += QStringView(sText).mid(scanned);
    return result;
}

} // namespace

QString StripToLettersAndDigits(const QString& sText, int nLimit) {
    if (sText.isEmpty())
        return QString();
    return toUpperByLocale(stripWithin(sText, nLimit, isLetterOrDigit));
}

QString StripToDigits(const QString& sText, int nLimit) {
    if (sText.isEmpty())
        return QString();
    return stripWithin(sText, nLimit, isDigit);
}

// "joe's bar-b-q" becomes "Joe's Bar-B-Q". A text with a capital in it, such as "McDonald", is
// taken as already written the way it should be.
QString CapitalizeWords(const QString& sText) {
    if (std::any_of(sText.cbegin(), sText.cend(), isUpperCaseLetter))
        return sText;
    QString result = sText;
    bool atWordStart = true;
    for (QChar& ch : result) {
        // A digit also uses up the start of a word: "3rd street" becomes "3rd Street".
        if (isLetterOrDigit(ch)) {
            if (atWordStart)
                ch = ch.toUpper();
            atWordStart = false;
        } else if (ch != u'\'') {
            atWordStart = true;
        }
    }
    return result;
}

QString FormatPhoneNumber(const QString& sText) {
    if (sText.isEmpty())
        return QString();
    const int k = int(std::min<qsizetype>(sText.size(), 10));
    if (std::any_of(sText.cbegin(), sText.cbegin() + k, isLetter))
        return sText;
    // Strips the first ten characters and carries the others over. "555-123-4567" gives "55512345"
    // and then "67", ten digits in all, laid out as "(555) 123-4567".
    const QString digits = StripToDigits(sText, k);
    const qsizetype length = digits.size();
    // "555123456789" leaves "89" here and becomes "(555) 123-4567 89".
    const QString rest = length > k ? digits.mid(k) : QString();
    if (length <= 3)
        return digits;
    // A number still being typed is laid out as far as it goes: "55512" gives "555-12".
    if (length <= 7)
        return digits.left(3) + u'-' + digits.mid(3, 4);
    QString result =
        u'(' + digits.left(3) + QStringLiteral(") ") + digits.mid(3, 3) + u'-' + digits.mid(6, 4);
    if (!rest.isEmpty())
        result += u' ' + rest;
    return result;
}

bool HasOnlyEmailCharacters(const QString& sText) {
    return std::all_of(sText.cbegin(), sText.cend(), isEmailCharacter);
}

void TinValidation::ValidateCode(QObject*, QString& Text) {
    Text = StripToLettersAndDigits(Text, 0);
}

void TinValidation::MakeUppercase(QObject*, QString& Text) {
    Text = toUpperByLocale(Text);
}

void TinValidation::MakeWordCap(QObject*, QString& Text) {
    Text = CapitalizeWords(Text);
}

void TinValidation::ValidatePhone(QObject*, QString& Text) {
    Text = FormatPhoneNumber(Text);
}

void TinValidation::ValidateEmail(QObject*, QString& Text) {
    if (!IsValidEmail(Text))
        Text.clear();
}

bool TinValidation::IsValidEmail(const QString& Value) {
    const qsizetype at = Value.indexOf(u'@');
    if (at < 0)
        return false;
    const QString local = Value.left(at);
    const QString domain = Value.mid(at + 1);
    if (local.isEmpty() || domain.size() < 3)
        return false;
    // At least two characters must follow the first dot. For "b.co" dot is 2 and the limit 4 - 2 =
    // 2, so it passes; for "b.c" the limit is 1 and it is refused.
    const qsizetype dot = domain.indexOf(u'.') + 1; // counted from 1; 0 when missing
    if (dot == 0 || dot > domain.size() - 2)
        return false;
    return HasOnlyEmailCharacters(local) && HasOnlyEmailCharacters(domain);
}

// The length is measured after cleaning, so "12345-67890" passes with its ten digits. A longer
// code is refused, not cut, since a cut one could name another store.
QString CodeFromText(const QString& sText) {
    QString code = sText;
    TinValidation::ValidateCode(nullptr, code);
    return code.size() <= kMaxCodeLength ? code : QString();
}
