#include "AttachedEngine.h"
#include "DataServiceMain.h"
#include "ElidedLabel.h"
#include "IniFile.h"
#include "ProgramStart.h"
#include "ProgramTest.h"
#include "ResendDaysDialog.h"
#include "SingleInstance.h"
#include "UiTestSupport.h"
#include "UploaderTray.h"
#include "UserFolders.h"
#include "mainHVNUpload.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <functional>

using namespace UploadTest;

namespace {

// A window of the test's own process attached to the program running as a service: what the
// window shows and does, over the real link, against the real stand-ins.
class AttachedWindowTest : public ProgramTest {
protected:
    // Lets the window take what the link brings until `done` holds.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(10);
        }
        return true;
    }

    static QStringList logMessages(TformMain& window) {
        QStringList messages;
        const QAbstractItemModel* model = window.gridActivityLog->model();
        for (int row = 0; row < model->rowCount(); ++row)
            messages << model->index(row, 1).data().toString();
        return messages;
    }

    static bool logHas(TformMain& window, const QString& text) {
        return logMessages(window).filter(text).size() > 0;
    }

    AttachedEngine* attach() {
        SingleInstance instance(runtime.path(), userConfigDirectory());
        return AttachedEngine::attach(instance);
    }

    // Adds `amount` to the closed orders of `day` at the point of sale.
    static void changeDay(const QDate& day, int amount) {
        PosServerTest::superuserExec(
            "HVN Data",
            QStringLiteral("UPDATE \"Order\" SET \"Total Amount\" = \"Total Amount\" + %1 "
                           "WHERE \"Business Day\" = '%2' AND \"Status\" = 'Closed'")
                .arg(amount)
                .arg(day.toString(Qt::ISODate)));
    }

    // Chooses `day` alone in the dialog of "Upload days again…" from the window's tray menu
    // and waits for the engine the window shows to have sent it: true when it went. The
    // dialog must open with the last seven days.
    static bool uploadDayAgain(TformMain& window, const QDate& day) {
        QTimer::singleShot(0, [day] {
            auto* dialog = qobject_cast<ResendDaysDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->edFrom->date(), QDate::currentDate().addDays(-6));
            EXPECT_EQ(dialog->edTo->date(), QDate::currentDate());
            dialog->edFrom->setDate(day);
            dialog->edTo->setDate(day);
            dialog->btnUpload->click();
        });
        std::optional<bool> succeeded;
        QList<bool> enabledDuringCycle;
        const QMetaObject::Connection finished =
            QObject::connect(&window.shownEngine(), &EngineControl::resendFinished, &window,
                             [&succeeded](bool ok) { succeeded = ok; });
        const QMetaObject::Connection progress =
            QObject::connect(&window.shownEngine(), &EngineControl::cycleProgress, &window,
                             [&] { enabledDuringCycle << window.btnUploadDaysAgain->isEnabled(); });
        window.tray()->actUploadDaysAgain->trigger();
        const bool done = waitUntil([&] { return succeeded.has_value(); }, 120000);
        QObject::disconnect(finished);
        QObject::disconnect(progress);
        EXPECT_FALSE(enabledDuringCycle.isEmpty());
        EXPECT_FALSE(enabledDuringCycle.contains(true)) << "disabled while a cycle runs";
        return done && *succeeded;
    }

    MessageBoxRecorder boxes;
};

// A day changed at the point of sale after its upload reaches the dashboard through the
// dialog of "Upload days again…": sent by the window's own engine, and by the service that an
// attached window shows. The dialog is there only while the uploads run with the store's codes.
TEST_F(AttachedWindowTest, UploadDaysAgainSendsAChangedDayThroughTheEngineTheWindowShows) {
    ASSERT_EQ(run({"--once"}).exitCode, 0);
    const QDate changed = QDate::currentDate().addDays(-4);
    {
        TformMain window;
        EXPECT_FALSE(window.tray()->actUploadDaysAgain->isEnabled());
        EXPECT_TRUE(window.btnUploadDaysAgain->isHidden());
        window.actStartStop->trigger();
        ASSERT_TRUE(window.isStarted()) << window.status().toStdString();
        EXPECT_TRUE(window.tray()->actUploadDaysAgain->isEnabled());
        EXPECT_FALSE(window.btnUploadDaysAgain->isHidden());
        EXPECT_EQ(window.btnUploadDaysAgain->text(), "Upload &days again…");
        changeDay(changed, 7);
        EXPECT_NE(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
        EXPECT_TRUE(uploadDayAgain(window, changed));
        EXPECT_TRUE(logHas(window, "Sending the days from " + logDay(changed) + " to " +
                                       logDay(changed) + " again"))
            << logMessages(window).join('\n').toStdString();
        EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
        window.actStartStop->trigger();
        EXPECT_FALSE(window.tray()->actUploadDaysAgain->isEnabled());
    }

    QProcess service;
    start(service, {"--service"});
    QString err;
    // Once the service's first cycle has reached today.
    ASSERT_TRUE(
        waitForLine(service, err,
                    QRegularExpression("labor cost.* for " +
                                       QRegularExpression::escape(logDay(QDate::currentDate())))))
        << err.toStdString();
    changeDay(changed, 5);
    EXPECT_NE(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
    AttachedEngine* engine = attach();
    ASSERT_NE(engine, nullptr);
    TformMain window(engine);
    EXPECT_TRUE(waitUntil([&] { return window.tray()->actUploadDaysAgain->isEnabled(); }))
        << window.status().toStdString();
    EXPECT_TRUE(uploadDayAgain(window, changed)) << err.toStdString();
    EXPECT_TRUE(waitForLine(service, err,
                            QRegularExpression("Sending the days from " + logDay(changed) + " to " +
                                               logDay(changed) + " again")))
        << err.toStdString();
    EXPECT_EQ(serviceFigures(dashboard.uploads()), pointOfSaleFigures());
    EXPECT_TRUE(boxes.requests().isEmpty());
    EXPECT_EQ(stop(service, err), 0);
}

TEST_F(AttachedWindowTest, TheWindowShowsTheServiceAndItsButtonsActOnIt) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(
        service, err,
        QRegularExpression("for " + QRegularExpression::escape(logDay(QDate::currentDate())))))
        << err.toStdString();

    AttachedEngine* engine = attach();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->processId(), service.processId());
    TformMain window(engine);
    EXPECT_TRUE(window.showsService());
    EXPECT_EQ(window.labServiceNote->fullText(),
              "Uploads run as a service; this window only shows them");
    // What the service logged before the window came, then its state.
    EXPECT_TRUE(waitUntil([&] { return logHas(window, logDay(QDate::currentDate())); }));
    const QStringList history = logMessages(window);
    EXPECT_LE(history.size(), 500);
    EXPECT_GE(history.size(), 100) << "the service logged a line per upload of 150 days";
    EXPECT_TRUE(waitUntil([&] { return window.status() == "Server is running"; }))
        << window.status().toStdString();
    EXPECT_EQ(window.actStartStop->text(), "Stop");
    EXPECT_FALSE(window.actSettings->isEnabled());
    EXPECT_TRUE(window.engine().state() == EngineControl::State::Stopped);

    // Stop acts on the service.
    window.actStartStop->trigger();
    EXPECT_TRUE(waitUntil([&] { return window.status() == "Server is stopped"; }));
    EXPECT_TRUE(waitForLine(service, err, QRegularExpression("Server stopped")));
    EXPECT_EQ(window.actStartStop->text(), "Start");
    EXPECT_TRUE(window.actSettings->isEnabled());
    const Run stopped = run({"--status"}, 20000);
    EXPECT_EQ(stopped.exitCode, 3);
    EXPECT_TRUE(stopped.out.startsWith("Uploader: stopped in the service"))
        << stopped.out.toStdString();

    // What the window's settings save, the service reads before it starts again: here a
    // dashboard that refuses connections, seen live in the window's log.
    Settings unreachable;
    unreachable.url = "https://127.0.0.1:1";
    unreachable.write();
    window.actStartStop->trigger();
    EXPECT_TRUE(waitUntil([&] { return logHas(window, "127.0.0.1:1"); }))
        << logMessages(window).join('\n').toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return window.engine().state() == EngineControl::State::Stopped &&
               window.shownEngine().state() == EngineControl::State::RetryPending;
    }));

    // Upload now, from the window, runs a cycle in the service with the mended settings; a
    // refused upload reaches the window as a box. Cycles come every 2 s from then on.
    Settings().write();
    TIniFile ini(DataService()->settingsFilePath());
    ini.WriteInteger("id", "Polling Interval", 2000);
    ini.UpdateFile();
    dashboard.reset();
    dashboard.fault({{"path", "api/upload/hourlysales"}, {"status", 500}, {"body", "busy"}});
    EXPECT_TRUE(window.shownEngine().UploadNow());
    EXPECT_TRUE(waitUntil([&] { return !boxes.requests().isEmpty(); }));
    // Why and when the program tries again, with the technical detail behind Details, as
    // the service's engine said them.
    const MessageBoxes::Request box = boxes.requests().value(0);
    EXPECT_TRUE(box.text.contains("The program tries again at")) << box.text.toStdString();
    EXPECT_TRUE(box.details.contains("500")) << box.details.toStdString();
    EXPECT_TRUE(window.shownEngine().UploadNow());
    EXPECT_TRUE(waitUntil([&] {
        return window.shownEngine().state() == EngineControl::State::Running &&
               window.shownEngine().lastUploadTime().isValid();
    })) << window.status().toStdString();
    EXPECT_FALSE(dashboard.uploads().empty());

    // Closing the window closes the view only: the service goes on uploading.
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(service.state(), QProcess::Running);
    dashboard.reset();
    const QDeadlineTimer deadline(60000);
    while (dashboard.uploads().empty() && !deadline.hasExpired())
        QThread::msleep(200);
    EXPECT_FALSE(dashboard.uploads().empty()) << "the service uploads with no window";
    const Run status = run({"--status"}, 20000);
    EXPECT_EQ(status.exitCode, 0) << status.out.toStdString();
    EXPECT_EQ(stop(service, err), 0);
}

// A window started while the service is stopped by SIGSTOP (or hung) does not end as if it
// had brought a window forward: it says that an uploader runs but does not answer, and ends
// with 1.
TEST_F(AttachedWindowTest, AWindowBesideAStoppedServiceSaysItDoesNotAnswer) {
    QProcess service;
    start(service, {"--service"});
    QString err;
    ASSERT_TRUE(waitForLine(service, err, QRegularExpression("Server started")));
    const pid_t pid = static_cast<pid_t>(service.processId());
    ::kill(pid, SIGSTOP);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const int exitStatus = runWindowProgram();
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    ::kill(pid, SIGCONT);
    EXPECT_EQ(exitStatus, 1);
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(boxes.requests()[0].text,
              "Another Halvane Dashboard Uploader runs for this user but does not answer. End it "
              "(or restart the computer), then start this program again.");
    EXPECT_EQ(stop(service, err), 0);
}

} // namespace

int main(int argc, char** argv) {
    TempUserDirs userDirs;
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
