#include "CauseText.h"
#include "UploadProblem.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The cause sentences under each translation the program carries: each comes in that
// language with its facts in it, and a refused login is still told from other failures to
// reach the point-of-sale server, so the problem kind that the metrics and the journal carry
// does not change with the language.
class TranslatedCause : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
};

TEST_P(TranslatedCause, SentencesComeInTheLanguageAndALoginRefusalIsStillKnown) {
    const QString server = QStringLiteral("127.0.0.1:22007");
    const QString file = QStringLiteral("/home/shop/.config/HVNDashboard/HVNDS.ini");
    const auto sentences = [&] {
        return QStringList{
            CauseText::loginRefused(server, QStringLiteral("HVN User"),
                                    QStringLiteral("Remote Password"), file),
            CauseText::pointOfSaleProblem(QStringLiteral("connection to server at %1 failed: "
                                                         "Connection refused")
                                              .arg(server)),
            CauseText::dashboardConnection(CauseText::ConnectionFailure::Refused,
                                           QStringLiteral("dashboard.example"), 443),
            CauseText::dashboardTimedOut(QStringLiteral("dashboard.example"), 443, 30),
            CauseText::uploadRefused(401),
            CauseText::lastDayRefused(403),
            CauseText::storeCodesNotSet(),
            CauseText::noServerSelected(),
            CauseText::severalServersUnchosen(file, QStringLiteral("BACKOFFICE, TILL2")),
            CauseText::line(CauseText::noNextTry()),
        };
    };
    const QStringList english = sentences();

    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/halvane-dashboard-uploader_%1.qm")
                                    .arg(QString::fromLatin1(GetParam()))));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QStringList translated = sentences();
    const UploadProblem refusedKind = connectProblemOf(translated[0]);
    const UploadProblem unreachableKind = connectProblemOf(translated[1]);
    QCoreApplication::removeTranslator(&translator);

    ASSERT_EQ(translated.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].toStdString());
        EXPECT_FALSE(translated[i].isEmpty());
        EXPECT_NE(translated[i], english[i]);
    }
    EXPECT_TRUE(translated[0].contains(server) && translated[0].contains(file) &&
                translated[0].contains(QLatin1String("HVN User")))
        << translated[0].toStdString();
    EXPECT_TRUE(translated[8].contains(QLatin1String("BACKOFFICE, TILL2")));
    EXPECT_EQ(refusedKind, UploadProblem::PosLogin);
    EXPECT_EQ(unreachableKind, UploadProblem::PosUnreachable);
    // Without the translation, the English sentences again.
    EXPECT_EQ(sentences(), english);
    EXPECT_EQ(connectProblemOf(english[0]), UploadProblem::PosLogin);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedCause, ::testing::Values("de", "es"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
