#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

    // An instance that holds its lock but does not read its socket (stopped by SIGSTOP, or
    // hung) is found by its lock; it is not taken for one that came forward.
    void aStoppedInstanceIsFoundByItsLockButDoesNotComeForward() {
        SingleInstance first(FRuntime.path(), QStringLiteral("/stopped"));
        QVERIFY(first.claim());
        SingleInstance second(FRuntime.path(), QStringLiteral("/stopped"));
        // This thread runs no event loop meanwhile: the first answers nothing.
        QVERIFY(!second.askToComeForward());
        QCOMPARE(second.lockHolder(), std::optional<qint64>(QCoreApplication::applicationPid()));
        QVERIFY2(second.socketProblem().contains(QStringLiteral("does not answer at its link")),
                 qPrintable(second.socketProblem()));
    }

    void anInstanceThatAnswersComesForward() {
        QThread thread;
        SingleInstance* first = nullptr;
        {
            QSemaphore claimed;
            QObject::connect(&thread, &QThread::started, [&] {
                first = new SingleInstance(FRuntime.path(), QStringLiteral("/answers"));
                first->claim();
                claimed.release();
            });
            thread.start();
            claimed.acquire();
        }
        SingleInstance second(FRuntime.path(), QStringLiteral("/answers"));
        QVERIFY(second.askToComeForward());
        QMetaObject::invokeMethod(
            first, [first] { delete first; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QVERIFY(!second.lockHolder());
    }

    // A folder where the socket belongs keeps windows and --status out, but not the lock:
    // it is said, a second instance still finds the first, and the link is made as soon as
    // the folder is gone.
    void aFolderInThePlaceOfTheSocketIsSaidAndTheLinkMadeOnceItGoes() {
        SingleInstance first(FRuntime.path(), QStringLiteral("/blocked"));
        const QString socketPath = first.lockPath().chopped(5) + QStringLiteral(".socket");
        QVERIFY(QDir().mkdir(socketPath));
        QSignalSpy changes(&first, &SingleInstance::linkProblemChanged);
        QVERIFY(first.claim());
        QCOMPARE(first.linkProblem(),
                 QStringLiteral("The link for windows and --status cannot be made at %1 (a "
                                "folder is in its place); uploads go on, but no window or "
                                "--status reaches this uploader until it can.")
                     .arg(socketPath));
        SingleInstance second(FRuntime.path(), QStringLiteral("/blocked"));
        QVERIFY(!second.claim(false));
        QCOMPARE(second.socketProblem(),
                 QStringLiteral("a folder is in the place of its link %1").arg(socketPath));
        QVERIFY(QDir().rmdir(socketPath));
        QTRY_VERIFY_WITH_TIMEOUT(first.linkProblem().isEmpty(), 5000);
        QCOMPARE(changes.size(), 2);
        QVERIFY(changes.last().first().toString().isEmpty());
        QVERIFY(!second.askStatus()); // it answers again, with no status set
        const std::unique_ptr<QLocalSocket> watching(second.watch());
        QVERIFY(watching != nullptr);
    }

    // Out of file descriptors, Qt gives up the listening socket after a failed accept: the
    // instance says so and listens again once it can.
    void aLinkThatStopsAcceptingListensAgain() {
        // Sockets of the tests before are closed now, not while the descriptors are scarce.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SingleInstance first(FRuntime.path(), QStringLiteral("/descriptors"));
        QSignalSpy changes(&first, &SingleInstance::linkProblemChanged);
        QVERIFY(first.claim());
        first.setStatusProvider([] { return QByteArray("fine"); });
        const QByteArray socketPath =
            QFile::encodeName(first.lockPath().chopped(5) + QStringLiteral(".socket"));
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(client >= 0);
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit scarce = before;
        scarce.rlim_cur = static_cast<rlim_t>(lowestFree);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &scarce), 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        const int connected =
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        QTRY_VERIFY_WITH_TIMEOUT(!changes.isEmpty(), 5000);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
        ::close(client);
        QCOMPARE(connected, 0);
        QVERIFY2(changes.first().first().toString().contains(QStringLiteral("stopped listening")),
                 qPrintable(changes.first().first().toString()));
        QTRY_VERIFY_WITH_TIMEOUT(first.linkProblem().isEmpty(), 5000);
        SingleInstance second(FRuntime.path(), QStringLiteral("/descriptors"));
        QThread asker;
        std::optional<QByteArray> status;
        QObject::connect(&asker, &QThread::started, [&] {
            status = second.askStatus();
            asker.quit();
        });
        asker.start();
        QTRY_VERIFY_WITH_TIMEOUT(asker.isFinished(), 5000);
        QCOMPARE(status, std::optional<QByteArray>("fine"));
    }

    // A runtime folder that cannot hold the lock (here a plain file) does not let a second
    // instance run beside the first: both keep their lock in the state folder, and it is said.
    void aRuntimeFolderThatCannotHoldTheLockGivesWayToTheStateFolder() {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        const QString notAFolder = FRuntime.filePath(QStringLiteral("file"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SingleInstance first(notAFolder, QStringLiteral("/s"));
        QVERIFY(first.claim());
        QCOMPARE(first.linkProblem(),
                 QStringLiteral("The runtime folder %1 cannot hold the uploader's lock and link "
                                "(it is not a folder); they are kept in %2/HVNDashboard instead.")
                     .arg(notAFolder, state.path()));
        QVERIFY(first.lockPath().startsWith(state.path() + QStringLiteral("/HVNDashboard/")));
        SingleInstance second(notAFolder, QStringLiteral("/s"));
        QVERIFY(!second.claim(false));
        qunsetenv("XDG_STATE_HOME");
    }

    // Qt passes over a runtime folder that others can enter and takes one of its own: the
    // instance says where its lock and link went.
    void aRuntimeFolderQtPassesOverIsSaid() {
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(
            open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
        SingleInstance instance;
        const QString folder = QFileInfo(instance.lockPath()).path();
        QVERIFY(folder != open.path());
        QCOMPARE(instance.linkProblem(),
                 QStringLiteral("The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as it is "
                                "not the user's alone (mode 0700); the uploader's lock and link "
                                "are in %2.")
                     .arg(open.path(), folder));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FRuntime.path()));
        QVERIFY(QFile::setPermissions(FRuntime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(SingleInstance().linkProblem(), QString());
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
