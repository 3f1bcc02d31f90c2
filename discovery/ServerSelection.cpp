/*
 * Settles which database server to use: a remembered typed address is taken directly, otherwise a
 * prompt has the network searched. RunDiscovery drives the run: LoadServerSettings fills the
 * members, the prompt calls back into SearchOnce and EvaluateResponses, GetServerAddress turns the
 * chosen index or typed address into name, ports and address, and SaveServerSettings records the
 * choice. An empty ChosenAddress tells the caller that no server was taken. A typed address waits
 * in a file-wide variable until RememberPendingServerIP writes it. TLoggingServerPrompt is a
 * prompt that answers by itself and logs what it finds.
 */
#include "ServerSelection.h"

#include "CauseText.h"
#include "ConnectToDataServer.h"
#include "DBISAMSession.h"
#include "DataFolder.h"
#include "DiscoveryProtocol.h"
#include "DiscoverySearch.h"
#include "Exception.h"
#include "LocalWait.h"
#include "RememberedServerFile.h"
#include "RemoteCredentials.h"
#include "WaitTimer.h"
#include "Workstation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

namespace {

const QString kLocalHost = QStringLiteral("LocalHost");
const QString kLoopbackPrefix = QStringLiteral("127");
// A server of this name (compared in upper case) keeps its registrations when another
// server is chosen: the vendor's support server.
const QString kReservedServerName = QStringLiteral("HVNSUPPORT");

// The typed address of the last choice and the remembered-server file it belongs in, until
// the connection to it has opened.
struct PendingServerIP {
    QString filePath;
    QString address;
};
// One slot for the whole program, not one per selection object: a newer typed address replaces one
// still waiting.
PendingServerIP gPendingServerIP;
bool gUserGaveUp = false;

} // namespace

// Call it before RunDiscovery, as the file path and the broadcast request are built from the code.
// The collector gets its own copy of the setup flag because it tests the flag for each answer.
void TServerSelection::configure(const QString& sAppCode, bool boSetupMode, bool boDetectOnly) {
    FAppCode = sAppCode;
    FSetupMode = boSetupMode;
    FDetectOnly = boDetectOnly;
    FResponses.setSetupMode(boSetupMode);
}

QString TServerSelection::dataFolder() const {
    return discoveryDataFolder(FAppCode);
}

QString TServerSelection::rememberedServerFilePath() const {
    return dataFolder() + u'/' + RememberedServerFile::fileName(FAppCode);
}

void TServerSelection::SaveTrace() {
    FTraceLog.SaveTrace(dataFolder() + QStringLiteral("/SDTraceLog.txt"));
}

void TServerSelection::RunDiscovery(IServerPrompt& prompt, QString& ChosenName,
                                    QString& ChosenVersion, int& ChosenMainPort,
                                    int& ChosenAdminPort, QString& ChosenAddress) {
    // Cleared at the start so that UserGaveUp speaks of this run and not of an earlier one.
    gUserGaveUp = false;
    FServerVersion.clear();
    LoadServerSettings();
    // With no entry chosen, GetServerAddress falls through to the typed address when the search
    // below is skipped.
    setServerIndex(-1);
    if (ChosenName == kLocalHost || FServerName == kLocalHost) {
        FTypedAddress = QStringLiteral("127.0.0.1");
        FServerName = kLocalHost;
    }
    // A typed address, remembered or set for the local host, spares the search altogether; the
    // prompt is asked only without one.
    if (FTypedAddress.isEmpty() && !prompt.SearchAndChoose(*this)) {
        ChosenAddress.clear();
        return;
    }
    GetServerAddress(serverIndex(), ChosenAddress);
    ChosenMainPort = FMainPort;
    ChosenAdminPort = FAdminPort;
    ChosenVersion = FServerVersion;
    ChosenName = FServerName;
    // Detection reports the server but writes nothing to the remembered-server file and
    // unregisters nothing.
    if (FDetectOnly)
        return;
    // The new name goes to the file here, yet the comparison below still sees the old one, since
    // FLastServerName and defaultServer() hold what LoadServerSettings read.
    SaveServerSettings(prompt.DoNotClearOthers(), prompt.SaveAsDefault());
    if (FSetupMode)
        return;
    // The default server outranks the last one used. With neither, as on a first run, there is
    // nothing to confirm.
    const QString remembered = defaultServer().isEmpty() ? FLastServerName : defaultServer();
    if (remembered.isEmpty())
        return;
    if (remembered != FServerName && !prompt.ConfirmChangeOfServer(remembered, FServerName)) {
        ChosenAddress.clear();
        return;
    }
    // Other servers are cleared only when the user picked from a list of at least two; a typed
    // address leaves the index below 0.
    if (!prompt.ListWasShown() || serverList().count() < 2 || serverIndex() < 0)
        return;
    // The user has just said whether the other servers are to be cleared.
    const bool clearOthers =
        prompt.DoNotClearOthers() ? !*prompt.DoNotClearOthers() : FClearAppRegistries;
    // With three entries and entry 1 chosen, the loop visits 0 and 2.
    const int chosen = serverIndex();
    for (int i = 0; i < serverList().count(); ++i) {
        if (i == chosen)
            continue;
        QString address;
        // Overwrites FServerName and FMainPort with those of entry i, which the name test and
        // UnregisterApp below rely on. The caller's outputs were copied earlier and keep the
        // chosen server.
        GetServerAddress(i, address);
        if (FServerName.toUpper() != kReservedServerName && clearOthers && !address.isEmpty())
            UnregisterApp(address, prompt);
    }
}

QString TServerSelection::changeOfServerQuestion(const QString& sRemembered, const QString& sNew) {
    return QCoreApplication::translate(
               "ServerSelection",
               "Normally this application should connect to server \"%1\" which is not found\n"
               "(or was not selected). A new server called \"%2\" is found (or was selected).\n\n"
               "IF you have changed the data server and this is expected then select \"Yes\". If "
               "this is not expected then answer \"No\".\r\n\r\n"
               "Do you want to connect to the new server?")
        .arg(sRemembered, sNew);
}

void TServerSelection::LoadServerSettings() {
    FClearAppRegistries = false;
    FLastServerName.clear();
    FResponses.setDefaultServer(QString());
    FTypedAddress.clear();
    // Without a code there is no file to read, so the cleared values above stand.
    if (FAppCode.isEmpty())
        return;
    const RememberedServerFile file(rememberedServerFilePath());
    const bool localServer = file.integer("LocalServer", 0) == 1;
    // Setup mode ignores the remembered names and address. It takes this computer's name as the
    // default server, so an answer containing that name can be preselected.
    if (FSetupMode) {
        FClearAppRegistries = false;
        FResponses.setDefaultServer(GetWorkstationName());
    } else {
        FClearAppRegistries = file.boolean("ClearAppRegistries", true);
        FResponses.setDefaultServer(file.text("ServerName"));
        FLastServerName = file.text("LastServerName");
        FTypedAddress = file.text("ServerIP");
    }
    // Comes last so that a LocalServer of 1 overrides a remembered ServerIP, in setup mode too.
    if (localServer) {
        FTypedAddress = QStringLiteral("127.0.0.1");
        FServerName = kLocalHost;
    }
}

// An empty optional means that the user was not asked, and the matching key stays as it is.
void TServerSelection::SaveServerSettings(std::optional<bool> doNotClearOthers,
                                          std::optional<bool> saveAsDefault) {
    if (FSetupMode)
        return;
    RememberedServerFile file(rememberedServerFilePath());
    if (!FTypedAddress.isEmpty() && !FServerName.startsWith(kLoopbackPrefix))
        gPendingServerIP = {rememberedServerFilePath(), FTypedAddress};
    if (!FServerName.isEmpty())
        file.writeText("LastServerName", FServerName);
    if (doNotClearOthers) {
        // Only the refusal is stored: LoadServerSettings reads a missing key as true, so deleting
        // it turns clearing back on.
        if (*doNotClearOthers)
            file.writeBoolean("ClearAppRegistries", false);
        else
            file.deleteKey("ClearAppRegistries");
    }
    if (saveAsDefault) {
        if (!*saveAsDefault)
            file.deleteKey("ServerName");
        else if (!FServerName.isEmpty())
            file.writeText("ServerName", FServerName);
    }
}

void TServerSelection::RememberPendingServerIP() {
    // Empties the slot before writing, so a second call finds nothing and one choice is written at
    // most once.
    const PendingServerIP pending = std::exchange(gPendingServerIP, {});
    if (pending.address.isEmpty())
        return;
    RememberedServerFile file(pending.filePath);
    // Each writeText saves the file, so an unchanged address is not written again.
    if (file.text("ServerIP") != pending.address)
        file.writeText("ServerIP", pending.address);
}

bool TServerSelection::UserGaveUp() {
    return gUserGaveUp;
}

void TServerSelection::NoteUserGaveUp() {
    gUserGaveUp = true;
}

void TServerSelection::ForgetPendingServerIP() {
    gPendingServerIP = {};
}

void TServerSelection::ParseServerEntry(int nIndex, QString& sName, QString& sVersion,
                                        int& nMainPort, int& nAdminPort, QString& sAddress) const {
    FResponses.entries().ParseServerEntry(nIndex, sName, sVersion, nMainPort, nAdminPort, sAddress);
}

// Sets the name and port members as well as sAddress, so its last call decides which server those
// members describe. An entry index takes precedence over a typed address; with neither, sAddress
// comes back empty.
void TServerSelection::GetServerAddress(int nIndex, QString& sAddress) {
    if (nIndex >= 0) {
        ParseServerEntry(nIndex, FServerName, FServerVersion, FMainPort, FAdminPort, sAddress);
    } else if (!FTypedAddress.isEmpty()) {
        sAddress = FTypedAddress;
        FServerName = sAddress;
        FMainPort = DiscoveryProtocol::kTypedMainPort;
        FAdminPort = DiscoveryProtocol::kTypedAdminPort;
    } else {
        sAddress.clear();
    }
}

// Takes the first entry with a loopback address or this computer's name. Without one it falls back
// to entry 0, and to -1 only for an empty list.
int TServerSelection::FindLocalServerIndex() const {
    const QString workstation = GetWorkstationName();
    for (int i = 0; i < serverList().count(); ++i) {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        ParseServerEntry(i, name, version, mainPort, adminPort, address);
        if (address.startsWith(kLoopbackPrefix) || name == workstation)
            return i;
    }
    return serverList().isEmpty() ? -1 : 0;
}

// Ends an attempt: the trace is saved first, so it is there even when nothing was found. Call it
// after SearchOnce has filled the list.
TServerSelection::Evaluation TServerSelection::EvaluateResponses() {
    AddTrace(QStringLiteral("No more responses"));
    AddTrace(QString());
    SaveTrace();
    if (serverList().isEmpty())
        return Evaluation::NotFound;
    // Detection never asks the user: it prefers a server on this computer and otherwise takes the
    // first entry.
    if (FDetectOnly) {
        setServerIndex(std::max(FindLocalServerIndex(), 0));
        return Evaluation::Chosen;
    }
    if (serverList().count() == 1) {
        setServerIndex(0);
        return Evaluation::Chosen;
    }
    // With several servers the index is already set if the collector matched the default server; a
    // negative index leaves the choice to the prompt.
    return serverIndex() >= 0 ? Evaluation::Chosen : Evaluation::Choose;
}

// Calls the remote procedure UnRegApp on the server at sAddress with the application code as its
// parameter. An Exception from that call becomes a warning, so the loop in RunDiscovery goes on to
// the next server.
void TServerSelection::UnregisterApp(const QString& sAddress, IServerPrompt& prompt) {
    const RemoteCredentials credentials = RemoteCredentials::read(FAppCode);
    TDBISAMSession session;
    session.setRemoteAddress(sAddress);
    session.setRemoteEncryption(false);
    session.setRemoteEncryptionPassword(credentials.encryptionPassword);
    session.setRemoteUser(QStringLiteral("SUser"));
    session.setRemotePassword(credentials.loginPassword);
    session.setRemotePing(false);
    // The port of the entry GetServerAddress read last, so that call must come first and for the
    // same server.
    session.setRemotePort(FMainPort);
    session.setSessionName(QStringLiteral("UnRegAppSession"));
    session.setSessionType(stRemote);
    session.setActive(true);
    session.RemoteParams().CreateParam(ftString, QStringLiteral("Code")).setAsString(FAppCode);
    try {
        session.CallRemoteProcedure(QStringLiteral("UnRegApp"));
    } catch (const Exception& error) {
        prompt.Warn(error.message());
    }
    session.setActive(false);
}

// Runs one broadcast attempt and blocks in a local event loop until the answers stop coming. False
// means that the wait ended in some way other than Finished, and the caller should then not
// evaluate the list.
bool TServerSelection::SearchOnce() {
    DiscoverySearch search;
    QEventLoop loop;
    WaitTimer wait;
    QObject::connect(&wait, &WaitTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&search, &DiscoverySearch::datagramReceived,
                     [&](const QByteArray& data, const QString& peer) {
                         // Each datagram restarts the wait, so the timer ends the loop only after
                         // a full interval of silence. The first answer switches the interval from
                         // kRequestWaitMs to kAnswerWaitMs; other datagrams restart it unchanged.
                         wait.stop();
                         const ResponseCollector::Outcome outcome =
                             FResponses.handleDatagram(data, peer);
                         for (const QString& line : outcome.traceLines)
                             AddTrace(line);
                         if (outcome.isAnswer)
                             wait.setInterval(DiscoveryProtocol::kAnswerWaitMs);
                         wait.start();
                     });
    startAttempt();
    // Listening starts before the request goes out, so that a quick answer is not missed.
    search.StartListening();
    search.SendRequest(FAppCode);
    AddTrace(QStringLiteral("Broadcast sent"));
    wait.setInterval(DiscoveryProtocol::kRequestWaitMs);
    wait.start();
    const LocalWait::Result waited = LocalWait::exec(loop);
    search.StopListening();
    return waited == LocalWait::Result::Finished;
}

// Makes the file agree with one explicit choice. A Found server sets ServerName and removes
// ServerIP and LocalServer; a Typed one sets ServerIP and removes the other two; a Local one sets
// LocalServer and removes both of the others.
void TServerSelection::RememberChoice(const TChosenServer& server) {
    RememberedServerFile file(rememberedServerFilePath());
    const auto writeOrDelete = [&file](const char* sKey, const QString& sValue) {
        if (sValue.isEmpty())
            file.deleteKey(sKey);
        else if (file.text(sKey) != sValue)
            file.writeText(sKey, sValue);
    };
    // Each key that would make a later connection take another server goes.
    using Kind = TChosenServer::Kind;
    writeOrDelete("ServerIP", server.kind == Kind::Typed ? server.address : QString());
    writeOrDelete("ServerName", server.kind == Kind::Found ? server.name : QString());
    if (server.kind == Kind::Local)
        file.writeText("LocalServer", QStringLiteral("1"));
    else
        file.deleteKey("LocalServer");
    file.writeText("LastServerName", server.name);
}

// Returns true only when EvaluateResponses settled on a server by itself. On false RunDiscovery
// clears the address and stops.
bool TLoggingServerPrompt::SearchAndChoose(TServerSelection& selection) {
    if (!selection.SearchOnce())
        return false;

    switch (selection.EvaluateResponses()) {
    case TServerSelection::Evaluation::Chosen:
        return true;
    case TServerSelection::Evaluation::NotFound:
        discoveryLog(QCoreApplication::translate(
            "ServerSelection", "A Database Server cannot be found on this network."));
        return false;
    case TServerSelection::Evaluation::Choose:
        break;
    }
    // Nobody can pick from a list here, so the servers are logged by caption and the final message
    // gives their names and the remembered-server file's path.
    QStringList names;
    for (int i = 0; i < selection.serverList().count(); ++i) {
        QString name, version, address;
        int mainPort = 0;
        int adminPort = 0;
        selection.ParseServerEntry(i, name, version, mainPort, adminPort, address);
        names << name;
        discoveryLog(QCoreApplication::translate("ServerSelection", "Database server found: %1")
                         .arg(selection.GetServerCaption(i)));
    }
    discoveryLog(CauseText::severalServersUnchosen(selection.rememberedServerFilePath(),
                                                   names.join(QStringLiteral(", "))));
    return false;
}

// Answers yes so that RunDiscovery goes on with the new server; the log line is the only notice of
// the change.
bool TLoggingServerPrompt::ConfirmChangeOfServer(const QString& sRemembered, const QString& sNew) {
    discoveryLog(QCoreApplication::translate(
                     "ServerSelection",
                     "The database server \"%1\" was not found; connecting to the new server "
                     "\"%2\".")
                     .arg(sRemembered, sNew));
    return true;
}

void TLoggingServerPrompt::Warn(const QString& sText) {
    discoveryLog(sText);
}
