#include "MessageBoxes.h"

#include "TextForPerson.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The real message box, as a person sees it: outside text is never read as markup and is
// cut to a readable length.
class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void outsideTextIsShownAsPlainTextAndCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString html = QStringLiteral("<html><body><h1>Server Error</h1></body></html>");
        // An error page is reduced to its text; a tag outside a page is shown as it stands.
        QTest::newRow("html page") << html << QStringLiteral("Server Error");
        QTest::newRow("tag") << QStringLiteral("<b>not bold</b>")
                             << QStringLiteral("<b>not bold</b>");
        QTest::newRow("eight megabytes")
            << QString(8'000'000, u'x')
            << textForPerson(QString(8'000'000, u'x'), MaxTextForPerson);
    }

    void outsideTextIsShownAsPlainTextAndCut() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Qt::TextFormat format = Qt::AutoText;
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            format = box->textFormat();
            seen = box->text();
            box->accept();
        });
        MessageBoxes::showError(text);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(seen.size(), shown.size());
        QCOMPARE(seen, shown);
    }

    // The technical detail waits behind the box's Details button, an error page in it reduced
    // to its text; a later text without detail takes the button away again.
    void detailsStayBehindTheDetailsButton() {
        const QString text = QStringLiteral("The upload is too large for the server.");
        const QString details =
            QStringLiteral("HTTP status: 413\nAnswer: <html><body><h1>413 Request Entity Too "
                           "Large</h1></body></html>");
        const QString shownDetails =
            QStringLiteral("HTTP status: 413\nAnswer: 413 Request Entity Too Large");
        QString seenText;
        QString seenDetails;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenDetails = box->detailedText();
            box->accept();
        });
        MessageBoxes::showError(text, details);
        QCOMPARE(seenText, text);
        QCOMPARE(seenDetails, shownDetails);

        MessageBoxes::showErrorWithoutWaiting(text, details);
        QMessageBox* open = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                open = box;
        }
        QVERIFY(open);
        QCOMPARE(open->text(), text);
        QCOMPARE(open->detailedText(), shownDetails);
        MessageBoxes::showErrorWithoutWaiting(QStringLiteral("Another error."));
        QCOMPARE(open->text(), QStringLiteral("Another error."));
        QVERIFY(open->detailedText().isEmpty());
        open->close();

        // A test's handler is given the detail too.
        QList<MessageBoxes::Request> requests;
        MessageBoxes::setHandler([&](const MessageBoxes::Request& request) {
            requests.append(request);
            return MessageBoxes::Answer::Ok;
        });
        MessageBoxes::showErrorWithoutWaiting(text, details);
        MessageBoxes::setHandler({});
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].details, shownDetails);
    }
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
