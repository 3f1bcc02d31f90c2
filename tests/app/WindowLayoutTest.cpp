/*
 * Builds the main window, the About box and message boxes and checks what the user would see:
 * geometry, cut texts, tooltips, row heights, mnemonics, focus and colours. Tests of the main
 * window first cancel its auto start, then feed it through the data service's log, its own setters
 * or the engine's signals, so no upload has to run. Where geometry matters, a test waits for the
 * window to be exposed, and after a change it calls settle() before measuring. Each test and each
 * data row gets a fresh UiTestEnvironment.
 */
#include "About.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "MessageBoxes.h"
#include "ProductArt.h"
#include "QtTestMain.h"
#include "UiTestSupport.h"
#include "UploadEngine.h"
#include "UploaderTray.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <memory>

// How the windows lay themselves out: texts that do not fit, hidden parts, where boxes open.
class WindowLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<UiTestEnvironment> FEnvironment;

    // Layout changes travel as posted events, and handling one may post another, so a single round
    // could leave the geometry half updated. Call this between a change and the measuring of its
    // effect.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private slots:
    void init() { FEnvironment = std::make_unique<UiTestEnvironment>(); }

    // Qt Test calls this after the test function has returned, so windows that are locals of the
    // test are gone before the environment they ran in.
    void cleanup() { FEnvironment.reset(); }

    // The empty name selects the branch in which the server labels are hidden.
    void aboutBoxClosesUpOverHiddenServerLabels_data() {
        QTest::addColumn<QString>("serverName");
        QTest::newRow("server unknown") << QString();
        QTest::newRow("server known") << QStringLiteral("Point of Sale Server");
    }

    void aboutBoxClosesUpOverHiddenServerLabels() {
        QFETCH(QString, serverName);
        TformAbout box;
        box.PrepareAboutBox(serverName, QStringLiteral("4.42"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the first
        // row below it: a label at top 100 with height 20 has bottom 119, and the next can start
        // at 120.
        const int versionBottom = box.labProductVersion->geometry().bottom() + 1;
        if (serverName.isEmpty()) {
            QCOMPARE(box.labWebsiteLabel->geometry().top(), versionBottom);
        } else {
            // The 20 points of space belong to the server name and show with it.
            QCOMPARE(box.labServerProductName->geometry().top() - versionBottom, 20);
            // With the server labels shown, the website label follows the server version instead
            // of the product version, again without a gap.
            QCOMPARE(box.labWebsiteLabel->geometry().top(),
                     box.labServerVersion->geometry().bottom() + 1);
        }
    }

    // "fits" means that the whole text can be shown in at most two lines, so the row that needs a
    // break still counts as fitting.
    void longStatusTextsElideWithoutWideningTheWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("running") << QStringLiteral("Server is running") << true;
        QTest::newRow("two lines")
            << QStringLiteral(
                   "No connection to the database server, will try again in 5 minutes: connection "
                   "refused")
            << true;
        // This text offers spaces to break at, while the 300 letters of the next row offer none
        // and have to be cut inside the word.
        QTest::newRow("refused close")
            << QStringLiteral("Processing messages... The server cannot close right now. ")
                   .repeated(4)
            << false;
        QTest::newRow("one long word") << QString(300, u'W') << false;
    }

    void longStatusTextsElideWithoutWideningTheWindow() {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        TformMain window;
        window.CancelAutoStart();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize before = window.size();
        window.setStatus(text);
        settle();
        QCOMPARE(window.size(), before);
        // status() must give back the full text even when the label shows a cut one.
        QCOMPARE(window.status(), text);
        QLabel* label = window.labStatus;
        // At most two lines, each as wide as the label.
        const QStringList lines = label->text().split(u'\n');
        QVERIFY(lines.size() <= 2);
        for (const QString& line : lines)
            QVERIFY(label->fontMetrics().horizontalAdvance(line) <= label->width());
        if (fits) {
            // A line break takes the place of the space it falls on, so joining the lines with
            // spaces must restore the text exactly.
            QCOMPARE(lines.join(u' '), text);
            QCOMPARE(label->toolTip(), QString());
        } else {
            // 0x2026 is the ellipsis character. The tooltip carries the full text only when
            // something was cut and stays empty otherwise.
            QVERIFY(label->text().endsWith(QChar(0x2026)));
            QCOMPARE(label->toolTip(), text);
        }
        // The window keeps its size also when shown anew with the long text.
        window.hide();
        window.show();
        settle();
        QCOMPARE(window.size(), before);
    }

    void messageColumnFillsTheGridAndCutMessagesShowAsToolTips() {
        TformMain window;
        window.CancelAutoStart();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString cut = QStringLiteral("Uploaded category sales data (12) for 12-13-2026, ") +
                            QString(120, u'x');
        // Enough rows for a vertical scroll bar.
        for (int i = 0; i < 30; ++i)
            DataService()->AddToLog(QStringLiteral("Server started"), false);
        DataService()->AddToLog(cut, false);
        QTableView* grid = window.gridActivityLog;
        // The width goes up from 633 to 900 and back down to 700, so the column has to shrink as
        // well as grow.
        for (const QSize size : {QSize(633, 423), QSize(900, 500), QSize(700, 450)}) {
            window.resize(size);
            settle();
            // The message column's left edge plus its width must equal the viewport's width: a
            // smaller sum would leave a gap at the right, a larger one would need horizontal
            // scrolling.
            QCOMPARE(grid->horizontalHeader()->sectionViewportPosition(1) + grid->columnWidth(1),
                     grid->viewport()->width());
            QVERIFY(!grid->horizontalScrollBar()->isVisible());
        }

        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 1);
        // The last row has to be scrolled into view first, or the centre of its rectangle would
        // lie outside the visible part of the grid.
        grid->scrollTo(last);
        settle();
        const QPoint cell = grid->visualRect(last).center();
        // visualRect() is in viewport coordinates, so the event carries a viewport position and is
        // sent to the viewport, not to the grid itself.
        QHelpEvent help(QEvent::ToolTip, cell, grid->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), cut);
        // The tooltip belongs to the whole application, so it is taken down before the next test.
        QToolTip::hideText();
    }

    // Names as long as shops give them are cut with "…" and shown whole as tooltips; they
    // never run together and the window keeps its size, on an 800×600 screen too.
    void longNamesAreCutWithoutWideningTheWindow() {
        const QString company = QStringLiteral(
            "Harbourside Hospitality Group of Restaurants, Caf\u00e9s and Bakeries Ltd");
        const QString store = QStringLiteral("Quay Street Kitchen & Bar at the Old Customs House, "
                                             "Ground Floor, 14\u201318 Waterfront Promenade, East");
        // These checks guard the test data: the accented letter and the dash must count as one
        // character each, and no piece of the split literals may get lost.
        QCOMPARE(company.size(), 68);
        QCOMPARE(store.size(), 98);
        // The names are set and saved before the window is built, so it finds them both in the
        // data service and in the settings file.
        DataService()->setCompanyName(company);
        DataService()->setStoreName(store);
        DataService()->SaveLocalSettings();
        TformMain window;
        window.CancelAutoStart();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle();
        QCOMPARE(window.width(), 633);
        // A layout does not let its window get smaller than its minimum hint, so a hint that grew
        // with the names would force the window wider.
        QVERIFY(window.minimumSizeHint().width() <= 633);
        QVERIFY(window.height() <= 600);
        for (ElidedLabel* name : {window.labCompanyName, window.labStoreName}) {
            QVERIFY(name->text().endsWith(QChar(0x2026)));
            QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
        }
        QCOMPARE(window.labCompanyName->toolTip(), company);
        QCOMPARE(window.labStoreName->toolTip(), store);
        // right() is the last column inside the label, so this asks for at least 8 free pixels:
        // with right at 300, left must be 309 or more.
        QVERIFY(window.labCompanyName->geometry().right() + 8 <
                window.labStoreName->geometry().left());
        window.resize(800, 600);
        settle();
        QCOMPARE(window.size(), QSize(800, 600));
        for (QWidget* part : std::initializer_list<QWidget*>{
                 window.btnSettings, window.btnAbout, window.btnStart, window.btnExit,
                 window.labStatus, window.gridActivityLog}) {
            // A widget's geometry() is relative to its direct parent, so mapTo() is used to get
            // window coordinates for parts that may be nested deeper.
            const QRect inWindow(part->mapTo(&window, QPoint(0, 0)), part->size());
            QVERIFY2(window.rect().contains(inWindow), part->metaObject()->className());
        }
    }

    // The status line during a cycle breaks, if it must, before "(n of m days)", never
    // inside it; the tray's tooltip says the same.
    void cycleProgressIsNeverBrokenInsideItsDays_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("633") << 633;
        QTest::newRow("700") << 700;
        QTest::newRow("800") << 800;
    }

    void cycleProgressIsNeverBrokenInsideItsDays() {
        QFETCH(int, width);
        TformMain window;
        window.CancelAutoStart();
        window.resize(width, 423);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Emitting the engine's own signals puts the window through a cycle without a database or
        // a service: busy first, then day 3 of 60, and busyFinished at the end to leave the busy
        // state.
        emit window.engine().busyStarted();
        emit window.engine().cycleProgress(QDate(2026, 12, 13), 3, 60);
        settle();
        const QString expected = QStringLiteral("Processing 12-13-2026 (3 of 60 days)");
        QCOMPARE(window.status(), expected);
        QCOMPARE(window.labStatus->toolTip(), QString());
        const QStringList lines = window.labStatus->text().split(u'\n');
        QCOMPARE(lines.join(u' '), expected);
        // filter() keeps the lines that contain the whole group, so a break inside it would give 0
        // instead of 1.
        QCOMPARE(lines.filter(QStringLiteral("(3 of 60 days)")).size(), 1);
        // The newline in the expected ending requires the status to stand on a line of its own at
        // the end of the tooltip.
        QVERIFY(window.tray()->trayIcon()->toolTip().endsWith(u'\n' + expected));
        emit window.engine().busyFinished();
    }

    // A message that does not fit its row takes two lines, its text as it was; a short one
    // keeps one line; narrower and wider columns fit again.
    void logRowsTakeTwoLinesForMessagesThatDoNotFit() {
        TformMain window;
        window.CancelAutoStart();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString longMessage =
            QStringLiteral("Uploaded category sales data (12) for 12-13-2026, and more words");
        DataService()->AddToLog(QStringLiteral("Server started"), false);
        DataService()->AddToLog(longMessage, false);
        QTableView* grid = window.gridActivityLog;
        // Counted after both messages are added, so the last two rows are theirs whatever the log
        // held before.
        const int rows = grid->model()->rowCount();
        const int shortRow = rows - 2;
        const int longRow = rows - 1;
        QCOMPARE(grid->model()->index(longRow, 1).data().toString(), longMessage);
        QCOMPARE(grid->rowHeight(shortRow), 22);
        // A second line adds the font's line spacing to the 22 pixels of a single one: with a
        // spacing of 15 the row would be 37 high.
        QCOMPARE(grid->rowHeight(longRow), 22 + grid->fontMetrics().lineSpacing());
        // At 1600 the message fits one line again. Going there and back shows that heights follow
        // the column's width and are not fixed when a row is added.
        window.resize(1600, 423);
        settle();
        QCOMPARE(grid->rowHeight(longRow), 22);
        window.resize(633, 423);
        settle();
        QCOMPARE(grid->rowHeight(longRow), 22 + grid->fontMetrics().lineSpacing());
    }

    // Each button has a mnemonic of its own and a name for screen readers, as has the log.
    void buttonsHaveMnemonicsOfTheirOwnAndNames() {
        TformMain window;
        window.CancelAutoStart();
        QSet<QString> keys;
        for (QPushButton* button :
             {window.btnSettings, window.btnAbout, window.btnStart, window.btnExit}) {
            // mnemonic() turns the letter after "&" into an Alt key sequence and gives an empty
            // one if the text has none. Two buttons with the same sequence would make the shortcut
            // ambiguous, which the set detects.
            const QString key = QKeySequence::mnemonic(button->text()).toString();
            QVERIFY2(!key.isEmpty(), qPrintable(button->text()));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            QVERIFY(button->autoDefault());
            QCOMPARE(button->accessibleName(), QString(button->text()).remove(u'&'));
        }
        QCOMPARE(window.btnStart->accessibleName(), QStringLiteral("Start"));
        QCOMPARE(window.gridActivityLog->accessibleName(), QStringLiteral("Activity Log"));
        QCOMPARE(window.labStatus->accessibleName(), QStringLiteral("Status"));
    }

    // Tab reaches the About box's link, and Enter opens it.
    void aboutLinkIsReachedByTab() {
        TformAbout box;
        box.PrepareAboutBox(QString(), QStringLiteral("4.42"));
        box.show();
        // Waits for an active window, not just an exposed one, since focusWidget() is null while
        // no window of the application has the keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // Starts from a known place, so that a single Tab has to land on the link.
        box.btnClose->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box.labWebsiteLabel);
        QCOMPARE(box.labWebsiteLabel->accessibleName(), QStringLiteral("Website"));
        QTest::keyClick(box.labWebsiteLabel, Qt::Key_Return);
        // Enter opened the link instead of pressing the default button.
        QVERIFY(box.isVisible());
    }

    // The product's pictures have a device pixel for each pixel of a scaled screen.
    void picturesAreDrawnAtTheScreensScale_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }

    void picturesAreDrawnAtTheScreensScale() {
        QFETCH(qreal, scale);
        for (const QPixmap& picture :
             {productPicture(QSize(149, 371), scale), productLogo(QSize(306, 63), scale)}) {
            // Inside the loop the pixel size and the ratio are only checked against each other;
            // the comparison after it pins the real size, 298×742 device pixels for 149×371 at
            // scale 2.
            QCOMPARE(picture.devicePixelRatio(), scale);
            QCOMPARE(picture.deviceIndependentSize().toSize(), picture.size() / scale);
        }
        QCOMPARE(productPicture(QSize(149, 371), scale).size(), QSize(149, 371) * scale);
    }

    // In a dark theme the texts on the window's fixed light grey and on the status panel's
    // white stay dark enough to read.
    void textsOnFixedColoursReadInADarkTheme() {
        // The palette is shared by the whole application. It is set before the window is built, so
        // the window starts under the dark colours, and put back after the inner block has
        // destroyed the window.
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(dark);
        {
            TformMain window;
            window.CancelAutoStart();
            for (QWidget* text : std::initializer_list<QWidget*>{
                     window.labStatus, window.labCompanyName, window.labAutoStartMessage}) {
                // Lightness runs from 0 to 255. The dark theme's text colour has 240, so a label
                // that simply inherited it would fail here.
                QVERIFY2(text->palette().color(QPalette::WindowText).lightness() < 80,
                         text->metaObject()->className());
            }
            QCOMPARE(window.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
        }
        QApplication::setPalette(before);
    }

    void boxesWithoutAnOwnerOpenCentredOnTheMainWindow() {
        // With an empty handler showError opens a real QMessageBox, which the timer below can find
        // as the active modal widget.
        MessageBoxes::setHandler({});
        TformMain window;
        window.CancelAutoStart();
        window.move(150, 140);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QRect boxGeometry;
        QTimer poll;
        // showError does not return while the box is open, so the box has to be measured and
        // closed from a timer that fires in its event loop.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxGeometry = box->frameGeometry();
                box->accept();
            }
        });
        poll.start(10);
        MessageBoxes::showError(QStringLiteral("An error no window caught"));
        // A default QRect is invalid, so this fails if the timer never saw a box.
        QVERIFY(boxGeometry.isValid());
        // center() is rounded to whole pixels, so a small offset is allowed. The horizontal and
        // vertical distances are added: 2 and 2 pass, 3 and 2 do not.
        const QPoint offset = boxGeometry.center() - window.frameGeometry().center();
        QVERIFY2(
            offset.manhattanLength() <= 4,
            qPrintable(
                QStringLiteral("box centre is off by %1, %2").arg(offset.x()).arg(offset.y())));
    }
};

// The Q_OBJECT class is defined in a source file, so the output of moc has to be included after
// it, as the last line does.
HVN_QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
