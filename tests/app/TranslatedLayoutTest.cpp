#include "About.h"
#include "ActivityLogModel.h"
#include "DateTime.h"
#include "ElidedLabel.h"
#include "FindServer.h"
#include "FreeUdpPort.h"
#include "MessageBoxes.h"
#include "ProgramLanguage.h"
#include "QtTestMain.h"
#include "ResponderProcess.h"
#include "Settings.h"
#include "UiTestSupport.h"
#include "UploadEngine.h"
#include "UploaderTray.h"
#include "WindowGuide.h"
#include "mainHVNUpload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

// Every window and box in every language: each label, button and group box shows its whole
// text, and the window fits on a screen of 800 by 600. The test runs once for each scale
// factor (QT_SCALE_FACTOR); the screen is 800 by 600 at each.
class TranslatedLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestEnvironment> FEnvironment;

    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // The texts of `window` that do not fit their room, each with what it needs and has.
    static QStringList cutTexts(QWidget* window) {
        QStringList cut;
        const auto note = [&cut](const QWidget* widget, const QString& text, QSize needs) {
            cut << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), text)
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(widget->width())
                       .arg(widget->height());
        };
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window))
                continue;
            // Cutting a long text with an ellipsis (and showing it whole as a tooltip) is
            // what these labels are for.
            if (qobject_cast<ElidedLabel*>(widget))
                continue;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->text().isEmpty())
                    continue;
                // A wrapped text needs its longest word across and all its lines down.
                const QSize needs = label->wordWrap() ? QSize(label->minimumSizeHint().width(),
                                                              label->heightForWidth(label->width()))
                                                      : label->sizeHint();
                if (needs.width() > label->width() || needs.height() > label->height())
                    note(label, label->text(), needs);
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                if (button->text().isEmpty())
                    continue;
                // A push button's text with the button's margins and frame (the style's
                // least width for a push button is no text's need); a button of fixed height
                // keeps its height, its text line must fit in it.
                QSize needs(button->sizeHint().width(), button->fontMetrics().height());
                if (qobject_cast<QPushButton*>(button)) {
                    const QStyle* style = button->style();
                    needs.setWidth(
                        button->fontMetrics().horizontalAdvance(
                            QString(button->text()).remove(u'&')) +
                        button->iconSize().width() * int(!button->icon().isNull()) +
                        style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
                }
                if (needs.width() > button->width() || needs.height() > button->height())
                    note(button, button->text(), needs);
            } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                const QSize needs = group->minimumSizeHint();
                if (needs.width() > group->width() || needs.height() > group->height())
                    note(group, group->title(), needs);
            }
        }
        return cut;
    }

    static void checkWindow(QWidget* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settle();
        const QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        QVERIFY2(window->frameGeometry().width() <= 800 && window->frameGeometry().height() <= 600,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    }

    static void feedTwoServers(TformFindDatabaseServer& dialog) {
        dialog.UDPListenUDPRead("dbsFoundD:SHOP1`22007~22008#4.42", QStringLiteral("127.0.0.2"));
        dialog.UDPListenUDPRead("dbsFoundD:SHOP2`22007~22008#4.42", QStringLiteral("127.0.0.3"));
    }

private slots:
    void init() { FEnvironment = std::make_unique<UiTestEnvironment>(); }

    void cleanup() {
        ProgramLanguage::install(*qApp, QLocale::c());
        FEnvironment.reset();
    }

    // The log's time column, the tray's tooltip and the line under the status give dates and
    // times in the program's own forms in English, in the locale's short forms in a
    // translation.
    void datesAndTimesFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("logTime");
        QTest::addColumn<QString>("trayLine");
        QTest::addColumn<QString>("guideLine");
        QTest::newRow("en") << "en"
                            << "12-13-2026  9:05 PM"
                            << "Last upload 12-13-2026 9:05 PM, next 12-14-2026 7:30 AM"
                            << "Last upload 12-13-2026 9:05 PM, up to business day 12-12-2026.";
        // A locale without a translation reads the program in English, its forms included.
        QTest::newRow("fr") << "fr"
                            << "12-13-2026  9:05 PM"
                            << "Last upload 12-13-2026 9:05 PM, next 12-14-2026 7:30 AM"
                            << "Last upload 12-13-2026 9:05 PM, up to business day 12-12-2026.";
        QTest::newRow("de") << "de"
                            << "13.12.26  21:05"
                            << "Letzter Upload 13.12.26 21:05, nächster 14.12.26 07:30"
                            << "Letzter Upload 13.12.26 21:05, bis Geschäftstag 12.12.26.";
        QTest::newRow("es") << "es"
                            << "13/12/26  21:05"
                            << "Última carga 13/12/26 21:05, siguiente 14/12/26 7:30"
                            << "Última carga 13/12/26 21:05, hasta el día hábil 12/12/26.";
    }

    void datesAndTimesFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, logTime);
        QFETCH(QString, trayLine);
        QFETCH(QString, guideLine);
        ProgramLanguage::install(*qApp, QLocale(language));
        const QDateTime upload(QDate(2026, 12, 13), QTime(21, 5));
        const QDateTime next(QDate(2026, 12, 14), QTime(7, 30));
        QCOMPARE(ActivityLogModel::formatTime(fromQDateTime(upload)), logTime);
        QCOMPARE(UploaderTray::uploadsText(upload, next, {}), trayLine);
        // The guide joins a time's parts with no-break spaces.
        QCOMPARE(WindowGuide::uploadsLine(EngineControl::State::Processing, upload,
                                          QDate(2026, 12, 12), next, {}, next)
                     .replace(QChar(0x00A0), u' '),
                 guideLine);
    }

    void everyTextFitsItsRoom_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        for (const char* language : {"en", "de", "es"}) {
            for (const char* window :
                 {"main window", "main window counting down", "main window uploading", "settings",
                  "about", "discovery searching", "discovery nothing found", "discovery choice",
                  "error box with details"})
                QTest::addRow("%s %s", language, window)
                    << QString::fromLatin1(language) << QString::fromLatin1(window);
        }
    }

    void everyTextFitsItsRoom() {
        QFETCH(QString, language);
        QFETCH(QString, window);
        // English is the texts as written: no translation is loaded for it.
        QCOMPARE(ProgramLanguage::install(*qApp, QLocale(language)),
                 language == QLatin1String("en") ? QString() : language);

        if (window.startsWith(QLatin1String("main window"))) {
            TformMain formMain;
            // The countdown's first tick shows its line beside the buttons.
            if (window.endsWith(QLatin1String("counting down"))) {
                formMain.engine().StartCountdown();
                formMain.TimerAutoStartTimer();
            }
            // The service runs (Upload now and Stop in the strip) against the stand-in
            // point-of-sale server, and a cycle reports its progress.
            std::optional<ResponderProcess> responder;
            if (window.endsWith(QLatin1String("uploading"))) {
                qputenv("HVN_TEST_ANSWER_PORT", QByteArray::number(freeUdpPort()));
                responder.emplace(QStringLiteral(HVN_RESPONDER_PATH),
                                  qEnvironmentVariableIntValue("HVN_TEST_PG_PORT"));
                QVERIFY(responder->listening());
                DataService()->setCompanyCode(QStringLiteral("HALV01"));
                DataService()->setStoreCode(QStringLiteral("MAIN"));
                DataService()->setUploadPassword(QStringLiteral("sample-password"));
                DataService()->SaveLocalSettings();
                formMain.actStartStop->trigger();
                QVERIFY(formMain.isStarted());
                emit formMain.engine().busyStarted();
                emit formMain.engine().cycleProgress(QDate(2026, 12, 13), 3, 60);
                emit formMain.engine().uploadProgress(5, 16);
                QVERIFY(formMain.btnUploadNow->isVisibleTo(&formMain));
            }
            formMain.show();
            QVERIFY(formMain.labAutoStartMessage->isVisible() ==
                    window.endsWith(QLatin1String("counting down")));
            checkWindow(&formMain);
            // The window's texts are the language's own.
            QCOMPARE(formMain.btnSettings->text() == QLatin1String("Se&ttings"),
                     language == QLatin1String("en"));
            if (formMain.isStarted())
                formMain.actStartStop->trigger();
        } else if (window == QLatin1String("settings")) {
            TFormSettings dialog;
            dialog.LoadFromSettings();
            dialog.show();
            checkWindow(&dialog);
            QCOMPARE(dialog.windowTitle() == QLatin1String("Settings"),
                     language == QLatin1String("en"));
        } else if (window == QLatin1String("about")) {
            TformAbout box;
            box.PrepareAboutBox(QStringLiteral("Point of Sale Server"), QStringLiteral("4.42"));
            box.show();
            checkWindow(&box);
        } else if (window.startsWith(QLatin1String("discovery"))) {
            TformFindDatabaseServer dialog;
            if (window.endsWith(QLatin1String("searching"))) {
                dialog.ShowPage(1);
            } else {
                if (window.endsWith(QLatin1String("choice")))
                    feedTwoServers(dialog);
                QVERIFY(!dialog.EvaluateResponses());
            }
            dialog.show();
            checkWindow(&dialog);
        } else {
            // The real box, not the test's recorder.
            MessageBoxes::setHandler({});
            MessageBoxes::showErrorWithoutWaiting(
                QCoreApplication::translate("ProgramStart", "The upload service has ended."),
                QStringLiteral("HTTP 503 from 127.0.0.1:1"));
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                    box = found;
            }
            QVERIFY(box);
            checkWindow(box);
            // The details shown too.
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            }
            checkWindow(box);
            box->close();
        }
    }
};

// The screen is 800 by 600 at every scale factor: its pixels are that size times the factor.
int main(int argc, char** argv) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QTemporaryDir folder;
    const QString screens = folder.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(qRound(800 * scale))
                   .arg(qRound(600 * scale))
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TranslatedLayoutTest test;
    return runTestFunctionsApart(test, argc, argv);
}

#include "TranslatedLayoutTest.moc"
