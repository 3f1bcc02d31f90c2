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
};

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
