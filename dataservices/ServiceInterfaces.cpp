#include "ServiceInterfaces.h"

#include "Clock.h"
#include "TextForPerson.h"

void LogSink::AddToLog(const QString& sMessage, bool boStopServer) {
    emit logItemAdded(Clock::now(), textForPerson(sMessage, MaxTextForPerson), boStopServer);
}
