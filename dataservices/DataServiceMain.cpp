/*
 * Holds the uploader's settings, its database connection and its log forwarding in one object that
 * DataService() builds on the first call. Loading fills the fields from the ini file and sets the
 * session's query time-out; saving writes only part of them back. Opening a connection uses the
 * session and databases the constructor named, then opens the options table that the option
 * accessors at the end work on. Log lines travel through the logItemAdded signal to whichever
 * listener is set at that moment.
 */
#include "DataServiceMain.h"

#include "BuildConfig.h"
#include "ConnectToDataServer.h"
#include "Exception.h"
#include "IniFile.h"
#include "PasswordProtector.h"
#include "TextForPerson.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace {

const QString sectionId = QStringLiteral("id");
const QString sectionWeb = QStringLiteral("web");

// These texts are the file format: after renaming one, the value under the old key in an existing
// settings file is no longer found and the default applies.
const QString keyCompanyCode = QStringLiteral("Company Code");
const QString keyStoreCode = QStringLiteral("Store Code");
const QString keyUploadPassword = QStringLiteral("Upload Password");
const QString keyStartHour = QStringLiteral("Start Hour");
const QString keyCompanyName = QStringLiteral("Company Name");
const QString keyStoreName = QStringLiteral("Store Name");
const QString keyAutoStart = QStringLiteral("Auto Start");
const QString keyDelayStart = QStringLiteral("Delay Start");
const QString keyDelaySeconds = QStringLiteral("Delay Seconds");
const QString keyPollingInterval = QStringLiteral("Polling Interval");
const QString keyResendDays = QStringLiteral("Resend Days");
const QString keyCloseToTray = QStringLiteral("Close To Tray");
const QString keyQueryTimeout = QStringLiteral("Query Timeout");
const QString keyURL = QStringLiteral("URL");
const QString keyCAFile = QStringLiteral("CA File");
const QString keyMetricsFile = QStringLiteral("Metrics File");

// Used by loading when the file lacks the key; until a load has run, both fields hold 0.
constexpr int defaultDelaySeconds = 10;
constexpr int defaultPollingInterval = 600000;

} // namespace

ThvnDataServices* ThvnDataServices::FInstance = nullptr;
bool ThvnDataServices::FCreationPermitted = false;

// FInstance is set only after the constructor has returned, so nothing the constructor runs may
// call DataService(): it would still see null and start a second construction.
ThvnDataServices* DataService() {
    if (!ThvnDataServices::FInstance) {
        ThvnDataServices::FCreationPermitted = true;
        try {
            ThvnDataServices::FInstance = new ThvnDataServices(QCoreApplication::instance());
        } catch (...) {
            // Left on after a failed construction, the permission would let a direct construction
            // pass permittedOwner. With it off and FInstance still null, the next call simply
            // tries again.
            ThvnDataServices::FCreationPermitted = false;
            throw;
        }
        ThvnDataServices::FCreationPermitted = false;
    }
    return ThvnDataServices::FInstance;
}

// Runs while the argument for the LogSink base is evaluated, so a refusal throws before any part
// of the new object exists. The destructor then never runs and FInstance is not touched.
QObject* ThvnDataServices::permittedOwner(QObject* AOwner) {
    if (FInstance)
        throw Exception(QStringLiteral("ThvnDataServices class already initialized."));
    if (!FCreationPermitted)
        throw Exception(QStringLiteral("Call the DataService function to reference this class."));
    return AOwner;
}

// Connects nothing, only sets names. The databases and the table refer to "RemoteSession", and the
// table to "AppDatabase", by text, so these strings must stay equal to those given to
// sesAppSession and DatabaseApp.
ThvnDataServices::ThvnDataServices(QObject* AOwner) : LogSink(permittedOwner(AOwner)) {
    // The listener is looked up at each signal, not captured here, so it can be set, replaced or
    // removed at any time after construction.
    connect(this, &LogSink::logItemAdded, this,
            [this](const QDateTime& nTime, const QString& sMessage, bool boStopServer) {
                if (FOnNewLogItem)
                    FOnNewLogItem(nTime, sMessage, boStopServer);
            });
    setDiscoveryLog([this](const QString& sMessage) { AddToLog(sMessage, false); });
    sesAppSession.setSessionName(QStringLiteral("RemoteSession"));
    sesAppSession.setSessionType(stRemote);
    DatabaseApp.setDatabaseName(QStringLiteral("AppDatabase"));
    DatabaseApp.setRemoteDatabase(QStringLiteral("HVN Data"));
    DatabaseApp.setSessionName(QStringLiteral("RemoteSession"));
    DatabaseSystem.setDatabaseName(QStringLiteral("SystemDatabase"));
    DatabaseSystem.setRemoteDatabase(QStringLiteral("HVN System Data"));
    DatabaseSystem.setSessionName(QStringLiteral("RemoteSession"));
    tblProgramOptions.setSessionName(QStringLiteral("RemoteSession"));
    tblProgramOptions.setDatabaseName(QStringLiteral("AppDatabase"));
    tblProgramOptions.setTableName(QStringLiteral("ProgramOptions"));
    tblProgramOptions.setFieldDefs(
        {{QStringLiteral("Property"), ftString, 30}, {QStringLiteral("Value"), ftString, 50}});
}

ThvnDataServices::~ThvnDataServices() {
    if (FInstance == this)
        FInstance = nullptr;
    // The callback set in the constructor captures this; left in place, a later discovery message
    // would call AddToLog on a destroyed object.
    setDiscoveryLog({});
}

// QStringLiteral needs a literal, so HVN_DASHBOARD_HOST has to expand to a quoted string.
QString ThvnDataServices::defaultServerURL() {
    return QStringLiteral("https://%1:443").arg(QStringLiteral(HVN_DASHBOARD_HOST));
}

// mkpath also succeeds when the folder already exists, so repeated calls do no harm. Since
// settingsFilePath goes through here, loading and saving can raise this exception too.
QString ThvnDataServices::GetLocalDirectory() const {
    const QString directory = userConfigDirectory() + QStringLiteral("/HVNDashboard");
    if (!QDir().mkpath(directory))
        throw Exception(
            QCoreApplication::translate("DataServiceMain", "Unable to create directory %1")
                .arg(directory));
    return directory;
}

QString ThvnDataServices::settingsFilePath() const {
    return GetLocalDirectory() + QStringLiteral("/HVNdupload.ini");
}

// The result is true even when the file could not be read, so callers must check
// SettingsReadProblem instead; it is cleared first, so a good load removes an earlier problem.
// Out-of-range values are corrected, not refused: with MaxResendDays at 427, a "Resend Days" of
// 500 becomes 427 and -3 becomes 0.
bool ThvnDataServices::LoadLocalSettings() {
    const TIniFile ini(settingsFilePath());
    FSettingsReadProblem.clear();
    if (!ini.readProblem().isEmpty()) {
        // A file that is there but cannot be read is not taken as empty: the values stay as
        // they were, and nothing is sent until it can be read.
        FSettingsReadProblem = QStringLiteral("%1: %2").arg(ini.fileName(), ini.readCause());
        AddToLog(ini.readProblem(), false);
        return true;
    }
    FCompanyCode = ini.ReadString(sectionId, keyCompanyCode, QString());
    FStoreCode = ini.ReadString(sectionId, keyStoreCode, QString());
    // No value means the stored text did not open. The password then becomes empty and the flag
    // records why, so this case can be told from a password that is really empty.
    const std::optional<QString> password =
        passwordProtector().unprotect(ini.ReadString(sectionId, keyUploadPassword, QString()));
    FUploadPassword = password.value_or(QString());
    FUploadPasswordUnreadable = !password;
    FStartHour = ini.ReadInteger(sectionId, keyStartHour, 0);
    FCompanyName = ini.ReadString(sectionId, keyCompanyName, QString());
    FStoreName = ini.ReadString(sectionId, keyStoreName, QString());
    FAutoStart = ini.ReadBool(sectionId, keyAutoStart, false);
    FDelayStart = ini.ReadBool(sectionId, keyDelayStart, false);
    FDelaySeconds = ini.ReadInteger(sectionId, keyDelaySeconds, defaultDelaySeconds);
    FPollingInterval = ini.ReadInteger(sectionId, keyPollingInterval, defaultPollingInterval);
    // Past the oldest day a cycle may start at, a day is never sent again.
    FResendDays = std::clamp(ini.ReadInteger(sectionId, keyResendDays, 0), 0, MaxResendDays);
    FCloseToTray = ini.ReadBool(sectionId, keyCloseToTray, false);
    // A time-out of no length would leave a statement waiting on a silent server for good.
    FQueryTimeout =
        ini.ReadInteger(sectionId, keyQueryTimeout, TDBISAMSession::DefaultQueryTimeout);
    if (FQueryTimeout <= 0)
        FQueryTimeout = TDBISAMSession::DefaultQueryTimeout;
    // Without this the value would stay in the field and the session would keep its previous
    // time-out.
    sesAppSession.setQueryTimeout(FQueryTimeout);
    FServerURL = ini.ReadString(sectionWeb, keyURL, defaultServerURL());
    FCAFile = ini.ReadString(sectionWeb, keyCAFile, QString());
    FMetricsFile = ini.ReadString(sectionId, keyMetricsFile, QString());
    return true;
}

// Polling interval, close to tray, query time-out, metrics file and the "web" values are not
// written here, so a change made through setPollingInterval or setServerURL does not reach the
// file by this route.
bool ThvnDataServices::SaveLocalSettings() {
    TIniFile ini(settingsFilePath());
    ini.WriteString(sectionId, keyCompanyCode, FCompanyCode);
    ini.WriteString(sectionId, keyStoreCode, FStoreCode);
    // The field holds the password in plain form; it is protected on the way out, the counterpart
    // of unprotect in LoadLocalSettings.
    ini.WriteString(sectionId, keyUploadPassword, passwordProtector().protect(FUploadPassword));
    ini.WriteInteger(sectionId, keyStartHour, FStartHour);
    ini.WriteString(sectionId, keyCompanyName, FCompanyName);
    ini.WriteString(sectionId, keyStoreName, FStoreName);
    ini.WriteBool(sectionId, keyAutoStart, FAutoStart);
    ini.WriteBool(sectionId, keyDelayStart, FDelayStart);
    ini.WriteInteger(sectionId, keyDelaySeconds, FDelaySeconds);
    // A file that never held "Resend Days" gets it once it is other than 0.
    if (FResendDays != 0 || !ini.ReadString(sectionId, keyResendDays, QString()).isEmpty())
        ini.WriteInteger(sectionId, keyResendDays, FResendDays);
    ini.UpdateFile();
    return true;
}

// Builds a new protector for each use. Its notice callback captures this, so the protector must
// not outlive the service; both callers use it as a temporary.
TPasswordProtector ThvnDataServices::passwordProtector() {
    return TPasswordProtector(TPasswordProtector::defaultKeyFilePath(),
                              [this](const QString& sNotice) { AddToLog(sNotice, false); });
}

// The default given while loading does not cover a field that is empty before the first load or
// after setServerURL with an empty text.
QString ThvnDataServices::ServerURL() const {
    return FServerURL.isEmpty() ? defaultServerURL() : FServerURL;
}

// Drops any current session first, so a retry starts from a closed one, and clears the address and
// failure texts of the previous attempt. After a failure FServerName still holds the earlier
// server's name, while the address is empty. DatabaseSystem is not connected here.
bool ThvnDataServices::OpenDataConnection(bool /*boStartUp*/) {
    sesAppSession.setActive(false);
    FServerAddress.clear();
    QString chosenName;
    QString resultText;
    bool isLocalServer = false;
    FConnectResultText.clear();
    FConnectCause.clear();
    if (!ConnectToDataServer(QStringLiteral("HVN"), false, chosenName, sesAppSession, isLocalServer,
                             resultText, false, FConnectCause)) {
        FConnectResultText = resultText;
        return false;
    }
    // With no chosen name, the result text serves as the server name: an empty chosenName and a
    // resultText of "POS1" give "POS1".
    FServerName = chosenName.isEmpty() ? resultText : chosenName;
    FServerAddress = sesAppSession.RemoteAddress();
    // The database comes before the table, which belongs to it by name; the option accessors need
    // that table open.
    DatabaseApp.setConnected(true);
    tblProgramOptions.open();
    return true;
}

// Goes in the reverse order of opening, databases before the session they run over. The server
// name and address keep their last values.
void ThvnDataServices::CloseDataConnection() {
    DatabaseApp.setConnected(false);
    DatabaseSystem.setConnected(false);
    sesAppSession.setActive(false);
}

// This and the accessors below pass straight to FProgramOptions, which is built on
// tblProgramOptions. Only the boolean getter lets the caller supply a default.
bool ThvnDataServices::GetAppOptionBoolean(const QString& sPropertyName, bool boDefault) {
    return FProgramOptions.GetAppOptionBoolean(sPropertyName, boDefault);
}

void ThvnDataServices::SetAppOptionBoolean(const QString& sPropertyName, bool boValue) {
    FProgramOptions.SetAppOptionBoolean(sPropertyName, boValue);
}

QString ThvnDataServices::GetAppOptionString(const QString& sPropertyName) {
    return FProgramOptions.GetAppOptionString(sPropertyName);
}

void ThvnDataServices::SetAppOptionString(const QString& sPropertyName, const QString& sValue) {
    FProgramOptions.SetAppOptionString(sPropertyName, sValue);
}

qint32 ThvnDataServices::GetAppOptionInteger(const QString& sPropertyName) {
    return FProgramOptions.GetAppOptionInteger(sPropertyName);
}

void ThvnDataServices::SetAppOptionInteger(const QString& sPropertyName, qint32 nValue) {
    FProgramOptions.SetAppOptionInteger(sPropertyName, nValue);
}

Currency ThvnDataServices::GetAppOptionCurrency(const QString& sPropertyName) {
    return FProgramOptions.GetAppOptionCurrency(sPropertyName);
}

void ThvnDataServices::SetAppOptionCurrency(const QString& sPropertyName, Currency nValue) {
    FProgramOptions.SetAppOptionCurrency(sPropertyName, nValue);
}

TDateTime ThvnDataServices::GetAppOptionDateTime(const QString& sPropertyName) {
    return FProgramOptions.GetAppOptionDateTime(sPropertyName);
}

void ThvnDataServices::SetAppOptionDateTime(const QString& sPropertyName, TDateTime nValue) {
    FProgramOptions.SetAppOptionDateTime(sPropertyName, nValue);
}

bool ThvnDataServices::DoesPropertyExist(const QString& sPropertyName) {
    return FProgramOptions.DoesPropertyExist(sPropertyName);
}
