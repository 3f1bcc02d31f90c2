#pragma once

#include "CauseText.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// The settings that the upload cycle and the polling loop read.
class IUploadSettings {
public:
    virtual ~IUploadSettings() = default;
    // Reads the settings file anew.
    virtual bool LoadLocalSettings() = 0;
    virtual const QString& CompanyCode() const = 0;
    virtual const QString& StoreCode() const = 0;
    virtual const QString& UploadPassword() const = 0;
    // The file holds a protected password that does not open under the user's key (the key
    // file is missing, damaged or another key): nothing may be sent until it is entered
    // again, and UploadPassword is empty.
    virtual bool UploadPasswordUnreadable() const = 0;
    // What the program says when it refuses to work with such a password.
    static QString UnreadablePasswordMessage() { return CauseText::passwordUnreadable(); }
    // Why the settings file exists but could not be read at the last LoadLocalSettings
    // ("<path>: permission denied"); empty when it was read or is missing. Such settings
    // are never used as if empty: nothing is sent until the file can be read.
    virtual const QString& SettingsReadProblem() const = 0;
    virtual int StartHour() const = 0;
    virtual QString ServerURL() const = 0;
    virtual const QString& CAFile() const = 0;
    // Where the running uploader writes its metrics for Prometheus; empty for nowhere.
    virtual const QString& MetricsFile() const = 0;
    virtual int PollingInterval() const = 0;
    // How many business days before the dashboard's last one each cycle sends again first
    // ("Resend Days"); 0 sends only the pending days.
    virtual int ResendDays() const = 0;
    virtual bool DelayStart() const = 0;
    virtual int DelaySeconds() const = 0;
};

// The settings as they were when it was made; reading the file again changes nothing. An
// upload cycle works with one from its start to its end, so that settings read meanwhile (a
// reload on SIGHUP) take effect at the next cycle, never halfway through a backfill.
class UploadSettingsSnapshot final : public IUploadSettings {
public:
    explicit UploadSettingsSnapshot(const IUploadSettings& settings);

    bool LoadLocalSettings() override { return true; }
    const QString& CompanyCode() const override { return FCompanyCode; }
    const QString& StoreCode() const override { return FStoreCode; }
    const QString& UploadPassword() const override { return FUploadPassword; }
    bool UploadPasswordUnreadable() const override { return FUploadPasswordUnreadable; }
    const QString& SettingsReadProblem() const override { return FSettingsReadProblem; }
    int StartHour() const override { return FStartHour; }
    QString ServerURL() const override { return FServerURL; }
    const QString& CAFile() const override { return FCAFile; }
    const QString& MetricsFile() const override { return FMetricsFile; }
    int PollingInterval() const override { return FPollingInterval; }
    int ResendDays() const override { return FResendDays; }
    bool DelayStart() const override { return FDelayStart; }
    int DelaySeconds() const override { return FDelaySeconds; }

private:
    QString FCompanyCode;
    QString FStoreCode;
    QString FUploadPassword;
    bool FUploadPasswordUnreadable = false;
    QString FSettingsReadProblem;
    int FStartHour = 0;
    QString FServerURL;
    QString FCAFile;
    QString FMetricsFile;
    int FPollingInterval = 0;
    int FResendDays = 0;
    bool FDelayStart = false;
    int FDelaySeconds = 0;
};

// The connection to the point-of-sale database server.
class IDataConnection {
public:
    virtual ~IDataConnection() = default;
    virtual bool OpenDataConnection(bool boStartUp) = 0;
    virtual void CloseDataConnection() = 0;
    // Why the last OpenDataConnection returned false: the result text of the connection.
    virtual const QString& ConnectResultText() const = 0;
    // The same in a person's words (CauseText), where the connection knows more than its
    // result text.
    virtual QString ConnectCause() const { return ConnectResultText(); }
};

// How much a log line matters to whoever reads the log afterwards (a journal filters on it).
enum class LogLevel {
    Information, // what happened: a start, a day uploaded
    Warning,     // a problem the program gets over by itself (a retry follows)
    Error,       // a failure: a cycle or an upload that did not succeed
};

// The program's log: every line goes in through AddToLog and comes out, stamped with the
// clock's time, as logItemAdded to every listener. Lines often carry a server's answer, so a
// long one is cut to a readable length with a note of how much was cut.
class LogSink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A line with the stop flag is an error, any other information.
    void AddToLog(const QString& sMessage, bool boStopServer);
    void AddToLog(const QString& sMessage, bool boStopServer, LogLevel level);

signals:
    // boStopServer: the line reports an error to show to the user.
    void logItemAdded(const QDateTime& nTime, const QString& sMessage, bool boStopServer,
                      LogLevel level);
};
