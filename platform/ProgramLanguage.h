#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

class QCoreApplication;

// The language a person reads the program in. English is the language the texts are written
// in; German and Spanish come as translations built into the program, chosen by the user's
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), with Qt's own translations of its standard
// buttons and boxes beside them. Nothing the program sends, stores or reads is translated:
// only what a person reads.
namespace ProgramLanguage {

// Loads the translation for the user's locale into the running application, when there is
// one for it; under an English or C locale nothing is loaded and every text stays as written.
// Returns the language loaded ("de", "es"), empty for English.
QString install(QCoreApplication& application);
// The same for the given locale ("de_DE", "es"), in place of a language installed before;
// the dates and times then follow that locale too.
QString install(QCoreApplication& application, const QLocale& locale);

// The language install() loaded, empty for English (also before install()).
QString current();

// Dates and times as a person reads them: in English the program's own forms ("12-3-2026",
// "9:05 AM", "12-3-2026 9:05 AM"), in a translation the short form of the user's locale.
QString dateText(QDate day);
QString timeText(QTime time);
QString timeWithSecondsText(QTime time);
QString dateTimeText(const QDateTime& when);

} // namespace ProgramLanguage
