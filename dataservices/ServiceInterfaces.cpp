/*
 * Freezes settings into a snapshot, and turns log messages into time-stamped signals.
 */
#include "ServiceInterfaces.h"

#include "Clock.h"
#include "TextForPerson.h"

// Calls each getter once; the texts are held as members, so the references handed out stay valid
// when the source settings are read again.
UploadSettingsSnapshot::UploadSettingsSnapshot(const IUploadSettings& settings)
    : FCompanyCode(settings.CompanyCode()), FStoreCode(settings.StoreCode()),
      FUploadPassword(settings.UploadPassword()),
      FUploadPasswordUnreadable(settings.UploadPasswordUnreadable()),
      FSettingsReadProblem(settings.SettingsReadProblem()), FStartHour(settings.StartHour()),
      FServerURL(settings.ServerURL()), FCAFile(settings.CAFile()),
      FMetricsFile(settings.MetricsFile()), FPollingInterval(settings.PollingInterval()),
      FResendDays(settings.ResendDays()), FDelayStart(settings.DelayStart()),
      FDelaySeconds(settings.DelaySeconds()) {}

void LogSink::AddToLog(const QString& sMessage, bool boStopServer) {
    AddToLog(sMessage, boStopServer, boStopServer ? LogLevel::Error : LogLevel::Information);
}

void LogSink::AddToLog(const QString& sMessage, bool boStopServer, LogLevel level) {
    // The text is cut once, before the signal, so every listener gets the same message and time.
    emit logItemAdded(Clock::now(), textForPerson(sMessage, MaxTextForPerson), boStopServer, level);
}
