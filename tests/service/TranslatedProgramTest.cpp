#include "CommandLine.h"
#include "ProgramTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace UploadTest;

namespace {

// The program in the language of a locale, as a user's desktop sets it: LANG alone, or LANG
// for the language with the regional formats (numbers, dates) of another locale.
class TranslatedProgramTest : public ProgramTest,
                              public ::testing::WithParamInterface<const char*> {
protected:
    QProcessEnvironment localeEnvironment(const QString& language,
                                          const QString& region = {}) const {
        QProcessEnvironment result = environment();
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME",
                                     "LC_MONETARY", "LC_CTYPE", "LANG"})
            result.remove(QString::fromLatin1(variable));
        result.insert(QStringLiteral("LANG"), language);
        if (!region.isEmpty()) {
            result.insert(QStringLiteral("LC_NUMERIC"), region);
            result.insert(QStringLiteral("LC_TIME"), region);
        }
        return result;
    }

    Run runIn(const QProcessEnvironment& environment, const QStringList& arguments) const {
        return runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment, arguments);
    }
};

// Every file a dry run wrote, by name, as bytes.
std::map<QString, QByteArray> filesOf(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(entry.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[entry.fileName()] = file.readAll();
    }
    return files;
}

// The same week sent in English and in the locale's language, with the locale's regional
// formats both times (amounts follow the region, not the language): the dry runs write the
// same bytes, and the dashboard receives the same requests and stores the same rows. The
// translated run speaks its language meanwhile.
TEST_P(TranslatedProgramTest, TheSameDaysGoOutByteForByteInEnglishAndTranslated) {
    const QString locale = QString::fromLatin1(GetParam());
    // A week of sales (the point-of-sale data end yesterday): three uploads a day.
    const QDate first = QDate::currentDate().addDays(-7);
    const QDate last = QDate::currentDate().addDays(-1);
    const QString from = first.toString(Qt::ISODate);
    const QString to = last.toString(Qt::ISODate);
    struct Sent {
        std::map<QString, QByteArray> dryRun;
        Run run;
        std::map<std::pair<std::string, std::string>, Json> uploads;
        Json requests;
    };
    const auto send = [&](const QProcessEnvironment& environment) {
        Sent sent;
        QTemporaryDir folder;
        const Run dry =
            runIn(environment, {"--resend", from, "--to", to, "--dry-run", "--out", folder.path()});
        EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
        sent.dryRun = filesOf(folder.path());
        dashboard.reset();
        sent.run = runIn(environment, {"--resend", from, "--to", to});
        EXPECT_EQ(sent.run.exitCode, 0) << sent.run.err.toStdString();
        sent.uploads = dashboard.uploads();
        sent.requests = dashboard.requests();
        return sent;
    };
    const Sent english = send(localeEnvironment(QStringLiteral("en_US.UTF-8"), locale));
    const Sent translated = send(localeEnvironment(locale));

    EXPECT_EQ(english.dryRun.size(), 21u);
    EXPECT_TRUE(english.dryRun == translated.dryRun);
    EXPECT_EQ(english.uploads.size(), 21u);
    EXPECT_TRUE(english.uploads == translated.uploads);
    EXPECT_EQ(english.requests, translated.requests) << translated.requests.dump();

    EXPECT_EQ(english.run.out,
              QStringLiteral("Uploaded 7 days: %1 to %2.\n").arg(logDay(first), logDay(last)));
    EXPECT_FALSE(translated.run.out.contains(QLatin1String("Uploaded")))
        << translated.run.out.toStdString();
    EXPECT_FALSE(translated.run.out.trimmed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedProgramTest,
                         ::testing::Values("de_DE.UTF-8", "es_ES.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

// Under C and an English locale the command line's help and its complaints are exactly the
// English texts; under German and Spanish none of them is English.
TEST_F(ProgramTest, CommandLineSpeaksTheLanguageOfTheLocale) {
    struct Case {
        const char* locale;
        bool english;
    };
    const QString badDay = QStringLiteral("31-12-2025");
    for (const Case& c : {Case{"C", true}, Case{"en_US.UTF-8", true}, Case{"de_DE.UTF-8", false},
                          Case{"es_ES.UTF-8", false}}) {
        SCOPED_TRACE(c.locale);
        QProcessEnvironment environment = this->environment();
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.locale));
        const Run help = runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment, {"--help"});
        const Run unexpected =
            runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment, {"--once", "now"});
        const Run wrongDay =
            runProgram(QStringLiteral(HVN_PROGRAM_PATH), environment, {"--resend", badDay});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(unexpected.exitCode, 2);
        EXPECT_EQ(wrongDay.exitCode, 2);
        const QString unexpectedEnglish = QStringLiteral("Unexpected argument 'now'.");
        const QString wrongDayEnglish =
            QStringLiteral("--resend takes a day as yyyy-mm-dd, not \"%1\".").arg(badDay);
        if (c.english) {
            EXPECT_EQ(help.out, commandLineHelp());
            EXPECT_EQ(unexpected.err, unexpectedEnglish + QStringLiteral("\nTry --help.\n"));
            EXPECT_EQ(wrongDay.err, wrongDayEnglish + QStringLiteral("\nTry --help.\n"));
            continue;
        }
        // The options keep their names; every sentence around them is translated.
        EXPECT_TRUE(help.out.contains(QLatin1String("--resend"))) << help.out.toStdString();
        for (const char* english :
             {"Usage:", "Show this help and exit.", "Run one upload cycle without a window",
              "--configure: the company code.", "Uploads the shop's figures"})
            EXPECT_FALSE(help.out.contains(QLatin1String(english))) << english << "\n"
                                                                    << help.out.toStdString();
        const QString unexpectedLine = unexpected.err.section(u'\n', 0, 0);
        const QString wrongDayLine = wrongDay.err.section(u'\n', 0, 0);
        EXPECT_NE(unexpectedLine, unexpectedEnglish);
        EXPECT_TRUE(unexpectedLine.contains(QLatin1String("now"))) << unexpectedLine.toStdString();
        EXPECT_NE(wrongDayLine, wrongDayEnglish);
        EXPECT_TRUE(wrongDayLine.contains(badDay)) << wrongDayLine.toStdString();
    }
}

} // namespace
