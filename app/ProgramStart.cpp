#include "ProgramStart.h"

#include "AttachedEngine.h"
#include "Autostart.h"
#include "CauseText.h"
#include "DataServiceMain.h"
#include "EngineLink.h"
#include "EngineStatus.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "MetricsFile.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "mainHVNUpload.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {

constexpr int TakeOverTryMs = 1000;

// An entry written by an earlier version started the window alone; it is brought up to date
// so that the session's start starts the uploads too.
void refreshAutostartEntry() {
    if (!DataService()->AutoStart())
        return;
    QFile entry(autostartEntryPath());
    const QByteArray wanted = autostartEntryText(QCoreApplication::applicationFilePath()).toUtf8();
    if (entry.open(QIODevice::ReadOnly) && entry.readAll() != wanted)
        writeAutostartEntry(QCoreApplication::applicationFilePath());
}

void comeForward(TformMain& formMain) {
    formMain.showNormal();
    formMain.raise();
    formMain.activateWindow();
}

// The window owns the uploads of this process from now on: `--status` asks it, commands
// reach its engine over the link, and a later start brings it forward.
void ownInstance(SingleInstance& instance, TformMain& formMain) {
    instance.setStatusProvider(
        [&formMain] { return engineStatusReport(formMain.engine(), QStringLiteral("window")); });
    auto* link = new EngineLinkServer(formMain.engine(), QStringLiteral("window"), &formMain);
    (new MetricsFile(formMain.engine(), *DataService(), *DataService(), &formMain))->write();
    QObject::connect(&instance, &SingleInstance::watchRequested, link, &EngineLinkServer::attach);
    QObject::connect(&instance, &SingleInstance::activationRequested, &formMain,
                     [&formMain] { comeForward(formMain); });
    logLinkProblems(instance, *DataService());
}

// When the service a view shows goes away, the window takes the uploads over (or attaches
// to a service that started meanwhile). A service that ended because it was asked to leaves
// the uploads stopped; one that crashed is not a decision, so the window goes on uploading.
void followService(SingleInstance& instance, TformMain& formMain, AttachedEngine* service) {
    QObject::connect(
        service, &AttachedEngine::linkLost, &formMain, [&instance, &formMain, service] {
            const bool wasStarted = service->isStarted();
            const bool onRequest = service->endedOnRequest();
            formMain.setStatus(
                QCoreApplication::translate("ProgramStart", "The upload service has ended."));
            auto* retry = new QTimer(&formMain);
            const auto tryToTakeOver = [&instance, &formMain, retry, wasStarted, onRequest] {
                if (instance.claim(false)) {
                    retry->deleteLater();
                    formMain.showOwnEngine();
                    ownInstance(instance, formMain);
                    DataService()->AddToLog(
                        onRequest || !wasStarted
                            ? QCoreApplication::translate(
                                  "ProgramStart", "The upload service has ended; uploads run in "
                                                  "this window once it is started.")
                            : QCoreApplication::translate(
                                  "ProgramStart", "The upload service ended unexpectedly; this "
                                                  "window goes on with the uploads."),
                        false);
                    if (wasStarted && !onRequest)
                        formMain.StartServer();
                } else if (AttachedEngine* again = AttachedEngine::attach(instance)) {
                    retry->deleteLater();
                    formMain.showService(again);
                    followService(instance, formMain, again);
                }
            };
            QObject::connect(retry, &QTimer::timeout, &formMain, tryToTakeOver);
            retry->start(TakeOverTryMs);
            tryToTakeOver();
        });
}

} // namespace

int runWindowProgram(bool sessionStart) {
    SingleInstance instance;
    AttachedEngine* service = nullptr;
    // One window per user: a view of the running service, or the window that owns the
    // uploads, which a later start brings forward.
    std::unique_ptr<SingleInstance> viewInstance;
    if (!instance.claim(false)) {
        QString refusal;
        service = AttachedEngine::attach(instance, nullptr, 5000, &refusal);
        if (!refusal.isEmpty()) {
            MessageBoxes::showError(refusal);
            return 1;
        }
        if (!service) {
            if (instance.askToComeForward())
                return 0;
            MessageBoxes::showError(CauseText::otherUploaderSilent());
            return 1;
        }
        viewInstance.reset(SingleInstance::withRole(QStringLiteral("view")));
        if (!viewInstance->claim()) {
            delete service;
            return 0;
        }
    }
    try {
        DataService()->GetLocalDirectory();
    } catch (const Exception& error) {
        MessageBoxes::showError(error.message());
        return 1;
    }
    keepLogInFile(*DataService());
    TformMain formMain(service);
    if (service) {
        QObject::connect(viewInstance.get(), &SingleInstance::activationRequested, &formMain,
                         [&formMain] { comeForward(formMain); });
        followService(instance, formMain, service);
    } else {
        ownInstance(instance, formMain);
    }
    // The program ends when the window closes for good, hidden to the tray or not.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&formMain, &TformMain::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (const QScreen* screen = formMain.screen())
        formMain.move(screen->availableGeometry().center() - formMain.rect().center());
    formMain.show();
    if (sessionStart && !service)
        formMain.engine().StartCountdown();
    refreshAutostartEntry();
    return QApplication::exec();
}
