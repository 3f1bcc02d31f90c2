#pragma once

#include "DataSet.h"
#include "UploadEngine.h"

#include <QWidget>

class ActivityLogModel;
class ElidedLabel;
class TUploadProgressDisplay;
class UploaderTray;
class QAction;
class QDate;
class QDateTime;
class QCloseEvent;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

// The main window over the upload engine: Start/Stop, Settings, About and Exit, the status
// line with the cycle's progress, the countdown and the activity log of the last 500
// events. The polling and countdown timers are the engine's.
class TformMain : public QWidget {
    Q_OBJECT

public:
    explicit TformMain(QWidget* parent = nullptr);
    ~TformMain() override;

    void setStatus(const QString& text);
    QString status() const;

    void AddActivityLogItem(const QDateTime& nTime, const QString& sMessage, bool boStopServer);
    void TimerAutoStartTimer();
    void TimerPollingTimer();
    void actExitExecute();
    void actStartStopExecute();
    void actAboutExecute();
    void actSettingsExecute();
    void StartServer();
    void StopServer();
    void CancelAutoStart();
    void ShowCompanyAndStore();

    bool isStarted() const;
    bool isProcessing() const;
    UploadEngine& engine() { return *FEngine; }
    UploaderTray* tray() const { return FTray; }

    QTimer* TimerPolling = nullptr;
    QTimer* TimerAutoStart = nullptr;
    QAction* actExit = nullptr;
    QAction* actStartStop = nullptr;
    QAction* actAbout = nullptr;
    QAction* actSettings = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnAbout = nullptr;
    QPushButton* btnSettings = nullptr;
    QLabel* labAutoStartMessage = nullptr;
    ElidedLabel* labStatus = nullptr;
    ElidedLabel* labCompanyName = nullptr;
    ElidedLabel* labStoreName = nullptr;
    QWidget* LayoutStatus = nullptr;
    QTableView* gridActivityLog = nullptr;
    TDataSet tblActivityLog;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void buildWindow();
    QPushButton* makeButton(QAction* action);
    void connectEngine();
    // Start/Stop and Settings as the engine's state allows.
    void updateActions();
    void updateTray();
    void showCycleProgress(const QDate& day, int dayIndex, int dayCount);
    // Every log row as high as its message needs in the Message column: one line or two.
    void fitLogRowHeights();
    void fitLogRowHeight(int row);

    qint32 FExitCount = 0;
    ActivityLogModel* FLogModel = nullptr;
    UploadEngine* FEngine = nullptr;
    TUploadProgressDisplay* FProgressDisplay = nullptr;
    UploaderTray* FTray = nullptr;
    // The engine's state the tray last showed.
    UploadEngine::State FTrayEngineState = UploadEngine::State::Stopped;
};
