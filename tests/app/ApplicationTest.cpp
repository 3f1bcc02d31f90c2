/*
 * Checks how failures reach the user at two points: an exception that leaves an event handler
 * while the loop runs, and a program start that cannot make its settings folder. Both tests read
 * the message boxes recorded by the UI test helpers. The main function builds the program's own
 * application class, so posted events pass through its delivery, and hands the test object to
 * runTestFunctionsApart.
 */
#include "Exception.h"
#include "ProgramStart.h"
#include "QtTestMain.h"
#include "UiTestSupport.h"
#include "UploaderApplication.h"

#include <QTimer>
#include <QtTest>

// An object whose handler fails the way a program step can.
class FailingHandler : public QObject {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw Exception(QStringLiteral("The handler failed."));
        return QObject::event(event);
    }
};

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void errorOfAHandlerIsShownAndTheProgramGoesOn() {
        MessageBoxRecorder boxes;
        FailingHandler handler;
        // postEvent() takes ownership of the event, so it is allocated here and not deleted.
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        bool later = false;
        // The callback runs from the event loop itself: if the exception ended the loop's work,
        // the flag would stay false and QTRY_VERIFY would time out.
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].icon, MessageBoxes::Icon::Error);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("The handler failed."));
    }

    // A settings folder under a plain file cannot be made, whoever runs the program: the
    // reason in a box and exit status 1, before any window.
    void aSettingsFolderThatCannotBeMadeIsShownAndEndsWithStatusOne() {
        UiTestEnvironment environment;
        QTemporaryDir scratch;
        QFile blocker(scratch.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("file/cfg"))));
        QCOMPARE(runWindowProgram(), 1);
        QCOMPARE(environment.messageBoxes().size(), 1);
        QCOMPARE(environment.messageBoxes()[0].icon, MessageBoxes::Icon::Error);
        QCOMPARE(environment.messageBoxes()[0].text,
                 QStringLiteral("Unable to create directory ") +
                     scratch.filePath(QStringLiteral("file/cfg/HVNDashboard")));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

int main(int argc, char* argv[]) {
    UploaderApplication application(argc, argv);
    ApplicationTest test;
    return runTestFunctionsApart(test, argc, argv);
}

#include "ApplicationTest.moc"
