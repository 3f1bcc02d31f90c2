/*
 * Drives the settings dialog through its fields, actions and keys, and checks what it shows,
 * stores and sends. The state underneath is the object behind DataService() and its settings file:
 * tests prepare these before LoadFromSettings, and after a save they drop the object and load
 * again, so that the compared values come from the file. Message boxes are read back from the test
 * environment, which is made anew for each run of a test. The verification tests talk to a
 * dashboard service named by environment variables, whose answers they can replace through
 * dashboardControl.
 */
#include "Autostart.h"
#include "DashboardControl.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "IniFile.h"
#include "MessageBoxes.h"
#include "PasswordProtector.h"
#include "QtTestMain.h"
#include "Settings.h"
#include "TextForPerson.h"
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <memory>

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The functions above the slots are plain helpers.
class SettingsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestEnvironment> FEnvironment;

    // A settings file that points at the reference dashboard service of the test run.
    void writeServiceSettings(const QString& company, const QString& store,
                              const QString& password) {
        // The codes and the password go into the shared data object first; the call that takes the
        // address comes last, so whatever it stores includes them.
        ThvnDataServices* data = DataService();
        data->setCompanyCode(company);
        data->setStoreCode(store);
        data->setUploadPassword(password);
        saveSettingsForDashboard(qEnvironmentVariable("HVN_TEST_DASHBOARD_URL"));
    }

    // setText emits textChanged but not textEdited, so these values arrive as set by the program
    // and not as typed. Tests of typing use key clicks instead.
    static void fill(TFormSettings& dialog, const QString& company, const QString& store,
                     const QString& password) {
        dialog.edCompanyCode->setText(company);
        dialog.edStoreCode->setText(store);
        dialog.edUploadPassword->setText(password);
    }

private slots:
    // Qt Test calls init before each test and again before each row of its data, so every row gets
    // an environment of its own.
    void init() { FEnvironment = std::make_unique<UiTestEnvironment>(); }

    // In a larger font no label, check box or button is cut and all stay inside the dialog;
    // long names take two lines.
    void everyTextFitsInALargerFont_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("11 pt") << 11;
        QTest::newRow("12 pt") << 12;
        QTest::newRow("16 pt") << 16;
    }
    void everyTextFitsInALargerFont() {
        QFETCH(int, points);
        TFormSettings dialog;
        QFont font = dialog.font();
        font.setPointSize(points);
        dialog.setFont(font);
        {
            dialog.LoadFromSettings();
            dialog.show();
            // Sizes and positions are settled only once the window is exposed and the waiting
            // layout events have run; measured earlier, they could be those of the old font.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCoreApplication::processEvents();
            QCOMPARE(dialog.labCompanyName->maximumLines(), 2);
            // The dialog grew for the font where it had to.
            QVERIFY(dialog.width() >= 534 && dialog.height() >= 285);
            // At 16 points the dialog must have grown wider; at 11 and 12 points its base width of
            // 534 may still be enough.
            if (points == 16)
                QVERIFY(dialog.width() > 534);
            // The labels that shorten their own text are left out, since being cut is what they
            // are for; their tooltip carries the rest.
            QList<QWidget*> texts;
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (!qobject_cast<ElidedLabel*>(label))
                    texts << label;
            }
            for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                texts << button;
            for (QWidget* text : std::as_const(texts)) {
                if (!text->isVisible())
                    continue;
                // Labels and buttons share no base class with a text() function, so the text is
                // read as a Qt property, which both have.
                const QString name = text->property("text").toString();
                // The spin buttons show arrows, no text.
                if (name.isEmpty())
                    continue;
                // A push button's frame may be narrower than the style would like; its text
                // must fit.
                const int needed =
                    qobject_cast<QPushButton*>(text)
                        ? text->fontMetrics().horizontalAdvance(QString(name).remove(u'&')) + 8
                        : text->sizeHint().width();
                // For a push button the needed width is that of its text without the mnemonic
                // mark, which is not drawn, plus 8 pixels. Other widgets must get their full size
                // hint.
                QVERIFY2(text->width() >= needed, qPrintable(name));
                // A widget's own position is relative to its parent, so it is mapped to the dialog
                // before the two rectangles are compared.
                const QRect inDialog(text->mapTo(&dialog, QPoint(0, 0)), text->size());
                QVERIFY2(dialog.rect().contains(inDialog), qPrintable(name));
            }
        }
    }

    // Qt Test calls this after a failed test as well, so a check that returns early still gives up
    // its environment.
    void cleanup() { FEnvironment.reset(); }

    void buttonsNeedAllThreeRequiredFields() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        QCOMPARE(dialog.edCompanyCode->placeholderText(), QStringLiteral("Required"));
        QVERIFY(!dialog.btnSave->isEnabled());
        QVERIFY(!dialog.btnGetNames->isEnabled());
        dialog.edCompanyCode->setText(QStringLiteral("C1"));
        dialog.edStoreCode->setText(QStringLiteral("S1"));
        // Two fields out of three are tried as well as none, so a dialog that forgot to ask for
        // the password would fail here.
        QVERIFY(!dialog.btnSave->isEnabled());
        dialog.edUploadPassword->setText(QStringLiteral("p"));
        QVERIFY(dialog.btnSave->isEnabled());
        QVERIFY(dialog.btnGetNames->isEnabled());
        QCOMPARE(dialog.edUploadPassword->echoMode(), QLineEdit::Password);
    }

    // Every field is named by its label, whose mnemonic reaches it; no two mnemonics of the
    // dialog are the same; the arrow keys step the number fields.
    void fieldsAreNamedByTheirLabelsAndArrowKeysStepNumbers() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSet<QString> keys;
        // Text without a marked letter gives an empty key and is passed over. A failed check in
        // here returns from the lambda only: the failure is recorded, but the test goes on with
        // the next text.
        const auto noteMnemonic = [&keys](const QString& text) {
            const QString key = QKeySequence::mnemonic(text).toString();
            if (key.isEmpty())
                return;
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
        };
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        for (QLineEdit* field : {dialog.edCompanyCode, dialog.edStoreCode, dialog.edUploadPassword,
                                 dialog.edStartHour}) {
            // A label's mnemonic moves the focus to its buddy, so the buddy link is what makes the
            // key reach the field.
            const auto label = std::find_if(labels.begin(), labels.end(),
                                            [field](QLabel* l) { return l->buddy() == field; });
            QVERIFY(label != labels.end());
            QVERIFY(!QKeySequence::mnemonic((*label)->text()).isEmpty());
            QVERIFY(!field->accessibleName().isEmpty());
            noteMnemonic((*label)->text());
        }
        // The delay field is not asked for a label of its own, only for a name that assistive
        // tools can read.
        QVERIFY(!dialog.edDelaySeconds->accessibleName().isEmpty());
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            noteMnemonic(button->text());
        // The four labels above account for four different keys, so at least three must come from
        // buttons. Without this line, buttons that lost their mnemonics would go unnoticed.
        QVERIFY(keys.size() >= 7);

        // One key up from 4 gives 5 and two keys down give 3, so each press moves by a single
        // step.
        dialog.edStartHour->setText(QStringLiteral("4"));
        QTest::keyClick(dialog.edStartHour, Qt::Key_Up);
        QCOMPARE(dialog.edStartHour->text(), QStringLiteral("5"));
        QTest::keyClick(dialog.edStartHour, Qt::Key_Down);
        QTest::keyClick(dialog.edStartHour, Qt::Key_Down);
        QCOMPARE(dialog.edStartHour->text(), QStringLiteral("3"));
        // The delay field is disabled while its box is off, and a disabled widget ignores keys.
        dialog.ckDelayStart->setChecked(true);
        dialog.edDelaySeconds->setText(QStringLiteral("10"));
        QTest::keyClick(dialog.edDelaySeconds, Qt::Key_Down);
        QCOMPARE(dialog.edDelaySeconds->text(), QStringLiteral("9"));
    }

    // Long names are cut with their whole text as the tooltip; the dialog keeps its size.
    void longNamesAreCutWithToolTips() {
        const QString company = QStringLiteral("Harbourside Hospitality Group of Restaurants, "
                                               "Cafes and Bakeries Ltd");
        const QString store = QStringLiteral("Quay Street Kitchen & Bar at the Old Customs House, "
                                             "Ground Floor, 14-18 Waterfront Promenade, East");
        DataService()->setCompanyName(company);
        DataService()->setStoreName(store);
        // The names are saved before the dialog loads, so that its labels start out with them.
        DataService()->SaveLocalSettings();
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(534, 285));
        QCOMPARE(dialog.labCompanyName->toolTip(), company);
        QCOMPARE(dialog.labStoreName->toolTip(), store);
        // The last character is the ellipsis: text() returns the shortened form on screen, while
        // fullText() keeps the whole name.
        QVERIFY(dialog.labStoreName->text().endsWith(QChar(0x2026)));
        QCOMPARE(dialog.labStoreName->fullText(), store);
    }

    void codesKeepLettersAndDigitsInUpperCase() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.show();
        dialog.edCompanyCode->setFocus();
        // The keys arrive one at a time, so the field is filtered after each of them and the
        // cursor has to stay behind the last letter kept.
        QTest::keyClicks(dialog.edCompanyCode, QStringLiteral("ab-12 c"));
        QCOMPARE(dialog.edCompanyCode->text(), QStringLiteral("AB12C"));
        // Five characters are already there and ten more are typed; only D to H get in, as the
        // field ends at ten characters.
        QTest::keyClicks(dialog.edCompanyCode, QStringLiteral("defghijklm"));
        QCOMPARE(dialog.edCompanyCode->text(), QStringLiteral("AB12CDEFGH"));
    }

    // The functions named after a store count step the start hour, from 0 to 24. The delay has its
    // own pair and runs from 0 to 60. At either end a further step changes nothing.
    void spinButtonsStopAtTheirRanges() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        // An empty field counts as 0, so the first step up gives 1.
        dialog.edStartHour->clear();
        dialog.spinStoreCountUpClick();
        QCOMPARE(dialog.edStartHour->text(), QStringLiteral("1"));
        dialog.edStartHour->setText(QStringLiteral("24"));
        dialog.spinStoreCountUpClick();
        QCOMPARE(dialog.edStartHour->text(), QStringLiteral("24"));
        dialog.edStartHour->setText(QStringLiteral("0"));
        dialog.spinStoreCountDownClick();
        QCOMPARE(dialog.edStartHour->text(), QStringLiteral("0"));
        dialog.edDelaySeconds->setText(QStringLiteral("60"));
        dialog.SpinEditDelayUpClick();
        QCOMPARE(dialog.edDelaySeconds->text(), QStringLiteral("60"));
        dialog.edDelaySeconds->setText(QStringLiteral("0"));
        dialog.SpinEditDelayDownClick();
        QCOMPARE(dialog.edDelaySeconds->text(), QStringLiteral("0"));
        // The arrows take no focus, so a click on them leaves the cursor in the field being
        // edited.
        QCOMPARE(dialog.spinStoreCountUp->focusPolicy(), Qt::NoFocus);
    }

    void savingFallsBackToEightAndTen_data() {
        QTest::addColumn<QString>("startHour");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<int>("savedHour");
        QTest::addColumn<int>("savedDelay");
        QTest::newRow("not numbers") << "abc"
                                     << "" << 8 << 10;
        // The limits of the spin buttons do not apply to typed numbers: 30 and 90 lie above 24 and
        // 60 and are saved as they stand. Only text that is no number falls back to 8 and 10.
        QTest::newRow("out of range kept") << "30"
                                           << "90" << 30 << 90;
        QTest::newRow("plain") << "4"
                               << "15" << 4 << 15;
    }

    void savingFallsBackToEightAndTen() {
        QFETCH(QString, startHour);
        QFETCH(QString, delay);
        QFETCH(int, savedHour);
        QFETCH(int, savedDelay);
        TFormSettings dialog;
        dialog.LoadFromSettings();
        // The required fields are filled before the action is triggered, because a save with one
        // of them missing is not carried out.
        fill(dialog, QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("pw"));
        dialog.ckDelayStart->setChecked(true);
        dialog.edStartHour->setText(startHour);
        dialog.edDelaySeconds->setText(delay);
        dialog.actSave->trigger();
        QVERIFY(dialog.savePressed());

        // Once the data object is deleted, the next DataService() call makes a new one, so the
        // values below must have gone through the settings file and cannot be left over in memory.
        delete DataService();
        DataService()->LoadLocalSettings();
        QCOMPARE(DataService()->StartHour(), savedHour);
        QCOMPARE(DataService()->DelaySeconds(), savedDelay);
        QVERIFY(DataService()->DelayStart());
        QCOMPARE(DataService()->CompanyCode(), QStringLiteral("C1"));
        QCOMPARE(DataService()->UploadPassword(), QStringLiteral("pw"));
    }

    void enterSavesWhenSaveIsEnabled_data() {
        // Rows hold widget names, since no dialog exists yet when the table is built.
        QTest::addColumn<QString>("focused");
        QTest::newRow("company code") << "edCompanyCode";
        QTest::newRow("upload password") << "edUploadPassword";
        QTest::newRow("verify button") << "btnGetNames";
        QTest::newRow("delay check box") << "ckDelayStart";
    }

    void enterSavesWhenSaveIsEnabled() {
        QFETCH(QString, focused);
        // A verification would reach the test run's service, never a real one.
        writeServiceSettings(QString(), QString(), QString());
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const std::map<QString, QWidget*> widgets = {{"edCompanyCode", dialog.edCompanyCode},
                                                     {"edUploadPassword", dialog.edUploadPassword},
                                                     {"btnGetNames", dialog.btnGetNames},
                                                     {"ckDelayStart", dialog.ckDelayStart}};
        // at() throws for a name that is not in the map, so a new row needs an entry there too.
        QWidget* target = widgets.at(focused);

        // Save is disabled: Enter does nothing.
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.savePressed());

        fill(dialog, QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("pw"));
        target->setFocus();
        // Enter has to save even when the verify button or the check box has the focus, rather
        // than work that widget. The closed dialog and the absence of message boxes show that it
        // did.
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(FEnvironment->messageBoxes().isEmpty());
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.savePressed());
        delete DataService();
        DataService()->LoadLocalSettings();
        QCOMPARE(DataService()->CompanyCode(), QStringLiteral("C1"));
        QCOMPARE(DataService()->StoreCode(), QStringLiteral("S1"));
    }

    void delayFieldFollowsItsCheckBox() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        // The delay is off in a fresh environment, so the field starts out disabled.
        QVERIFY(!dialog.edDelaySeconds->isEnabled());
        dialog.ckDelayStart->setChecked(true);
        QVERIFY(dialog.edDelaySeconds->isEnabled());
        QVERIFY(dialog.SpinEditDelayUp->isEnabled());
    }

    void startWithWindowsWritesAndRemovesTheEntryAtOnce() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        QCOMPARE(dialog.ckStartWithWindows->text(),
                 QStringLiteral("Start upload server when the desktop session starts"));
        // setChecked emits no clicked signal, so the entry must be written on the change of state
        // itself, without waiting for Save.
        dialog.ckStartWithWindows->setChecked(true);
        QFile entry(autostartEntryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(
            entry.readAll().contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
        entry.close();
        // Cancel drops the other edits but does not take back the entry, which was written when
        // the box was ticked.
        dialog.actCancel->trigger();
        QVERIFY(QFile::exists(autostartEntryPath()));

        // Opening with the setting on writes the entry again.
        DataService()->setAutoStart(true);
        DataService()->SaveLocalSettings();
        // The file is removed first, so its return below can only be the work of LoadFromSettings.
        QVERIFY(QFile::remove(autostartEntryPath()));
        TFormSettings again;
        again.LoadFromSettings();
        QVERIFY(QFile::exists(autostartEntryPath()));
        again.ckStartWithWindows->setChecked(false);
        QVERIFY(!QFile::exists(autostartEntryPath()));
    }

    // "Resend Days" shows what the file holds, steps from 0 to 427 and is saved to the file;
    // an empty field saves 0, a number above 427 is refused and the dialog stays open.
    void resendDaysIsCheckedAndSaved_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        QTest::newRow("empty is none") << "" << 0;
        QTest::newRow("two weeks") << "14" << 14;
        QTest::newRow("the whole look-back") << "427" << 427;
        // A saved value of -1 marks a row that must be refused; it is never compared with the
        // file.
        QTest::newRow("beyond the look-back") << "428" << -1;
    }
    void resendDaysIsCheckedAndSaved() {
        QFETCH(QString, typed);
        QFETCH(int, saved);
        {
            // The 5 is written straight into the file and the data object is not told, so the
            // dialog can show it only by reading the file. No row saves 5, so a save that did
            // nothing would be noticed.
            TIniFile ini(DataService()->settingsFilePath());
            ini.WriteInteger(QStringLiteral("id"), QStringLiteral("Resend Days"), 5);
            ini.UpdateFile();
        }
        TFormSettings dialog;
        dialog.LoadFromSettings();
        QCOMPARE(dialog.edResendDays->text(), QStringLiteral("5"));
        dialog.edResendDays->setText(QStringLiteral("427"));
        dialog.SpinEditResendDaysUpClick();
        QCOMPARE(dialog.edResendDays->text(), QStringLiteral("427"));
        dialog.edResendDays->setText(QStringLiteral("0"));
        dialog.SpinEditResendDaysDownClick();
        QCOMPARE(dialog.edResendDays->text(), QStringLiteral("0"));
        // Neither the minus sign nor the letter is accepted, so the field can hold no negative
        // number.
        QTest::keyClicks(dialog.edResendDays, QStringLiteral("-x"));
        QCOMPARE(dialog.edResendDays->text(), QStringLiteral("0"));

        fill(dialog, QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("pw"));
        dialog.edResendDays->setText(typed);
        // The dialog is shown first because its visibility afterwards tells a save, which closes
        // it, from a refusal, which leaves it open.
        dialog.show();
        dialog.actSave->trigger();
        delete DataService();
        DataService()->LoadLocalSettings();
        if (saved < 0) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(FEnvironment->messageBoxes().size(), 1);
            QCOMPARE(FEnvironment->messageBoxes()[0].text,
                     QStringLiteral("Resend Days takes a number of days from 0 to 427."));
            QCOMPARE(DataService()->ResendDays(), 5);
            // The refusal comes before anything is stored: the company code typed alongside the
            // bad number has not reached the file either.
            QCOMPARE(DataService()->CompanyCode(), QString());
            return;
        }
        QVERIFY(!dialog.isVisible());
        QVERIFY(FEnvironment->messageBoxes().isEmpty());
        QCOMPARE(DataService()->ResendDays(), saved);
        QCOMPARE(DataService()->CompanyCode(), QStringLiteral("C1"));
    }

    void failedSaveShowsItsMessageAndKeepsTheDialogOpen() {
        TFormSettings dialog;
        dialog.LoadFromSettings();
        fill(dialog, QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("pw"));
        const QString path = DataService()->settingsFilePath();
        // A folder in place of the settings file makes writing fail whatever the user's rights.
        // The result of the removal is not checked, as there may be no file yet.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        dialog.show();
        dialog.actSave->trigger();
        QVERIFY(dialog.isVisible());
        // savePressed tells that Save was pressed, not that it worked: it stays true after the
        // failure and turns false on Cancel. Its value is final only once the dialog has closed.
        QVERIFY(dialog.savePressed());
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QVERIFY(
            FEnvironment->messageBoxes()[0].text.startsWith(QStringLiteral("Unable to write to ")));
        dialog.actCancel->trigger();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.savePressed());
    }

    void verificationFillsTheNamesFromTheService() {
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.actGetNames->trigger();
        // The message is taken from the list only when there is one, because the macro may
        // evaluate this argument even if the check passes.
        QVERIFY2(FEnvironment->messageBoxes().isEmpty(),
                 FEnvironment->messageBoxes().isEmpty()
                     ? ""
                     : qPrintable(FEnvironment->messageBoxes()[0].text));
        QVERIFY(!dialog.labCompanyName->text().isEmpty());
        QVERIFY(!dialog.labStoreName->text().isEmpty());
        // The names go into the shared data object as well as the labels.
        QCOMPARE(DataService()->CompanyName(), dialog.labCompanyName->text());
    }

    void answerWithoutTheNamesCountsAsRefused() {
        // The codes and the password are the right ones, so a refusal can come only from the
        // answer set up below.
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        // A 200 answer whose "company" is no text and that has no "store".
        const QByteArray fault =
            "{\"path\": \"api/upload/getNames\", \"count\": 1, \"status\": 200, "
            "\"contentType\": \"application/json\", \"body\": \"{\\\"company\\\": 5}\"}";
        // The service must have accepted the planted answer before the dialog asks, or the real
        // names would come back and the test would check the wrong thing.
        QCOMPARE(
            dashboardControl(RestMethod::Put, QStringLiteral("admin/faults"), fault).statusCode,
            200);

        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.actGetNames->trigger();
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QVERIFY(
            FEnvironment->messageBoxes()[0].text.endsWith(QStringLiteral("({\"company\": 5})")));
        // The number 5 is not turned into a name; the label stays as empty as it was loaded.
        QVERIFY(dialog.labCompanyName->text().isEmpty());
    }

    void refusedVerificationShowsTheBodyAndKeepsTheNames() {
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"),
                             QStringLiteral("wrong password"));
        // An earlier name is saved so that there is something to lose: the label must still show
        // it after the refusal.
        DataService()->setCompanyName(QStringLiteral("Old Name"));
        DataService()->SaveLocalSettings();
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.actGetNames->trigger();
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QCOMPARE(FEnvironment->messageBoxes()[0].icon, MessageBoxes::Icon::Error);
        // Only the fixed sentence and the closing bracket are compared, which leaves the service
        // free in how it words its reason.
        QVERIFY(FEnvironment->messageBoxes()[0].text.startsWith(QStringLiteral(
            "There was a problem getting the company informatoin from the server.\r(")));
        QVERIFY(FEnvironment->messageBoxes()[0].text.endsWith(QStringLiteral(")")));
        QCOMPARE(dialog.labCompanyName->text(), QStringLiteral("Old Name"));
    }

    void plainHttpAddressIsRefusedBeforeVerifying() {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        writeServiceSettings(QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("pw"));
        // This second call replaces the address with the local listener's. The system picked the
        // port, so the test cannot collide with another server.
        saveSettingsForDashboard(QStringLiteral("http://127.0.0.1:%1").arg(listener.serverPort()));
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.actGetNames->trigger();
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        QCOMPARE(FEnvironment->messageBoxes()[0].text,
                 QStringLiteral("the dashboard address must begin with https://"));
        // The listener learns of a connection only while events are processed; without this pass
        // the next check would hold even if the dialog had connected.
        QCoreApplication::processEvents();
        QVERIFY(!listener.hasPendingConnections());
    }

    void unreadablePasswordLeavesTheFieldEmptyWithANote() {
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        // Without its key file the stored password can no longer be decrypted, while the codes
        // beside it stay readable.
        QVERIFY(QFile::remove(TPasswordProtector::defaultKeyFilePath()));
        // The reset empties the service's record of requests, so the empty list compared further
        // down speaks for this dialog alone.
        QCOMPARE(dashboardControl(RestMethod::Put, QStringLiteral("admin/reset")).statusCode, 200);

        TFormSettings dialog;
        dialog.LoadFromSettings();
        QCOMPARE(dialog.edUploadPassword->text(), QString());
        // The dialog is not shown yet, so isVisible would be false for every child; isVisibleTo
        // asks whether the note would appear with it.
        QVERIFY(dialog.labPasswordNote->isVisibleTo(&dialog));
        QCOMPARE(dialog.labPasswordNote->text(),
                 QStringLiteral("The upload password cannot be read; enter it again in Settings"));
        QVERIFY(!dialog.btnGetNames->isEnabled());
        // The actions are triggered directly, past the disabled button: they too must do nothing
        // without a password.
        dialog.actGetNames->trigger();
        dialog.actSave->trigger();
        QVERIFY(!dialog.savePressed());
        QCOMPARE(dashboardControl(RestMethod::Get, QStringLiteral("admin/requests")).content,
                 QStringLiteral("[]"));

        dialog.show();
        dialog.edUploadPassword->setFocus();
        // Typing a password clears the note and is enough to enable the verify button, since both
        // codes were loaded from the settings.
        QTest::keyClicks(dialog.edUploadPassword, QStringLiteral("new"));
        QVERIFY(!dialog.labPasswordNote->isVisible());
        QVERIFY(dialog.btnGetNames->isEnabled());
    }

    void refusalFromOutsideIsShownAsItsTextCutToAReadableLength_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QString>("shownBody");
        const QString html = QStringLiteral("<html><body><h1>Denied</h1></body></html>");
        // The tags are dropped and only the text between them is shown.
        QTest::newRow("html") << QByteArray(
                                     R"({"status": 401, "contentType": "text/html", "body": ")") +
                                     html.toUtf8() + "\"}"
                              << QStringLiteral("Denied");
        // The first 1000 characters are kept and the rest is counted: 8000000 less 1000 leaves the
        // 7999000 named in the text.
        QTest::newRow("eight megabytes")
            << QByteArray(R"({"status": 401, "bodySize": 8000000})")
            << QString(1000, u'x') + QStringLiteral(" \u2026 (7999000 more characters)");
    }

    void refusalFromOutsideIsShownAsItsTextCutToAReadableLength() {
        QFETCH(QByteArray, fault);
        QFETCH(QString, shownBody);
        writeServiceSettings(qEnvironmentVariable("HVN_TEST_DASHBOARD_COMPANY"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_STORE"),
                             qEnvironmentVariable("HVN_TEST_DASHBOARD_PASSWORD"));
        // The path goes in right behind the opening brace, so the rows need to give only what
        // differs between them.
        fault.insert(1, R"("path": "api/upload/getNames", )");
        QCOMPARE(
            dashboardControl(RestMethod::Put, QStringLiteral("admin/faults"), fault).statusCode,
            200);
        TFormSettings dialog;
        dialog.LoadFromSettings();
        dialog.actGetNames->trigger();
        QCOMPARE(FEnvironment->messageBoxes().size(), 1);
        // The whole message is compared here, so nothing of the original body may slip in beside
        // the shortened text.
        QCOMPARE(FEnvironment->messageBoxes()[0].text,
                 QStringLiteral(
                     "There was a problem getting the company informatoin from the server.\r(") +
                     shownBody + QStringLiteral(")"));
    }
};

// The class is declared in a source file, so its moc file has to be included after it; without
// that, the meta-object Qt Test uses to find the slots would be missing.
HVN_QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
