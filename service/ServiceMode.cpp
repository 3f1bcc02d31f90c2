#include "ServiceMode.h"

#include "DataServiceMain.h"
#include "StandardErrorLog.h"
#include "StopSignals.h"
#include "UploadEngine.h"

#include <QCoreApplication>
#include <QTimer>

int runServiceMode() {
    ThvnDataServices* data = DataService();
    echoLogToStandardError(*data);
    UploadEngine engine;
    StopSignals stopSignals;
    bool stopping = false;

    QObject::connect(&engine, &UploadEngine::stopped, &engine, [] { QCoreApplication::exit(0); });
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &engine, [&](int signalNumber) {
        if (stopping)
            return;
        stopping = true;
        data->AddToLog(QStringLiteral("Stop requested (signal %1)").arg(signalNumber), false);
        engine.RequestStop();
    });

    data->AddToLog(QStringLiteral("Service mode started"), false);
    QTimer::singleShot(0, &engine, [&] {
        data->LoadLocalSettings();
        engine.StartServer();
    });
    return QCoreApplication::exec();
}
