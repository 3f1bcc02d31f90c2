#pragma once

#include <QString>
#include <functional>

// Where the discovery subsystem's own log lines go when no window asks the user (the
// program points it at the data service's log). Empty: dropped.
void setDiscoveryLog(std::function<void(const QString&)> log);
void discoveryLog(const QString& sText);

// How FindDataServer runs the choice: the discovery dialog when a window program installs
// it, else (nullptr) TLoggingServerPrompt.
using TFindDataServer = void (*)(const QString& AppCode, bool SetupMode, QString& ChosenName,
                                 QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                                 bool DetectOnly, QString& ChosenAddress);
void setFindDataServer(TFindDataServer finder);

// While it lives, FindDataServer chooses by the rules of TLoggingServerPrompt without asking,
// also in a program that has installed the discovery dialog: for connections that nobody
// started by hand.
class TUnattendedServerChoice {
public:
    TUnattendedServerChoice();
    ~TUnattendedServerChoice();
    TUnattendedServerChoice(const TUnattendedServerChoice&) = delete;
    TUnattendedServerChoice& operator=(const TUnattendedServerChoice&) = delete;

private:
    TFindDataServer FSaved;
};

// Finds the database server for AppCode and returns the chosen one; ChosenAddress is empty
// when none was chosen. Errors of discovery or of the choice pass to the caller.
void FindDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                    QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                    bool DetectOnly, QString& ChosenAddress);

class TDBISAMSession;

// Sets Session up as the remote session of AppCode to the server at sAddress (main port
// nMainPort), as ConnectToDataServer does before it opens it; the caller activates it.
void SetUpRemoteSession(TDBISAMSession& Session, const QString& AppCode, bool SetupMode,
                        const QString& sAddress, int nMainPort);

// Finds the database server (FindDataServer) and opens Session as a remote session to it.
// True when the session is open; otherwise ResultText says why. Errors of the program's
// base type never escape: they become ResultText.
bool ConnectToDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                         TDBISAMSession& Session, bool& IsLocalServer, QString& ResultText,
                         bool DetectOnly);
// The same; on failure Cause says why in a person's words (a refused login names the key and
// the file of its password), else it is ResultText.
bool ConnectToDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                         TDBISAMSession& Session, bool& IsLocalServer, QString& ResultText,
                         bool DetectOnly, QString& Cause);
