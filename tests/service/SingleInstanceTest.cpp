#include "SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// One instance per runtime folder and settings folder.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir FRuntime;

private slots:
    void aSecondClaimFailsAndAsksTheFirstToComeForward() {
        SingleInstance first(FRuntime.path(), QStringLiteral("/home/a/.config"));
        QVERIFY(first.claim());
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        SingleInstance second(FRuntime.path(), QStringLiteral("/home/a/.config"));
        QVERIFY(!second.claim());
        QTRY_COMPARE(activations.size(), 1);
    }

    void otherSettingsFoldersRunSideBySide() {
        SingleInstance first(FRuntime.path(), QStringLiteral("/home/a/.config"));
        QVERIFY(first.claim());
        SingleInstance other(FRuntime.path(), QStringLiteral("/tmp/demo/config"));
        QVERIFY(other.claim());
    }

    void anEndedInstanceLeavesItsPlace() {
        auto first = std::make_unique<SingleInstance>(FRuntime.path(), QStringLiteral("/s"));
        QVERIFY(first->claim());
        first.reset();
        SingleInstance next(FRuntime.path(), QStringLiteral("/s"));
        QVERIFY(next.claim());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
