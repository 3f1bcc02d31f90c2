#include "ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Set once, before any window or command output, by install().
QString loadedLanguage;

QLocale userLocale() {
    return QLocale::system();
}

// The language of the translation loaded ("de"), empty when none was found for the locale.
QString loadInto(QCoreApplication& application, const QLocale& locale, const QString& name,
                 const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return translator->language().section(u'_', 0, 0);
    delete translator;
    return {};
}

} // namespace

namespace ProgramLanguage {

QString install(QCoreApplication& application) {
    const QLocale locale = userLocale();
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
