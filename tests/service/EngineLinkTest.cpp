#include "AttachedEngine.h"
#include "SingleInstance.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// A window that attaches to a running uploader of another link version reads nothing of it
// and gets a sentence that says why, whichever side is the older.
class EngineLinkTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowOfAnotherLinkVersionGetsTheSentence_data() {
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<QStringList>("sentenceHolds");
        QTest::newRow("newer uploader")
            << QByteArray(R"({"type":"hello","link":99,"version":"9.0.0.1"})")
            << QStringList{"The running Halvane Dashboard Uploader (version 9.0.0.1) and this "
                           "program (version 1.1.0.50) do not speak the same version of their "
                           "link (99 and 1)",
                           "End the running uploader, or use the program of its version."};
        // An uploader from before the greeting begins with its state.
        QTest::newRow("uploader without a greeting")
            << QByteArray(R"({"type":"engine","where":"service","pid":1,"state":"Running"})")
            << QStringList{"The running Halvane Dashboard Uploader (an older version) and this "
                           "program (version 1.1.0.50) do not speak the same version of their "
                           "link (0 and 1)"};
    }

    void aWindowOfAnotherLinkVersionGetsTheSentence() {
        QFETCH(QByteArray, firstLine);
        QFETCH(QStringList, sentenceHolds);
        QTemporaryDir runtime;
        // The running uploader, answering on a thread of its own while the window waits.
        QThread thread;
        auto* running = new SingleInstance(runtime.path(), QStringLiteral("/s"));
        QVERIFY(running->claim(false));
        QByteArray greetingSeen;
        connect(running, &SingleInstance::watchRequested, running,
                [firstLine, &greetingSeen](QLocalSocket* socket) {
                    if (!socket->canReadLine())
                        socket->waitForReadyRead(5000);
                    greetingSeen = socket->readLine();
                    socket->write(firstLine + '\n');
                    socket->flush();
                });
        running->moveToThread(&thread);
        thread.start();
        const auto stopRunning = qScopeGuard([&] {
            QMetaObject::invokeMethod(running, [running] { running->deleteLater(); });
            thread.quit();
            thread.wait(5000);
        });

        SingleInstance window(runtime.path(), QStringLiteral("/s"));
        QVERIFY(!window.claim(false));
        QString refusal;
        AttachedEngine* attached = AttachedEngine::attach(window, nullptr, 5000, &refusal);
        QVERIFY(attached == nullptr);
        for (const QString& part : sentenceHolds)
            QVERIFY2(refusal.contains(part), qPrintable(refusal));

        // The window greeted first, with its own link version.
        const QJsonObject greeting = QJsonDocument::fromJson(greetingSeen).object();
        QCOMPARE(greeting.value("type").toString(), QStringLiteral("hello"));
        QCOMPARE(greeting.value("link").toInt(), 1);
        QCOMPARE(greeting.value("version").toString(), QStringLiteral("1.1.0.50"));
    }
};

QTEST_GUILESS_MAIN(EngineLinkTest)
#include "EngineLinkTest.moc"
