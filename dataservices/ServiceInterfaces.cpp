#include "ServiceInterfaces.h"

#include "Clock.h"

void LogSink::AddToLog(const QString& sMessage, bool boStopServer) {
    emit logItemAdded(Clock::now(), sMessage, boStopServer);
}
