/*
 * Finds a data server for an application and opens a session on it. ConnectToDataServer closes the
 * session, lets FindDataServer choose a server, hands the address to SetUpRemoteSession and then
 * activates the session. Errors raised on that path come back as false with a message and a cause.
 * The log target and the finder are shared by the whole process, and the pending server address
 * held by TServerSelection is remembered only once the session has opened.
 */
#include "ConnectToDataServer.h"

#include "CauseText.h"
#include "DBISAMError.h"
#include "DBISAMSession.h"
#include "Exception.h"
#include "RememberedServerFile.h"
#include "RemoteCredentials.h"
#include "ServerSelection.h"
#include "Workstation.h"

#include <QCoreApplication>

namespace {

// A static inside a function is built at its first use, so a log can be set even while other
// global objects are still being initialized.
std::function<void(const QString&)>& logTarget() {
    static std::function<void(const QString&)> target;
    return target;
}

// While this is null, FindDataServer runs its own discovery.
TFindDataServer gFinder = nullptr;

// A login the server refused for its password: which key of which file holds the password the
// program gave. Empty for any other error.
QString loginRefusal(const Exception& error, const QString& AppCode,
                     const TDBISAMSession& Session) {
    // The pointer form of the cast yields null for other exceptions instead of throwing, so they
    // simply give an empty text.
    const auto* engineError = dynamic_cast<const EDBISAMEngineError*>(&error);
    if (!engineError || engineError->sqlState() != QLatin1String(SqlStateInvalidPassword))
        return {};
    QString file;
    try {
        // This runs while another error is being handled. If the path cannot be determined, the
        // refusal is still reported, with the remembered server file named instead.
        file = RemoteCredentials::filePath(AppCode);
    } catch (const Exception&) {
        file = RememberedServerFile::fileName(AppCode);
    }
    return CauseText::loginRefused(
        QStringLiteral("%1:%2").arg(Session.RemoteAddress()).arg(Session.RemotePort()),
        Session.RemoteUser(), QString::fromLatin1(RemoteCredentials::LoginPasswordKey), file);
}

} // namespace

// An empty function turns logging off, since discoveryLog tests the target before calling it.
void setDiscoveryLog(std::function<void(const QString&)> log) {
    logTarget() = std::move(log);
}

void discoveryLog(const QString& sText) {
    if (logTarget())
        logTarget()(sText);
}

void setFindDataServer(TFindDataServer finder) {
    gFinder = finder;
}

// Sets the finder aside for the object's lifetime, so discovery runs with TLoggingServerPrompt.
// Nested objects restore correctly in reverse order; a finder set in between is lost when the
// destructor puts the saved one back.
TUnattendedServerChoice::TUnattendedServerChoice() : FSaved(gFinder) {
    gFinder = nullptr;
}

TUnattendedServerChoice::~TUnattendedServerChoice() {
    gFinder = FSaved;
}

// The choice comes back through the reference parameters. ConnectToDataServer takes an empty
// ChosenAddress to mean that no server was selected.
void FindDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                    QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                    bool DetectOnly, QString& ChosenAddress) {
    if (gFinder) {
        gFinder(AppCode, SetupMode, ChosenName, ChosenVersion, ChosenMainPort, ChosenAdminPort,
                DetectOnly, ChosenAddress);
        return;
    }
    TServerSelection selection;
    selection.configure(AppCode, SetupMode, DetectOnly);
    TLoggingServerPrompt prompt;
    selection.RunDiscovery(prompt, ChosenName, ChosenVersion, ChosenMainPort, ChosenAdminPort,
                           ChosenAddress);
}

// Only fills in the settings; the caller activates the session. Outside setup the user derives
// from the application code: "ABC" logs in as "ABC User".
void SetUpRemoteSession(TDBISAMSession& Session, const QString& AppCode, bool SetupMode,
                        const QString& sAddress, int nMainPort) {
    const QString user = SetupMode ? QStringLiteral("SUser") : AppCode + QStringLiteral(" User");
    const RemoteCredentials credentials = RemoteCredentials::read(AppCode);
    Session.setRemoteAddress(sAddress);
    Session.setRemoteEncryption(false);
    Session.setRemoteEncryptionPassword(credentials.encryptionPassword);
    Session.setRemoteUser(user);
    Session.setRemotePassword(credentials.loginPassword);
    Session.setSessionType(stRemote);
    Session.setRemotePing(true);
    Session.setRemotePort(nMainPort);
    // A name the caller has already given the session is kept.
    if (Session.SessionName().isEmpty())
        Session.setSessionName(QStringLiteral("AppSession"));
    Session.setKeepConnections(true);
}

bool ConnectToDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                         TDBISAMSession& Session, bool& IsLocalServer, QString& ResultText,
                         bool DetectOnly) {
    QString cause;
    return ConnectToDataServer(AppCode, SetupMode, ChosenName, Session, IsLocalServer, ResultText,
                               DetectOnly, cause);
}

// IsLocalServer is written only after a server was chosen, so read it only when the result is
// true. On failure ResultText holds the message and Cause the explanation, if one is found.
bool ConnectToDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                         TDBISAMSession& Session, bool& IsLocalServer, QString& ResultText,
                         bool DetectOnly, QString& Cause) {
    Cause.clear();
    QString address;
    QString version;
    int mainPort = 0;
    int adminPort = 0;
    Session.setActive(false);
    ResultText.clear();
    // Drops an address left pending by an earlier attempt, so that this one cannot remember it by
    // mistake.
    TServerSelection::ForgetPendingServerIP();
    try {
        FindDataServer(AppCode, SetupMode, ChosenName, version, mainPort, adminPort, DetectOnly,
                       address);
        if (address.isEmpty()) {
            TServerSelection::ForgetPendingServerIP();
            ResultText = CauseText::noServerSelected();
            Cause = ResultText;
            return false;
        }
        IsLocalServer = ChosenName == GetWorkstationName() ||
                        ChosenName.startsWith(QLatin1String("127")) ||
                        ChosenName == QLatin1String("LocalHost");
        SetUpRemoteSession(Session, AppCode, SetupMode, address, mainPort);
        Session.setActive(true);
        // An error raised by the activation skips this line, so an address that failed is never
        // remembered.
        TServerSelection::RememberPendingServerIP();
        ResultText =
            QCoreApplication::translate("ConnectToDataServer", "Connected to %1").arg(ChosenName);
        return true;
    } catch (const Exception& error) {
        TServerSelection::ForgetPendingServerIP();
        ResultText = error.message();
        // The first explanation that is not empty wins, from the most specific to the error's own
        // cause. The refusal text reads address, port and user from the session, which
        // SetUpRemoteSession has filled in before a login can be refused.
        Cause = loginRefusal(error, AppCode, Session);
        if (Cause.isEmpty())
            Cause = CauseText::pointOfSaleProblem(error.message());
        if (Cause.isEmpty())
            Cause = error.cause();
        return false;
    }
}
