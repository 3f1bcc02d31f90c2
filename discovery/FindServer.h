#pragma once

#include "ConnectToDataServer.h"
#include "ServerSelection.h"

#include <QDialog>
#include <QString>

class QEventLoop;

class DiscoverySearch;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class WaitTimer;

// The discovery dialog: shows the search and asks the user to choose among the servers or
// to type an address. The choice itself (remembered server, evaluation of the answers,
// unregistration) is TServerSelection's; the dialog is its prompt.
class TformFindDatabaseServer : public QDialog, public IServerPrompt {
    Q_OBJECT
public:
    explicit TformFindDatabaseServer(QWidget* parent = nullptr);
    ~TformFindDatabaseServer() override;

    void RunDiscovery(const QString& AppCode, bool SetupMode, QString& ChosenName,
                      QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                      bool DetectOnly, QString& ChosenAddress);

    bool SearchAndChoose(TServerSelection& selection) override;
    bool ConfirmChangeOfServer(const QString& sRemembered, const QString& sNew) override;
    void Warn(const QString& sText) override;
    bool ListWasShown() const override;
    std::optional<bool> DoNotClearOthers() const override;
    std::optional<bool> SaveAsDefault() const override;

    void StartListening();
    void StopListening();
    void StartSearch();
    void UDPListenUDPRead(const QByteArray& AData, const QString& sPeerAddress);
    void UDPSendUDPException(const QString& sError);

    bool EvaluateResponses();
    void ShowPage(int nPage);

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

    int serverIndex() const { return FSelection.serverIndex(); }
    const ServerEntryList& serverList() const { return FSelection.serverList(); }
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
    void setComputerIPVisible(bool boVisible);
    void fitHeightToTexts();
    void setServerIndex(int nIndex) { FSelection.setServerIndex(nIndex); }
    // One list row per entry, the chosen one current.
    void fillServerRows();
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
    // How long the search waits for answers.
    QLabel* labWaitTime = nullptr;
    QProgressBar* ProgressBarRetry = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnStopSearching = nullptr;
    QLabel* labMessage1 = nullptr;
    QLabel* labMessage2 = nullptr;
    QListWidget* lbServers = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnSearchAgain = nullptr;
    QPushButton* btnAbort = nullptr;
    // On the not-found page: shows the field for the server's address and puts the focus in
    // it, as a double click on the headline does.
    QPushButton* btnTypeAddress = nullptr;
    QCheckBox* ckDoNotClear = nullptr;
    QCheckBox* ckSaveDefault = nullptr;
    QLineEdit* edComputerIP = nullptr;
    QLabel* Label5 = nullptr;
    WaitTimer* TimerClose = nullptr;
    // The UDP endpoints "UDPListen" and "UDPSend".
    DiscoverySearch* FSearch = nullptr;

    bool FMessageVisible = false;
    bool FAbort = false;
    // While the first attempt runs unseen: its loop, which ShowPage ends to show the dialog.
    QEventLoop* FUnseenLoop = nullptr;
    bool FFinished = false;
    TServerSelection FSelection;
};

// FindDataServer with the discovery dialog as the prompt.
void FindDataServerWithDialog(const QString& AppCode, bool SetupMode, QString& ChosenName,
                              QString& ChosenVersion, int& ChosenMainPort, int& ChosenAdminPort,
                              bool DetectOnly, QString& ChosenAddress);

// Makes FindDataServer (and so ConnectToDataServer) ask through the dialog; a program with
// a window calls it once.
void useDiscoveryDialog();
