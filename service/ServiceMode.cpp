#include "ServiceMode.h"

#include "DataServiceMain.h"
#include "StandardErrorLog.h"
#include "StopSignals.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QTimer>

int runServiceMode() {
    ThvnDataServices* data = DataService();
    QObject::connect(data, &LogSink::logItemAdded, data,
                     [](const QDateTime& nTime, const QString& sMessage, bool) {
                         writeLogLineToStandardError(nTime, sMessage);
                     });
    UploadEngine engine;
    StopSignals stopSignals;
    QTimer connectRetry;
    connectRetry.setSingleShot(true);
    connectRetry.setInterval(ConnectRetryMs);
    bool stopping = false;

    const auto start = [&] {
        data->LoadLocalSettings();
        data->AddToLog(QStringLiteral("Connecting to the point-of-sale database server"), false);
        // A stop signal may come while the connection is being made.
        if (engine.StartServer() && stopping)
            engine.RequestStop();
    };
    QObject::connect(&engine, &UploadEngine::startFailed, data, [&](const QString& sReason) {
        if (stopping)
            return;
        data->AddToLog(QStringLiteral("The point-of-sale database server cannot be reached: %1 "
                                      "Trying again in %2 seconds.")
                           .arg(sReason)
                           .arg(ConnectRetryMs / 1000),
                       false);
        connectRetry.start();
    });
    QObject::connect(&connectRetry, &QTimer::timeout, &engine, start);
    QObject::connect(&engine, &UploadEngine::cycleError, data,
                     [data](const QString& sMessage) { data->AddToLog(sMessage, false); });
    QObject::connect(&engine, &UploadEngine::stopped, &engine, [] { QCoreApplication::exit(0); });
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &engine, [&](int signalNumber) {
        if (stopping)
            return;
        stopping = true;
        connectRetry.stop();
        data->AddToLog(QStringLiteral("Stop requested (signal %1)").arg(signalNumber), false);
        engine.RequestStop();
    });

    data->AddToLog(QStringLiteral("Service mode started"), false);
    QTimer::singleShot(0, &engine, start);
    return QCoreApplication::exec();
}
