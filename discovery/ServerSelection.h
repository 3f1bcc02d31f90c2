#pragma once

#include "ResponseCollector.h"
#include "TraceLog.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TServerSelection;

// A server chosen by hand (the set-up from a terminal), as the remembered-server file keeps
// it: a server that answered the search, a typed address or the server on this computer.
struct TChosenServer {
    enum class Kind { Found, Typed, Local };
    Kind kind = Kind::Found;
    // Found: the server's name; Typed: the address; Local: 127.0.0.1.
    QString name;
    QString address;
    int mainPort = 0;
};

// What the server selection asks of whoever stands in front of it: the discovery dialog
// asks a person; without a window the questions are answered by rules and logged.
class IServerPrompt {
public:
    virtual ~IServerPrompt() = default;

    // Searches for servers and lets the user choose among the answers or type an address,
    // until a server is chosen (selection.serverIndex() >= 0 or a typed address) or the
    // search is given up. False when it was given up (aborted).
    virtual bool SearchAndChoose(TServerSelection& selection) = 0;
    // The change-of-server question (changeOfServerQuestion); true to connect to the new
    // server.
    virtual bool ConfirmChangeOfServer(const QString& sRemembered, const QString& sNew) = 0;
    // A warning that does not stop the choice (a failed unregistration).
    virtual void Warn(const QString& sText) = 0;
    // True when the list of servers was put before the user.
    virtual bool ListWasShown() const = 0;
    // The two choices of the list page when the user saw them, else nothing: "Do not clear
    // other servers" and "Save selected as the default".
    virtual std::optional<bool> DoNotClearOthers() const = 0;
    virtual std::optional<bool> SaveAsDefault() const = 0;
};

// The choice of the database server, apart from any window: the remembered-server file
// (default, last, typed and local server), the answers of a search and how they are
// judged, the change of server and the unregistration of the servers not chosen.
class TServerSelection {
public:
    // How the answers of a search stand.
    enum class Evaluation { NotFound, Chosen, Choose };

    TServerSelection() = default;
    void configure(const QString& sAppCode, bool boSetupMode, bool boDetectOnly);

    // The whole choice; on return ChosenAddress is empty when no server was chosen.
    void RunDiscovery(IServerPrompt& prompt, QString& ChosenName, QString& ChosenVersion,
                      int& ChosenMainPort, int& ChosenAdminPort, QString& ChosenAddress);

    void LoadServerSettings();
    void SaveServerSettings(std::optional<bool> doNotClearOthers,
                            std::optional<bool> saveAsDefault);
    // Fills the chosen server's name, ports and version from entry nIndex, or from the
    // typed address when nIndex < 0; sAddress is empty when there is neither.
    void GetServerAddress(int nIndex, QString& sAddress);
    void ParseServerEntry(int nIndex, QString& sName, QString& sVersion, int& nMainPort,
                          int& nAdminPort, QString& sAddress) const;
    QString GetServerCaption(int nIndex) const { return FResponses.entries().caption(nIndex); }
    int FindLocalServerIndex() const;
    // One search attempt, as the program makes it without a window: the request, then the
    // answers until 10000 ms pass without one or 750 ms after the last. The answers are in
    // serverList(). Raises Exception when the request cannot be sent or the answer port
    // cannot be bound. False when the wait was abandoned (a stop): nothing is to be chosen.
    bool SearchOnce();
    // Makes every later connection take `server`: writes "ServerIP" (typed), "ServerName"
    // (found), "LocalServer" (local) and "LastServerName", and deletes the keys of the other
    // kinds, which would otherwise win over the choice.
    void RememberChoice(const TChosenServer& server);
    // Judges the answers: none, one chosen (the only one, the default, or in detect-only
    // mode this computer's), or a choice to make. Writes "No more responses" to the trace.
    Evaluation EvaluateResponses();
    // Asks the server at sAddress (main port mainPort()) to drop this application's data
    // connection; a failing call is a warning, a server that cannot be reached an error.
    void UnregisterApp(const QString& sAddress, IServerPrompt& prompt);
    static QString changeOfServerQuestion(const QString& sRemembered, const QString& sNew);

    // A typed address becomes "ServerIP" only once a session to it has opened: saving the
    // choice leaves it pending, and ConnectToDataServer writes it after connecting or
    // forgets it when the connection fails.
    static void RememberPendingServerIP();
    static void ForgetPendingServerIP();

    // The person at the screen gave up the last choice ("Abort Connection", or "No" to the
    // change of server): the caller is not to try again by itself.
    static bool UserGaveUp();
    static void NoteUserGaveUp();

    // The trace file "SDTraceLog.txt" of the discovery data folder.
    void AddTrace(const QString& sText) { FTraceLog.AddTrace(sText); }
    void SaveTrace();
    QString dataFolder() const;
    QString rememberedServerFilePath() const;

    // A new search: no answers, no index.
    void startAttempt() { FResponses.startAttempt(); }
    ResponseCollector& responses() { return FResponses; }
    const ServerEntryList& serverList() const { return FResponses.entries(); }
    int serverIndex() const { return FResponses.serverIndex(); }
    void setServerIndex(int nIndex) { FResponses.setServerIndex(nIndex); }
    // The address typed by the user or read from "ServerIP" / "LocalServer".
    const QString& typedAddress() const { return FTypedAddress; }
    void setTypedAddress(const QString& sAddress) { FTypedAddress = sAddress; }

    const QString& appCode() const { return FAppCode; }
    bool setupMode() const { return FSetupMode; }
    bool detectOnly() const { return FDetectOnly; }
    const QString& serverName() const { return FServerName; }
    int mainPort() const { return FMainPort; }
    bool clearAppRegistries() const { return FClearAppRegistries; }
    const QString& defaultServer() const { return FResponses.defaultServer(); }
    const QString& lastServerName() const { return FLastServerName; }

private:
    QString FAppCode;
    bool FSetupMode = false;
    bool FDetectOnly = false;
    int FMainPort = 0;
    int FAdminPort = 0;
    QString FServerName;
    QString FServerVersion;
    QString FLastServerName;
    QString FTypedAddress;
    bool FClearAppRegistries = false;
    ResponseCollector FResponses;
    TraceLog FTraceLog;
};

// Without a window: one search attempt, then the rules. One answer, or the remembered
// default among several, is taken; several answers without a default are logged with how
// to choose one, and nothing is taken; a change of server is logged and accepted.
class TLoggingServerPrompt : public IServerPrompt {
public:
    bool SearchAndChoose(TServerSelection& selection) override;
    bool ConfirmChangeOfServer(const QString& sRemembered, const QString& sNew) override;
    void Warn(const QString& sText) override;
    bool ListWasShown() const override { return false; }
    std::optional<bool> DoNotClearOthers() const override { return std::nullopt; }
    std::optional<bool> SaveAsDefault() const override { return std::nullopt; }
};
