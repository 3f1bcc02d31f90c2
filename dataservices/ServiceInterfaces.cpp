#include "ServiceInterfaces.h"

#include "Clock.h"
#include "TextForPerson.h"

void LogSink::AddToLog(const QString& sMessage, bool boStopServer) {
    AddToLog(sMessage, boStopServer, boStopServer ? LogLevel::Error : LogLevel::Information);
}

void LogSink::AddToLog(const QString& sMessage, bool boStopServer, LogLevel level) {
    emit logItemAdded(Clock::now(), textForPerson(sMessage, MaxTextForPerson), boStopServer, level);
}
