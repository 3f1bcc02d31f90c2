/*
 * Runs the upload engine under the event loop and ties its life to process signals. Everything is
 * wired first and the engine is started from the loop's first turn; after that, signals, status
 * requests and attaching windows reach it through the connections made here. Both kinds of ending
 * signal go through one stop function, which records the exit status and asks the engine to stop.
 * The engine's stopped signal then ends the loop with that status.
 */
#include "ServiceMode.h"

#include "DataServiceMain.h"
#include "EngineLink.h"
#include "EngineStatus.h"
#include "JournalLog.h"
#include "MetricsFile.h"
#include "ServiceManager.h"
#include "SingleInstance.h"
#include "StandardErrorLog.h"
#include "StopSignals.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>

int runServiceMode(SingleInstance& instance) {
    ThvnDataServices* data = DataService();
    echoLogToStandardError(*data);
    UploadEngine engine;
    MetricsFile metrics(engine, *data, *data);
    if (JournalLog::standardErrorIsJournal())
        JournalLog::sendUploads(engine);
    StopSignals processSignals(nullptr, /*serviceSignals=*/true);
    ServiceManager manager;
    // The report is built anew for each request, so it shows the engine as it is then; linkProblem
    // is present only while there is one.
    instance.setStatusProvider([&engine, &instance] {
        QJsonObject report = engineStatusObject(engine, QStringLiteral("service"));
        if (!instance.linkProblem().isEmpty())
            report.insert(QStringLiteral("linkProblem"), instance.linkProblem());
        return QJsonDocument(report).toJson(QJsonDocument::Compact);
    });
    logLinkProblems(instance, *data);
    // Windows started meanwhile attach to this engine and show it.
    EngineLinkServer windows(engine, QStringLiteral("service"));
    // Until this connection exists, serve() aborts watch requests, as nobody would take the socket
    // over.
    QObject::connect(&instance, &SingleInstance::watchRequested, &windows,
                     &EngineLinkServer::attach);
    bool stopping = false;
    int exitStatus = 0;

    QObject::connect(&engine, &UploadEngine::stopped, &engine,
                     [&exitStatus] { QCoreApplication::exit(exitStatus); });
    QObject::connect(&engine, &UploadEngine::statusChanged, &manager, &ServiceManager::status);
    // The first call decides the exit status, and later signals change nothing. The status is set
    // before RequestStop(), because the stopped handler reads it whenever that signal comes.
    const auto stop = [&](int status) {
        if (stopping)
            return;
        stopping = true;
        exitStatus = status;
        manager.stopping();
        windows.sayEnding();
        engine.RequestStop();
    };
    QObject::connect(&processSignals, &StopSignals::stopRequested, &engine, [&](int signalNumber) {
        data->AddToLog(QCoreApplication::translate("ServiceMode", "Stop requested (signal %1)")
                           .arg(signalNumber),
                       false);
        stop(0);
    });
    QObject::connect(
        &processSignals, &StopSignals::reloadRequested, &engine, [&](int signalNumber) {
            // Every cycle reads the settings anew; reading them now also shows a problem at
            // once. A cycle in flight keeps the settings it started with.
            data->LoadLocalSettings();
            if (!data->SettingsReadProblem().isEmpty()) {
                const QString problem =
                    QCoreApplication::translate(
                        "ServiceMode", "The settings could not be read again (%1): %2. Nothing "
                                       "is uploaded until they can be read.")
                        .arg(StopSignals::signalName(signalNumber), data->SettingsReadProblem());
                data->AddToLog(problem, false, LogLevel::Error);
                engine.noteProblem(problem);
                return;
            }
            data->AddToLog(QCoreApplication::translate("ServiceMode",
                                                       "Settings read again (%1); the next "
                                                       "cycle uses them")
                               .arg(StopSignals::signalName(signalNumber)),
                           false);
        });
    QObject::connect(&processSignals, &StopSignals::endingSignal, &engine, [&](int signalNumber) {
        data->AddToLog(QCoreApplication::translate("ServiceMode", "Ending on %1 (signal %2)")
                           .arg(StopSignals::signalName(signalNumber))
                           .arg(signalNumber),
                       false);
        // Follows the shell's convention for a death by signal: signal 3 gives 131.
        stop(128 + signalNumber);
    });

    data->AddToLog(QCoreApplication::translate("ServiceMode", "Service mode started"), false);
    // Runs once exec() has begun, since QCoreApplication::exit() has no effect before that and an
    // early stop would be lost. The settings are loaded before the manager hears that the service
    // is ready and before the engine starts.
    QTimer::singleShot(0, &engine, [&] {
        data->LoadLocalSettings();
        manager.ready();
        manager.status(engine.status());
        metrics.write();
        engine.StartServer();
    });
    return QCoreApplication::exec();
}
