#pragma once

#include "ResponseCollector.h"
#include "TraceLog.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QUdpSocket;
class QWidget;
class WaitTimer;

// The discovery dialog: finds the database servers by UDP, lets the user choose among
// them and remembers the choice. The protocol logic lives in ResponseCollector and
// ServerEntryList; the dialog runs the flow and shows it.
class TformFindDatabaseServer : public QDialog {
    Q_OBJECT
public:
    explicit TformFindDatabaseServer(QWidget* parent = nullptr);
    ~TformFindDatabaseServer() override;

    void RunDiscovery(const QString& AppCode, bool SetupMode, QString& ChosenName,
                      QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                      bool DetectOnly, QString& ChosenAddress);

    void StartListening();
    void StopListening();
    void StartSearch();
    void UDPListenUDPRead(const QByteArray& AData, const QString& sPeerAddress);
    void UDPSendUDPException(const QString& sError);
    void ParseServerEntry(int nIndex, QString& sName, QString& sVersion, int& nMainPort,
                          int& nAdminPort, QString& sAddress) const;
    void GetServerCaption(int nIndex, QString& sCaption) const;
    void GetServerAddress(int nIndex, QString& sAddress);
    void AddTrace(const QString& sText) { FTraceLog.AddTrace(sText); }
    void SaveTrace();
    void GetDataFolder(QString& sFolder) const;

    void LoadServerSettings();
    void SaveServerSettings();
    bool EvaluateResponses();
    void ShowPage(int nPage);
    int FindLocalServerIndex() const;
    // Asks the server at sAddress (main port FMainPort) to drop this application's data
    // connection: "UnRegApp" with "Code" = the application code, as "SUser".
    void UnregisterApp(const QString& sAddress);

    void FormCloseQuery(bool& CanClose);
    void TimerCloseTimer();
    void btnStopSearchingClick();
    void btnSearchAgainClick();
    void btnAbortClick();
    void btnCloseClick() { Close(); }
    void lbServersClick();
    void lbServersDblClick();
    void labMessage1DblClick();
    void layoutServerListClick();

    // Asks to close: FormCloseQuery decides.
    void Close();

    int serverIndex() const { return FResponses.serverIndex(); }
    const ServerEntryList& serverList() const { return FResponses.entries(); }
    bool messageVisible() const { return FMessageVisible; }
    const WaitTimer& timerClose() const { return *TimerClose; }

    static constexpr int kWidth = 459;
    static constexpr int kHeight = 260;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { Close(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void readDatagrams();
    void setComputerIPVisible(bool boVisible);
    void setServerIndex(int nIndex) { FResponses.setServerIndex(nIndex); }
    QString rememberedServerFilePath() const;
    // Runs an event handler; an error it raises is shown, as the application does for
    // errors of its event handlers, and the dialog goes on.
    template <typename Handler> void guarded(Handler handler);

    QFrame* Rectangle1 = nullptr;
    QStackedWidget* TabControl = nullptr;
    QWidget* tsSearching = nullptr;
    QWidget* tsServerList = nullptr;
    QWidget* layoutSearching = nullptr;
    QWidget* layoutServerList = nullptr;
    QLabel* labMessage = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBarRetry = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnStopSearching = nullptr;
    QLabel* labMessage1 = nullptr;
    QLabel* labMessage2 = nullptr;
    QListWidget* lbServers = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnSearchAgain = nullptr;
    QPushButton* btnAbort = nullptr;
    QCheckBox* ckDoNotClear = nullptr;
    QCheckBox* ckSaveDefault = nullptr;
    QLineEdit* edComputerIP = nullptr;
    QLabel* Label5 = nullptr;
    WaitTimer* TimerClose = nullptr;
    QUdpSocket* UDPListen = nullptr;
    QUdpSocket* UDPSend = nullptr;

    bool FSetupMode = false;
    bool FMessageVisible = false;
    QString FAppCode;
    int FMainPort = 0;
    int FAdminPort = 0;
    QString FServerName;
    QString FServerVersion;
    QString FLastServerName;
    bool FDetectOnly = false;
    bool FAbort = false;
    bool FClearAppRegistries = false;
    // The entry list, the chosen index, the default server and the response count.
    ResponseCollector FResponses;
    TraceLog FTraceLog;
    // True while the request is being written: an error then is raised, not reported.
    bool FSending = false;
};

class TDBISAMSession;

// Finds the database server (FindDataServer) and opens Session as a remote session to it.
// True when the session is open; otherwise ResultText says why. Errors of the program's
// base type never escape: they become ResultText.
bool ConnectToDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                         TDBISAMSession& Session, bool& IsLocalServer, QString& ResultText,
                         bool DetectOnly);

// Runs the discovery dialog for AppCode and returns the chosen server; ChosenAddress is
// empty when none was chosen. Errors of discovery or of the choice pass to the caller.
void FindDataServer(const QString& AppCode, bool SetupMode, QString& ChosenName,
                    QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                    bool DetectOnly, QString& ChosenAddress);
