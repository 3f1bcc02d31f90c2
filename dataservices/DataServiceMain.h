#pragma once

#include "DBISAMDatabase.h"
#include "DBISAMSession.h"
#include "DBISAMTable.h"
#include "PasswordProtector.h"
#include "ProgramOptions.h"
#include "ServiceInterfaces.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

// The log listener: local time of the line, its text, and whether it reports an error
// that the listener shows to the user.
using TAddLogItem =
    std::function<void(const QDateTime& nTime, const QString& sMessage, bool boStopServer)>;

class ThvnDataServices;

// The one data service, created on first use and owned by the application object (when
// there is one). Delete it to end it; the next call creates a new one.
ThvnDataServices* DataService();

// Holds the program's settings, reads and writes the settings file "HVNdupload.ini", opens
// the data connection and passes log lines to the one listener (and to every receiver of
// logItemAdded).
class ThvnDataServices : public LogSink, public IUploadSettings, public IDataConnection {
    Q_OBJECT

public:
    // Only DataService() may construct the instance; any other construction raises
    // Exception and leaves an existing instance as it is.
    explicit ThvnDataServices(QObject* AOwner);
    ~ThvnDataServices() override;

    // https://<build's dashboard host>:443
    static QString defaultServerURL();

    // The settings folder <config folder>/HVNDashboard, created with its parents when
    // missing. Raises Exception when it cannot be created.
    QString GetLocalDirectory() const;
    QString LocalDirectory() const { return GetLocalDirectory(); }
    QString settingsFilePath() const;

    // Reads the settings file into the properties; a missing file, key or unreadable value
    // Reads the settings file into the properties; a missing file, key or unreadable value
    // gives the default. A file that is there but was not read (not a regular file) and a
    // key file made private again are logged. Always true.
    bool LoadLocalSettings() override;
    // Writes the nine settings of section "id", keeping every other key, section and
    // comment of the file. Raises Exception "Unable to write to %s" when the file cannot
    // be written. Always true otherwise.
    bool SaveLocalSettings();

    // Finds the point-of-sale database server, opens the session to it, connects
    // DatabaseApp and opens the program options table. False when no server was chosen
    // or the connection failed (ConnectResultText says why); nothing is logged here.
    bool OpenDataConnection(bool boStartUp) override;
    // Disconnects both databases (closing what is open on them) and the session.
    void CloseDataConnection() override;
    const QString& ConnectResultText() const override { return FConnectResultText; }
    QString ConnectCause() const override { return FConnectCause; }

    const QString& CompanyCode() const override { return FCompanyCode; }
    void setCompanyCode(const QString& v) { FCompanyCode = v; }
    const QString& StoreCode() const override { return FStoreCode; }
    void setStoreCode(const QString& v) { FStoreCode = v; }
    // Empty when the stored password could not be read (UploadPasswordUnreadable).
    const QString& UploadPassword() const override { return FUploadPassword; }
    void setUploadPassword(const QString& v) {
        FUploadPassword = v;
        FUploadPasswordUnreadable = false;
    }
    // Set by LoadLocalSettings when the file holds a protected password that does not open
    // under the user's key; cleared by setUploadPassword.
    bool UploadPasswordUnreadable() const override { return FUploadPasswordUnreadable; }
    const QString& SettingsReadProblem() const override { return FSettingsReadProblem; }
    int StartHour() const override { return FStartHour; }
    void setStartHour(int v) { FStartHour = v; }
    const QString& CompanyName() const { return FCompanyName; }
    void setCompanyName(const QString& v) { FCompanyName = v; }
    const QString& StoreName() const { return FStoreName; }
    void setStoreName(const QString& v) { FStoreName = v; }
    bool AutoStart() const { return FAutoStart; }
    void setAutoStart(bool v) { FAutoStart = v; }
    bool DelayStart() const override { return FDelayStart; }
    void setDelayStart(bool v) { FDelayStart = v; }
    int DelaySeconds() const override { return FDelaySeconds; }
    void setDelaySeconds(int v) { FDelaySeconds = v; }
    // "Close To Tray": the title bar's close button hides the window to the tray.
    bool CloseToTray() const { return FCloseToTray; }
    int PollingInterval() const override { return FPollingInterval; }
    void setPollingInterval(int v) { FPollingInterval = v; }
    // "Resend Days" in section "id" (0 to MaxResendDays; set by editing the file or with
    // --configure --resend-days).
    static constexpr int MaxResendDays = 427;
    int ResendDays() const override { return FResendDays; }
    void setResendDays(int v) { FResendDays = v; }
    // Seconds a database statement may wait for its answer ("Query Timeout" in section
    // "id", set by editing the file; 30 when missing or not above 0). Loading applies it to
    // the session.
    int QueryTimeout() const { return FQueryTimeout; }
    // Never empty: an empty value reads as the default dashboard URL.
    QString ServerURL() const override;
    void setServerURL(const QString& v) { FServerURL = v; }
    // Extra CA bundle trusted for the dashboard service beside the system store
    // ("CA File" in section "web", set by editing the file; empty when not set).
    const QString& CAFile() const override { return FCAFile; }
    void setCAFile(const QString& v) { FCAFile = v; }
    // "Metrics File" in section "id": where the running uploader writes its metrics
    // (empty when not set).
    const QString& MetricsFile() const override { return FMetricsFile; }
    void setMetricsFile(const QString& v) { FMetricsFile = v; }

    const QString& ServerName() const { return FServerName; }
    const QString& ServerAddress() const { return FServerAddress; }
    const QString& ServerProductName() const { return FServerProductName; }
    const QString& ServerVersion() const { return FServerVersion; }

    // Typed program options in the point-of-sale table "ProgramOptions"; usable while
    // the data connection is open, raising the closed-table error otherwise.
    bool GetAppOptionBoolean(const QString& sPropertyName, bool boDefault);
    void SetAppOptionBoolean(const QString& sPropertyName, bool boValue);
    QString GetAppOptionString(const QString& sPropertyName);
    void SetAppOptionString(const QString& sPropertyName, const QString& sValue);
    qint32 GetAppOptionInteger(const QString& sPropertyName);
    void SetAppOptionInteger(const QString& sPropertyName, qint32 nValue);
    Currency GetAppOptionCurrency(const QString& sPropertyName);
    void SetAppOptionCurrency(const QString& sPropertyName, Currency nValue);
    TDateTime GetAppOptionDateTime(const QString& sPropertyName);
    void SetAppOptionDateTime(const QString& sPropertyName, TDateTime nValue);
    bool DoesPropertyExist(const QString& sPropertyName);

    // The remote session to the point-of-sale database server, its two databases and
    // the program options table; nothing is connected until OpenDataConnection.
    TDBISAMSession sesAppSession;
    TDBISAMDatabase DatabaseApp;
    TDBISAMDatabase DatabaseSystem;
    TDBISAMTable tblProgramOptions;

    // The log listener: called with every line of AddToLog; dropped when none is set.
    const TAddLogItem& OnAddLogItem() const { return FOnNewLogItem; }
    void setOnAddLogItem(TAddLogItem v) { FOnNewLogItem = std::move(v); }

private:
    // The protector of the stored password, whose notices go to the log.
    TPasswordProtector passwordProtector();
    friend ThvnDataServices* DataService();
    static QObject* permittedOwner(QObject* AOwner);

    static ThvnDataServices* FInstance;
    static bool FCreationPermitted;

    QString FCompanyCode;
    QString FStoreCode;
    QString FUploadPassword;
    bool FUploadPasswordUnreadable = false;
    QString FSettingsReadProblem;
    int FStartHour = 0;
    QString FCompanyName;
    QString FStoreName;
    bool FAutoStart = false;
    bool FDelayStart = false;
    int FDelaySeconds = 0;
    bool FCloseToTray = false;
    int FPollingInterval = 0;
    int FResendDays = 0;
    int FQueryTimeout = 0;
    QString FServerURL;
    QString FCAFile;
    QString FMetricsFile;
    QString FServerName;
    QString FServerAddress;
    QString FConnectResultText;
    QString FConnectCause;
    QString FServerProductName;
    QString FServerVersion;
    TAddLogItem FOnNewLogItem;
    TProgramOptions FProgramOptions{tblProgramOptions};
};
