#include "Exception.h"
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
        QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTRY_VERIFY(later);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].icon, MessageBoxes::Icon::Error);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("The handler failed."));
    }
};

int main(int argc, char* argv[]) {
    UploaderApplication application(argc, argv);
    ApplicationTest test;
    return runTestFunctionsApart(test, argc, argv);
}

#include "ApplicationTest.moc"
