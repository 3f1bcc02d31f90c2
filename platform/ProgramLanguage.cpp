#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <optional>

namespace {

// Set before any window or command output by install().
QString loadedLanguage;
std::optional<QLocale> loadedLocale;
// The translators install() put in, taken out again when another language is installed.
QList<QTranslator*> installedTranslators;

QLocale userLocale() {
    return loadedLocale.value_or(QLocale::system());
}

// The language of the translation loaded ("de"), empty when none was found for the locale.
QString loadInto(QCoreApplication& application, const QLocale& locale, const QString& name,
                 const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
        installedTranslators.append(translator);
        return translator->language().section(u'_', 0, 0);
    }
    delete translator;
    return {};
}

} // namespace

namespace ProgramLanguage {

QString install(QCoreApplication& application) {
    return install(application, QLocale::system());
}

QString install(QCoreApplication& application, const QLocale& locale) {
    for (QTranslator* translator : std::as_const(installedTranslators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedTranslators.clear();
    loadedLocale = locale;
    // The translations are built into the program (":/i18n/halvane-dashboard-uploader_de.qm");
    // QTranslator tries the locale's UI languages in order and finds none for English.
    loadedLanguage = loadInto(application, locale, QStringLiteral("halvane-dashboard-uploader"),
                              QStringLiteral(":/i18n"));
    if (!loadedLanguage.isEmpty())
        loadInto(application, locale, QStringLiteral("qtbase"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loadedLanguage;
}

QString current() {
    return loadedLanguage;
}

QString dateText(QDate day) {
    if (loadedLanguage.isEmpty())
        return day.toString(QStringLiteral("M-d-yyyy"));
    return userLocale().toString(day, QLocale::ShortFormat);
}

QString timeText(QTime time) {
    if (loadedLanguage.isEmpty())
        return time.toString(QStringLiteral("h:mm AP"));
    return userLocale().toString(time, QLocale::ShortFormat);
}

QString timeWithSecondsText(QTime time) {
    if (loadedLanguage.isEmpty())
        return time.toString(QStringLiteral("h:mm:ss AP"));
    // The locale's short form with the seconds after the minutes ("HH:mm" → "HH:mm:ss").
    QString format = userLocale().timeFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("ss")))
        format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return userLocale().toString(time, format);
}

QString dateTimeText(const QDateTime& when) {
    return dateText(when.date()) + u' ' + timeText(when.time());
}

} // namespace ProgramLanguage
